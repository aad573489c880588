/*
 * Lets the player edit a name and pick a head, then stores both in the save together. The buttons
 * only set confirmRequest or selectedHead; run acts on them later, first confirming and then
 * moving the head animation. show prepares each opening by dropping an old request and loading the
 * name and head from the save.
 */
#include "panels/MyNickname.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text_field.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/CheckSensitiveWords.h"
#include "panels/MyMessage.h"
#include "panels/PanelNodes.h"
#include "panels/PriceButton.h"
#include "panels/RankBoard.h"
#include "panels/RankNames.h"
#include "panels/TableDraw.h"
#include "save/SaveData.h"
#include "toolkit/bindButton.h"

namespace {

void showImage(eng::Node* node, const std::string& frame) {
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(node)) {
        image->loadTexture(frame, eng::ui::TextureType::Frame);
    }
}

// The guest name counts as no name, so confirm charges nothing for replacing it.
bool isNoName(const std::string& name) {
    return name.empty() || name == MyNickname::GUEST_NAME;
}

}  // namespace

MyNickname::MyNickname(eng::Node* node) : MyMainSecondMenu(node) {
    field = nodes.find<eng::ui::TextField>(node, "TextField_1");
    if (field) {
        field->setMaxLengthEnabled(true);
        field->setMaxLength(NAME_MAX_CHARACTERS);
    }
    firstNameButton = nodes.find(node, "Button_1");
    renameButton = nodes.find(node, "Button_3");
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "Button_2"), [this] { close(); });
    kt::bindButton(dynamic_cast<eng::ui::Widget*>(firstNameButton),
                   [this] { confirmRequest = true; });
    auto* rename = dynamic_cast<eng::ui::Button*>(renameButton);
    panels::bindPriceButton(rename, nodes.find(rename, "Text_1"),
                            [this] { confirmRequest = true; });
    for (int i = 0; i < HEAD_COUNT; ++i) {
        eng::Node* head = nodes.find(node, "FileNode_1_" + std::to_string(i));
        kt::bindButton(nodes.find<eng::ui::Widget>(head, "button_touch"),
                       [this, i] { selectedHead = i; });
        if (head) headTimelines[i] = kt::LayoutAnimation(HEAD_LAYOUT, head);
        // selectedHead and the save count heads from 0, while the pictures are numbered from
        // FIRST_HEAD_IMAGE.
        const int image = i + rankboard::FIRST_HEAD_IMAGE;
        showImage(nodes.find(head, "Image_3"), rankboard::headFrame(image, true));
        showImage(nodes.find(head, "Image_3_0"), rankboard::headFrame(image, false));
    }
}

void MyNickname::show() {
    panels::setVisible(node, true);
    // A press left unserved at the last closing must not confirm this time.
    confirmRequest = false;
    std::string name = SaveData::_nickname;
    if (name == GUEST_NAME) name.clear();
    panels::setVisible(renameButton, !name.empty());
    panels::setVisible(firstNameButton, name.empty());
    // Only the text field gets this suggested name; the save keeps its empty or guest name until
    // the player confirms.
    if (name.empty()) name = rank::RANK_NAME_NORMAL[panels::tableDraw(rank::RANK_NAME_COUNT)];
    if (field) field->setString(name);
    selectedHead = SaveData::_headIndex;
    // With -1, the next run treats the saved head as newly selected and has no earlier head to
    // animate out.
    highlightedHead = -1;
    for (const kt::LayoutAnimation& timeline : headTimelines) timeline.play("animation0", false);
}

void MyNickname::run(float) {
    if (confirmRequest) {
        confirmRequest = false;
        confirm();
    }
    runHeadHighlight();
}

// The save is written only after every check has passed, so a refusal changes nothing and leaves
// the panel open for another try.
void MyNickname::confirm() {
    const std::string name = field ? field->getString() : std::string();
    const std::string old = SaveData::_nickname;
    if (name.empty()) {
        MyMainMenu::showMessage(MyMessage::NICKNAME_EMPTY);
        return;
    }
    // An unchanged name and head close the panel before the price is reached, so confirming
    // without a change is free.
    if (name == old && selectedHead == SaveData::_headIndex) {
        close();
        return;
    }
    if (CheckSensitiveWords::check(name)) {
        MyMainMenu::showMessage(MyMessage::NICKNAME_HAS_BANNED_WORDS);
        return;
    }
    if (!isNoName(old)) {
        // With 250 diamonds, 150 are left and the consumed total grows by 100; with 99 the change
        // is refused.
        if (SaveData::_diamond < RENAME_PRICE) {
            MyMainMenu::showMessage(MyMessage::NOT_ENOUGH_DIAMONDS);
            return;
        }
        SaveData::_diamond -= RENAME_PRICE;
        SaveData::_totalDiamondConsume += RENAME_PRICE;
        SaveData::_save = true;
    }
    SaveData::_nickname = name;
    SaveData::_headIndex = selectedHead;
    SaveData::_save = true;
    MyMainMenu::loadNickname = true;
    close();
}

void MyNickname::runHeadHighlight() {
    // A saved head index out of range has no timeline, so nothing is animated until a head is
    // touched.
    if (selectedHead < 0 || selectedHead >= HEAD_COUNT) return;
    if (highlightedHead != selectedHead) {
        // Played once per change: highlightedHead is set to the new head below, so the next frame
        // skips this block.
        if (highlightedHead >= 0) headTimelines[highlightedHead].play("animation3", false);
        headTimelines[selectedHead].play("animation2", false);
        highlightedHead = selectedHead;
    }
    const kt::LayoutAnimation& selected = headTimelines[selectedHead];
    // Takes over once animation2 has ended; the test keeps it from being started afresh on every
    // frame.
    if (!selected.isPlaying()) selected.play("animation1", true);
}
