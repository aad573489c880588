// The start-up path from process start: logo notice, sound prompt, loading, opening screen,
// main screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/layer.h"
#include "engine/sprite.h"
#include "engine/ui/text.h"
#include "mainscreen/MyMainMenu.h"
#include "save/SaveData.h"
#include "scenes/LogoMenu.h"
#include "scenes/MyLoading.h"
#include "scenes/MyMusic.h"
#include "scenes/MyOpen.h"
#include "scenes/PreloadLists.h"
#include "startup/startup_fixture.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

// Where a picture was found. A higher index means it was drawn later, over the commands before it.
struct Drawn {
    std::size_t index;
    eng::Quad corners;
};

// The picture's place in the last frame's draw list.
std::optional<Drawn> drawnImage(const eng::DrawList& list, const std::string& image) {
    // Returns the first match; a picture drawn twice is reported at its lower place.
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        if (const auto* drawn = std::get_if<eng::DrawImage>(&list.commands[i]);
            drawn && drawn->image == image)
            return Drawn{i, drawn->corners};
    }
    return std::nullopt;
}

// The first black rectangle over the whole design area.
std::optional<std::size_t> blackScreen(const eng::DrawList& list) {
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
        const auto* rect = std::get_if<eng::DrawRect>(&list.commands[i]);
        // Corner 0 is the lower left and corner 2 the upper right. The colour must be fully
        // opaque, so a half-faded black does not count.
        if (rect && rect->color == eng::Color4B(0, 0, 0, 255) &&
            rect->corners[0] == eng::Vec2(0, 0) && rect->corners[2] == eng::Vec2(720, 1280))
            return i;
    }
    return std::nullopt;
}

// Compares only the two opposite corners, so it holds for upright, unrotated quads. Edges that
// just touch count as covered.
bool covers(const eng::Quad& quad, float left, float bottom, float right, float top) {
    return quad[0].x <= left && quad[0].y <= bottom && quad[2].x >= right && quad[2].y >= top;
}

// The notice picture of a start-up screen: named "advice", on a black layer over the screen.
void expectNotice(eng::Node* scene, const std::string& picture, float scale) {
    auto* notice = nodeOf<eng::Sprite>(scene, "advice");
    // A fatal failure in a helper leaves only the helper; the calling test goes on with its next
    // line.
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getImage(), picture);
    EXPECT_FALSE(notice->isPlaceholder());
    EXPECT_EQ(notice->getPosition(), eng::Vec2(360, 640));
    EXPECT_EQ(notice->getLocalZOrder(), 10000);
    EXPECT_FLOAT_EQ(notice->getScale(), scale);
    auto* layer = dynamic_cast<eng::LayerColor*>(notice->getParent());
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getPosition(), eng::Vec2(0, 0));
    EXPECT_EQ(layer->getAnchorPoint(), eng::Vec2(0, 0));
    EXPECT_EQ(layer->getContentSize(), eng::Size(720, 1280));
}

using StartPath = StartupRun;

TEST_F(StartPath, LogoShowsItsNoticeOnBlackForThreeSeconds) {
    launch();
    ASSERT_NE(running<LogoMenu>(), nullptr);
    expectNotice(running<LogoMenu>(), "advice.png", 1);
    const auto& drawn = app().lastDrawList();
    const auto black = blackScreen(drawn);
    const auto notice = drawnImage(drawn, "advice.png");
    // Both places must exist before they are dereferenced below.
    ASSERT_TRUE(black && notice);
    // The black layer comes earlier in the list and so lies beneath the notice.
    EXPECT_LT(*black, notice->index);
    // The area is 600 by 400 around the centre (360, 640), which is 60 to 660 across and 440 to
    // 840 in height.
    EXPECT_TRUE(covers(notice->corners, 360 - 300, 640 - 200, 360 + 300, 640 + 200));

    // 2.9 s and then 3.1 s bracket the change at three seconds, leaving a tenth on each side for
    // the length of a frame.
    runSeconds(2.9);
    EXPECT_NE(running<LogoMenu>(), nullptr) << "at " << elapsed() << " s";
    runSeconds(0.2);
    EXPECT_NE(running<MyMusic>(), nullptr) << "at " << elapsed() << " s";
}

TEST_F(StartPath, SoundPromptIsDrawnOverBothAnswerSquares) {
    toSoundPrompt();
    expectNotice(running<MyMusic>(), "music01.jpg", 1.5f);
    const auto picture = drawnImage(app().lastDrawList(), "music01.jpg");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->index + 1, app().lastDrawList().commands.size()) << "drawn last, on top";
    // The box reaches from the lower left of the yes square (90, 130) to the upper right of the no
    // square (630, 230).
    EXPECT_TRUE(covers(picture->corners, 90, 130, 630, 230));
}

// A touch with separate points for finger down and finger up, since the two may lie in different
// places.
struct Touch {
    const char* what;
    eng::Vec2 down, up;
    std::optional<bool> needSound;  // the answer; none: the prompt keeps waiting
};

void PrintTo(const Touch& touch, std::ostream* out) {
    *out << touch.what;
}

class SoundPromptTouch : public StartupRun, public testing::WithParamInterface<Touch> {};

TEST_P(SoundPromptTouch, AnswersOnlyInsideItsSquares) {
    const Touch& touch = GetParam();
    toSoundPrompt();
    // The opposite of what a yes or a no would write, so writing it shows.
    SaveData::_isNeedSound = !touch.needSound.value_or(false);
    // A yes case starts from false and a no case from true. A touch without an answer counts as
    // false before the negation, so it starts from true and must still be true at the end.
    const bool before = SaveData::_isNeedSound;

    app().press(touch.down);
    app().release(touch.up);
    frames();
    // Asks whether an answer is expected, not which one: a no holds false and still takes this
    // branch.
    if (touch.needSound) {
        EXPECT_NE(running<MyLoading>(), nullptr);
        EXPECT_EQ(SaveData::_isNeedSound, *touch.needSound);
    } else {
        // A long wait shows that the prompt has no time limit of its own.
        runSeconds(30);
        EXPECT_NE(running<MyMusic>(), nullptr);
        EXPECT_EQ(SaveData::_isNeedSound, before);
    }
}

// The squares include their edges: 90 answers and 89 does not, 230 answers and 231 does not. The
// last two cases show that the point where the finger lifts decides, wherever it went down.
INSTANTIATE_TEST_SUITE_P(
    Squares, SoundPromptTouch,
    testing::Values(Touch{"yes middle", {140, 180}, {140, 180}, true},
                    Touch{"yes lower left corner", {90, 130}, {90, 130}, true},
                    Touch{"yes upper right corner", {190, 230}, {190, 230}, true},
                    Touch{"no middle", {580, 180}, {580, 180}, false},
                    Touch{"no lower left corner", {530, 130}, {530, 130}, false},
                    Touch{"no upper right corner", {630, 230}, {630, 230}, false},
                    Touch{"left of yes", {89, 180}, {89, 180}, std::nullopt},
                    Touch{"above yes", {140, 231}, {140, 231}, std::nullopt},
                    Touch{"below no", {580, 129}, {580, 129}, std::nullopt},
                    Touch{"right of no", {631, 180}, {631, 180}, std::nullopt},
                    Touch{"between the squares", {360, 180}, {360, 180}, std::nullopt},
                    Touch{"middle of the screen", {360, 640}, {360, 640}, std::nullopt},
                    Touch{"down in yes, up outside", {140, 180}, {360, 640}, std::nullopt},
                    Touch{"down outside, up in no", {360, 640}, {580, 180}, false}),
    [](const testing::TestParamInfo<Touch>& info) {
        // Spaces and commas are not allowed in gtest case names, so "yes middle" becomes
        // "yes_middle".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(StartPath, TwoAnswersInOneFrameStartOneLoadingScreen) {
    toSoundPrompt();
    // Both taps arrive before the next frame. The first one wins, so the answer stays yes although
    // the second lands in the no square.
    app().tap({140, 180}, 0);
    app().tap({580, 180}, 1);
    frames();
    ASSERT_NE(running<MyLoading>(), nullptr);
    EXPECT_TRUE(SaveData::_isNeedSound);
}

TEST_F(StartPath, LoadingProgressRisesFromNothingToAHundredAndHoldsUntilFifteenSeconds) {
    toSoundPrompt();
    answer({140, 180});
    ASSERT_NE(running<MyLoading>(), nullptr);
    // The entry frame ran step 0 (the save): no loading layout yet.
    EXPECT_EQ(kt::findChild(running<MyLoading>(), "ui"), nullptr);

    // The progress text after each frame until loading is done; "" while there is no
    // loading layout yet.
    std::vector<std::string> texts;
    // The limit of 900 texts ends the loop if loading never finishes; the assertion after the loop
    // then reports it.
    while (running<MyLoading>()->step != MyLoading::kDone && texts.size() < 60 * 15) {
        frames();
        // The loop condition reads the step through this pointer, so the screen must still be
        // there before the next round.
        ASSERT_NE(running<MyLoading>(), nullptr);
        auto* text = nodeOf<eng::ui::Text>(running<MyLoading>(), "Text_1");
        texts.push_back(text ? text->getString() : "");
    }
    ASSERT_EQ(running<MyLoading>()->step, MyLoading::kDone);
    EXPECT_LT(running<MyLoading>()->timer, 5.0f) << "loading itself is quick";

    // From the frame the layout appears: 0%, then every percent in turn up to 100%.
    auto first =
        std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); });
    ASSERT_NE(first, texts.end());
    // Once the text has appeared it must not vanish again.
    EXPECT_TRUE(std::all_of(first, texts.end(), [](const std::string& t) { return !t.empty(); }));
    EXPECT_EQ(*first, "0%");
    int shown = 0;
    for (auto it = first; it != texts.end(); ++it) {
        const int percent = std::stoi(*it);
        // A frame may repeat the percentage or raise it by one: 41, 41, 42 passes, while 41, 43 or
        // a step back fails.
        ASSERT_TRUE(percent == shown || percent == shown + 1)
            << "after " << shown << "% came " << *it;
        // stoi stops at the first character that is no digit, so the whole text is compared to fix
        // its form.
        EXPECT_EQ(*it, std::to_string(percent) + "%");
        shown = percent;
    }
    EXPECT_EQ(shown, 100);

    // Every sheet and layout of the lists was counted.
    EXPECT_EQ(MyLoading::loadedSheets(), preload::kSheetCount);
    EXPECT_EQ(MyLoading::loadedLayouts(), preload::kLayoutCount);
    for (const std::string& sheet : preload::sheets()) {
        EXPECT_TRUE(app().director().getSpriteFrameCache().isSheetLoaded(sheet)) << sheet;
    }
    EXPECT_NE(builtMain, nullptr) << "the main screen is built while loading";

    // Done long before 15 s, the screen stays, showing 100%, until then.
    const float shownSince = running<MyLoading>()->timer;
    // Tops the screen's own time up to 14.9 s: if loading took 2 s, this runs another 12.9 s. The
    // 0.2 s further down then crosses the fifteen.
    runSeconds(14.9 - shownSince);
    ASSERT_NE(running<MyLoading>(), nullptr);
    auto* text = nodeOf<eng::ui::Text>(running<MyLoading>(), "Text_1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "100%");
    runSeconds(0.2);
    EXPECT_NE(running<MyOpen>(), nullptr);
}

TEST_F(StartPath, LoadingScreenShowsAHintAndRunsItsEffects) {
    toSoundPrompt();
    answer({140, 180});
    // The answer's frame ran only step 0, which makes no layout. Two more frames must be enough
    // for the layout to be ready.
    frames(2);
    MyLoading* loading = running<MyLoading>();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->isUIReady);
    auto* hint = nodeOf<eng::ui::Text>(loading, "Text_2");
    ASSERT_NE(hint, nullptr);
    const auto& hints = preload::loadingHints();
    // Any hint of the list passes, so the test does not depend on which one was chosen.
    EXPECT_NE(std::find(hints.begin(), hints.end(), hint->getString()), hints.end())
        << hint->getString();

    // Each effect is searched for below its own file node. The ring is watched by its rotation and
    // the dot by its scale.
    eng::Node* ring = kt::findChild(kt::findChild(loading, "FileNode_1"), "ring");
    eng::Node* dot = kt::findChild(kt::findChild(loading, "FileNode_2"), "dot_0");
    ASSERT_TRUE(ring && dot);
    const float turn = ring->getRotation();
    const float swell = dot->getScaleX();
    frames(6);
    EXPECT_NE(ring->getRotation(), turn);
    EXPECT_NE(dot->getScaleX(), swell);
    // Still running two seconds on: the effects loop.
    runSeconds(2);
    const float later = ring->getRotation();
    // A value may be anything after two seconds, so movement is measured afresh over six frames.
    frames(6);
    EXPECT_NE(ring->getRotation(), later);
}

TEST_F(StartPath, OpeningScreenStartsTheMusicAndItsButtonOpensTheMainScreen) {
    toOpeningScreen();
    EXPECT_EQ(app().audio().musicFile, "sound/bgm_song.ogg");
    EXPECT_TRUE(app().audio().playing);
    ASSERT_NE(builtMain, nullptr);

    runSeconds(10);
    EXPECT_NE(running<MyOpen>(), nullptr) << "the opening screen waits for its button";
    ASSERT_TRUE(app().tapNode("Button_1"));
    frames();
    // The same object that was built during loading must run, not a second main screen.
    EXPECT_EQ(app().director().getRunningScene(), builtMain);
    EXPECT_NE(running<MyMainMenu>(), nullptr) << "the game's own main screen";
}

TEST_F(StartPath, TwoTapsOnTheOpeningButtonEnterTheMainScreenOnce) {
    // Has to come before the way to the opening screen, because the main screen is built while
    // loading.
    useStandInMain();
    toOpeningScreen();
    auto* main = dynamic_cast<StandInMain*>(builtMain);
    ASSERT_NE(main, nullptr);
    ASSERT_TRUE(app().tapNode("Button_1"));
    // No frame runs between the taps, so the button is still there for the second one.
    ASSERT_TRUE(app().tapNode("Button_1"));
    frames();
    EXPECT_EQ(running<StandInMain>(), main);
    // One reinit shows that the second tap did not enter the screen again.
    EXPECT_EQ(main->reinits, 1);
}

class WithoutContent : public StartupRun {
protected:
    // The content root does not exist, so the files the start asks for cannot be found.
    WithoutContent() : StartupRun("/nonexistent-content") {}
    bool logged(const std::string& piece) const {
        for (const std::string& line : log.lines())
            if (line.find(piece) != std::string::npos) return true;
        return false;
    }
};

// Missing content files are named in the log; the start goes as far as it can and never crashes.
TEST_F(WithoutContent, StartNamesWhatIsMissingAndGoesOn) {
    toSoundPrompt();
    EXPECT_TRUE(logged("advice.png"));
    EXPECT_TRUE(logged("music01.jpg"));
    answer({140, 180});
    // Longer than the fifteen seconds loading holds its screen, so a change of screen would have
    // happened by now.
    runSeconds(20);
    EXPECT_TRUE(logged("Obj_Layer_csd/Layer_loading.csb"));
    EXPECT_TRUE(logged("Img_Effect/eff_gold.plist"));
    EXPECT_TRUE(logged("Obj_Layer_csd/Layer_open.csb"));
    ASSERT_NE(running<MyLoading>(), nullptr) << "no opening screen to go on to";
    EXPECT_EQ(running<MyLoading>()->step, MyLoading::kDone);
    // The counters reach their full numbers although the files are missing. They count entries
    // worked through, not successes, which lets loading come to its end.
    EXPECT_EQ(MyLoading::loadedSheets(), preload::kSheetCount);
    EXPECT_EQ(MyLoading::loadedLayouts(), preload::kLayoutCount);
}

}  // namespace
