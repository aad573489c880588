// The nickname panel and the banned-word filter.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/files.h"
#include "engine/ui/text_field.h"
#include "host/bridge.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/CheckSensitiveWords.h"
#include "panels/MyMessage.h"
#include "panels/MyNickname.h"
#include "panels/PanelFixture.h"
#include "panels/PriceButton.h"
#include "panels/RankNames.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

namespace fs = std::filesystem;

// --- the word filter --------------------------------------------------------------------------

TEST(SensitiveWords, WordsAreTheRunsBetweenSemicolons) {
    struct Case {
        std::string text;
        std::vector<std::string> words;
    };
    // Empty runs are dropped, a last run without a semicolon still counts, and spaces and line
    // breaks belong to the word. The length 9 is given because a string built from the bare
    // literal would itself stop at the zero byte.
    const Case cases[] = {
        {"ab;;cd;", {"ab", "cd"}},
        {";ab", {"ab"}},
        {";;;", {}},
        {"", {}},
        {"a b;\ncd\n", {"a b", "\ncd\n"}},            // only ';' separates
        {std::string("ab;c\0d;ef", 9), {"ab", "c"}},  // the text ends at a zero byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckSensitiveWords::parse(c.text), c.words) << c.text;
    }
}

// The filter reads its list through the engine's file reader, here from a folder of the test.
class WordFile : public NewGameTest {
protected:
    // The word list is kept between calls, so it is forgotten after the content root changes;
    // otherwise the tests would use a list read earlier from another folder.
    WordFile() {
        fs::create_directories(folder);
        files().setContentRoot(folder.string());
        CheckSensitiveWords::forget();
    }
    // Puts the real content root back and drops the test's words, since both outlive this object
    // and would reach the tests that run later.
    ~WordFile() override {
        files().setContentRoot(SOLVARN_ASSETS_DIR);
        CheckSensitiveWords::forget();
        fs::remove_all(folder);
    }
    static eng::Files& files() { return eng::director().getFiles(); }
    void write(const std::string& text) const {
        // The temporary stream closes at the end of the statement, so the whole text is on disk
        // before the filter reads it. Writing again replaces the earlier text.
        std::ofstream(folder / CheckSensitiveWords::WORD_FILE, std::ios::binary) << text;
    }

    // The process id keeps test processes that run at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("solvarn-words-" + std::to_string(::getpid()));
};

TEST_F(WordFile, ANameHoldingAWordAnywhereIsRefused) {
    write("ab;;cd;");
    EXPECT_TRUE(CheckSensitiveWords::check("xcdx"));
    EXPECT_TRUE(CheckSensitiveWords::check("cd"));
    EXPECT_TRUE(CheckSensitiveWords::check("abc"));
    // Letters split by spaces do not form the word: "a b c d" holds neither "ab" nor "cd".
    EXPECT_FALSE(CheckSensitiveWords::check("a b c d"));
    EXPECT_FALSE(CheckSensitiveWords::check("CD")) << "case counts";
    EXPECT_EQ(CheckSensitiveWords::words(), (std::vector<std::string>{"ab", "cd"}));
}

TEST_F(WordFile, AMissingListPassesEveryNameAndIsReadAgainNextTime) {
    EXPECT_FALSE(CheckSensitiveWords::check("cd"));
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("sensitive.clt") != std::string::npos;
    })) << "the reader says what it could not read";
    // A failed read is not kept as an empty list, so the file is found on the next check without a
    // call to forget.
    write("cd");
    EXPECT_TRUE(CheckSensitiveWords::check("cd"));
}

TEST_F(WordFile, TheListStaysOnceRead) {
    write("cd");
    EXPECT_TRUE(CheckSensitiveWords::check("cd"));
    // The file changes but the list is not forgotten, so the first list still decides: "cd" stays
    // banned and "xy" passes.
    write("xy");
    EXPECT_TRUE(CheckSensitiveWords::check("cd"));
    EXPECT_FALSE(CheckSensitiveWords::check("xy"));
}

TEST(SensitiveWordsContent, TheGamesListIsOneLineAndPassesTheBoardsNames) {
    // A reader of its own takes the shipped list straight from the assets, without touching the
    // filter's kept words or the shared content root.
    eng::Files files(SOLVARN_ASSETS_DIR);
    const auto text = files.readText(CheckSensitiveWords::WORD_FILE);
    ASSERT_TRUE(text);
    // Only semicolons separate words, so a line break would become part of a word, and that word
    // would then match no ordinary name.
    EXPECT_EQ(text->find('\n'), std::string::npos);
    const std::vector<std::string> words = CheckSensitiveWords::parse(*text);
    EXPECT_GT(words.size(), 20u);
    auto banned = [&words](const std::string& name) {
        for (const std::string& word : words) {
            if (name.find(word) != std::string::npos) return true;
        }
        return false;
    };
    // The nickname panel suggests names from this list, so a banned one among them would be
    // refused when the player accepts it.
    for (const std::string& name : rank::RANK_NAME_NORMAL) EXPECT_FALSE(banned(name)) << name;
    for (const std::string& name : rank::RANK_NAME_TOP) EXPECT_FALSE(banned(name)) << name;
    EXPECT_TRUE(banned("我是管理员"));
}

// --- the panel --------------------------------------------------------------------------------

class Nickname : public PanelTest {
protected:
    Nickname() {
        CheckSensitiveWords::forget();
        // -1 stands for no message, so a later value of 0 or more shows that the panel posted one.
        MyMainMenu::_messageType = -1;
        MyMainMenu::loadNickname = false;
    }
    ~Nickname() override { CheckSensitiveWords::forget(); }

    eng::ui::TextField* field() const { return nodeOf<eng::ui::TextField>(root, "TextField_1"); }
    bool shown(const std::string& name) const { return kt::findChild(root, name)->isVisible(); }
    eng::Node* headButton(int i) const {
        return kt::findChild(kt::findChild(root, "FileNode_1_" + std::to_string(i)),
                             "button_touch");
    }
    // The player types `name` and presses the confirm button on show.
    void confirm(const std::string& name) {
        field()->setString(name);
        // Confirms with whichever button is on show: Button_1 for the free first name, Button_3
        // for a paid change.
        tapOn(kt::findChild(root, shown("Button_1") ? "Button_1" : "Button_3"));
        frame({&panel});
    }
    void startWith(const std::string& nickname, int head, int diamonds) {
        SaveData::_nickname = nickname;
        SaveData::_headIndex = head;
        SaveData::_diamond = diamonds;
        // Starts at 7 rather than zero, so that a payment must add to the total: a rename gives
        // 107, and a free change leaves 7.
        SaveData::_totalDiamondConsume = 7;
        panel.show();
        frame({&panel});
        // Cleared last, after the panel has opened and run a frame, so that a set flag later on
        // comes from confirming.
        SaveData::_save = false;
    }

    // Declared before the panel because the panel's initializer uses it.
    eng::Node* root = layoutNode("Ui_signin");
    MyNickname panel{root};
};

TEST_F(Nickname, TheFirstNameIsFreeAndSuggestedFromTheBoard) {
    // The guest name stands for a player without a name of their own, so the panel offers the free
    // button and a suggestion.
    startWith("游客", 0, 0);
    EXPECT_TRUE(shown("Button_1"));
    EXPECT_FALSE(shown("Button_3"));
    const std::string suggestion = field()->getString();
    EXPECT_NE(std::find(rank::RANK_NAME_NORMAL.begin(), rank::RANK_NAME_NORMAL.end(), suggestion),
              rank::RANK_NAME_NORMAL.end())
        << suggestion;

    tapOn(headButton(5));
    confirm("新来的");
    EXPECT_EQ(SaveData::_nickname, "新来的");
    EXPECT_EQ(SaveData::_headIndex, 5);
    EXPECT_EQ(SaveData::_diamond, 0);
    EXPECT_EQ(SaveData::_totalDiamondConsume, 7);
    EXPECT_TRUE(SaveData::_save);
    EXPECT_TRUE(MyMainMenu::loadNickname);
    EXPECT_FALSE(panel.isShowing());
}

TEST_F(Nickname, EveryLaterChangeCostsAHundredDiamonds) {
    struct Case {
        const char* name;
        int head;
        int diamonds;
        bool changed;
        int message;
    };
    // Changing the head, the name or both is one change at one price. Exactly 100 diamonds are
    // enough and leave 0, while 99 are refused. With nothing changed the panel closes free of
    // charge, even at 0 diamonds.
    const Case cases[] = {
        {"老王", 4, 150, true, -1},                                  // the head alone
        {"隔壁老王", 1, 100, true, -1},                              // the name alone
        {"隔壁老王", 4, 99, false, MyMessage::NOT_ENOUGH_DIAMONDS},  // too few
        {"老王", 1, 0, false, -1},                                   // unchanged: closes, free
    };
    for (const Case& c : cases) {
        startWith("老王", 1, c.diamonds);
        EXPECT_TRUE(shown("Button_3"));
        EXPECT_FALSE(shown("Button_1"));
        EXPECT_EQ(field()->getString(), "老王");
        // The message is static and would otherwise carry over from the case before.
        MyMainMenu::_messageType = -1;
        tapOn(headButton(c.head));
        confirm(c.name);
        const int paid = c.changed ? MyNickname::RENAME_PRICE : 0;
        EXPECT_EQ(SaveData::_diamond, c.diamonds - paid) << c.name << c.head;
        EXPECT_EQ(SaveData::_totalDiamondConsume, 7 + paid) << c.name << c.head;
        EXPECT_EQ(SaveData::_nickname, c.changed ? c.name : "老王");
        EXPECT_EQ(SaveData::_headIndex, c.changed ? c.head : 1);
        EXPECT_EQ(MyMainMenu::_messageType, c.message);
        EXPECT_EQ(panel.isShowing(), c.message >= 0) << "a refusal leaves the panel open";
    }
}

TEST_F(Nickname, ARefusedNameLeavesEverythingAsItWas) {
    struct Case {
        const char* typed;
        int message;
    };
    const Case cases[] = {
        {"", MyMessage::NICKNAME_EMPTY},
        {"超级管理员", MyMessage::NICKNAME_HAS_BANNED_WORDS},
    };
    for (const Case& c : cases) {
        // 500 diamonds would pay for the change, so the refusal can only be about the name.
        startWith("老王", 1, 500);
        confirm(c.typed);
        EXPECT_EQ(MyMainMenu::_messageType, c.message) << c.typed;
        EXPECT_TRUE(panel.isShowing());
        // The refused text stays in the field for the player to correct.
        EXPECT_EQ(field()->getString(), c.typed);
        EXPECT_EQ(SaveData::_nickname, "老王");
        EXPECT_EQ(SaveData::_diamond, 500);
        EXPECT_FALSE(SaveData::_save);
    }
}

TEST_F(Nickname, AGuestNameTypedByThePlayerStaysNoName) {
    startWith("游客", 0, 0);
    confirm("游客");
    EXPECT_EQ(SaveData::_nickname, "游客");
    EXPECT_EQ(SaveData::_diamond, 0);
    EXPECT_FALSE(panel.isShowing());
    // Opening again shows that the guest name still counts as none: the free button is back and
    // the field holds a new suggestion.
    panel.show();
    EXPECT_TRUE(shown("Button_1"));
    EXPECT_NE(field()->getString(), "游客");
}

TEST_F(Nickname, TheFieldHoldsNoMoreThanTheSaveKeeps) {
    startWith("游客", 0, 0);
    std::string longName;
    // 40 characters of four bytes make 160 bytes, well over the 99 allowed below. Since four times
    // the character limit must fit into 99 bytes, the limit can be at most 24.
    for (int i = 0; i < 40; ++i) longName += "😀";  // four bytes each
    confirm(longName);
    EXPECT_EQ(SaveData::_nickname.size(), MyNickname::NAME_MAX_CHARACTERS * 4u);
    EXPECT_LE(SaveData::_nickname.size(), 99u);
}

TEST_F(Nickname, TheRenameLabelSinksWhilePressedAndPlaysNoClick) {
    int clicks = 0;
    // Counts the calls that would play a sound on the host. It must be registered before the
    // button is touched.
    host::addStaticMethod(host::kSoundClass, "playSE", "(I)V", [&clicks](const host::Args&) {
        ++clicks;
        return host::Value{};
    });
    startWith("老王", 1, 0);
    eng::Node* button = kt::findChild(root, "Button_3");
    eng::Node* label = kt::findChild(button, "Text_1");
    pressOn(button);
    EXPECT_FLOAT_EQ(label->getPositionY(), panels::PRICE_PRESSED_Y);
    // Dragging the finger off the button raises the label without ending the touch, and coming
    // back sinks it again. The release on the button then counts as a press.
    app.move(centreOf(button) + eng::Vec2{0, 300});
    EXPECT_FLOAT_EQ(label->getPositionY(), panels::PRICE_RESTING_Y);
    app.move(centreOf(button));
    EXPECT_FLOAT_EQ(label->getPositionY(), panels::PRICE_PRESSED_Y);
    releaseAt(centreOf(button));
    EXPECT_FLOAT_EQ(label->getPositionY(), panels::PRICE_RESTING_Y);
    // The release just sets this flag; the next frame handles it.
    EXPECT_TRUE(panel.confirmRequest);
    frame({&panel});
    EXPECT_FALSE(panel.isShowing()) << "the unchanged name closes the panel";
    EXPECT_EQ(clicks, 0);
}

TEST_F(Nickname, TheChosenHeadIsHighlightedAndLoops) {
    startWith("老王", 1, 0);
    EXPECT_EQ(panel.highlightedHead, 1);
    tapOn(headButton(7));
    frame({&panel});
    // The selected head is the player's choice and the highlighted one is what the panel has
    // drawn; after one frame both must agree.
    EXPECT_EQ(panel.selectedHead, 7);
    EXPECT_EQ(panel.highlightedHead, 7);
    // A full second of frames checks that the frame is still on head 7 after the highlight has
    // been running for a while.
    frames(60, {&panel});
    auto framed = [this](int i) {
        return kt::findChild(kt::findChild(root, "FileNode_1_" + std::to_string(i)), "Image_3")
            ->isVisible();
    };
    EXPECT_TRUE(framed(7)) << "the chosen head is framed";
    EXPECT_FALSE(framed(1)) << "the head left behind is plain again";
}

}  // namespace
