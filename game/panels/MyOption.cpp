/*
 * Wires up the settings buttons, whose presses act directly in their callbacks. The two sound
 * switches change their state through the sound module and then redraw from the saved flags, while
 * the others lead to the nickname panel, the about page or more games. The about page is hung on
 * this panel's parent, not on the panel, and is found again by its name.
 */
#include "panels/MyOption.h"

#include "app/MyJni.h"
#include "engine/layout/layout_loader.h"
#include "engine/ui/button.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/PanelNodes.h"
#include "save/SaveData.h"
#include "sound/sound.h"
#include "toolkit/bindButton.h"

namespace {

// The cast gives null for a missing node and for one that is not a button, and both are skipped.
void showSwitch(eng::Node* node, bool on, const char* onFrame, const char* offFrame) {
    if (auto* button = dynamic_cast<eng::ui::Button*>(node)) {
        button->loadTextureNormal(on ? onFrame : offFrame, eng::ui::TextureType::Frame);
    }
}

}  // namespace

MyOption::MyOption(eng::Node* node) : MyMainSecondMenu(node) {
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "Button_1"), [this] { close(); });
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "kaiguan_0"), [this] {
        sound::changeBGMState();
        reload();
    });
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "kaiguan_1"), [this] {
        sound::changeSEState();
        reload();
    });
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "Button_5"), [this] {
        close();
        // Only a request flag is left on the main menu; the nickname panel is not opened from
        // here.
        MyMainMenu::setNickname = true;
    });
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "Button_6_0"), [this] { openAbout(); });
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "Button_6_1"), [] { MyJni::moreGame(); });
    if (!MyJni::isShowMore()) {
        panels::setVisible(nodes.find(node, "Button_6_1"), false);
        if (eng::Node* about = nodes.find(node, "Button_6_0")) about->setPositionX(ABOUT_ALONE_X);
    }
}

void MyOption::show() {
    panels::setVisible(node, true);
    reload();
}

void MyOption::reload() {
    showSwitch(nodes.find(node, "kaiguan_0"), SaveData::_isBGM, "menu_button_38.png",
               "menu_button_39.png");
    showSwitch(nodes.find(node, "kaiguan_1"), SaveData::_isSE, "menu_button_40.png",
               "menu_button_41.png");
}

void MyOption::openAbout() {
    close();
    eng::Node* host = node ? node->getParent() : nullptr;
    eng::Node* page = eng::layout::createNode(ABOUT_LAYOUT);
    if (!host || !page) return;
    panels::setText(nodes.find(page, "Text_3"), MyJni::getAboutString());
    // The callback captures the host and not this panel, so closing the page needs nothing from
    // the settings panel.
    kt::bindButton(nodes.find<eng::ui::Widget>(page, "Button_1"),
                   [host] { host->removeChildByName(ABOUT_NAME, true); });
    // One page at a time: a second one would outlive the close button of the first.
    host->removeChildByName(ABOUT_NAME, true);
    // The name given here is what both removals above look for, so it must stay the same in all
    // three calls.
    host->addChild(page, ABOUT_Z_ORDER, ABOUT_NAME);
}
