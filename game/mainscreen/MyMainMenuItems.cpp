#include <array>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "mainscreen/MainScreenNodes.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/MyMessage.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"

namespace {

constexpr int kTimeScroll = 2;  // clears the skill cooldowns instead of running for a while

struct ItemInfo {
    int& count;
    bool& effect;  // unused for the time scroll
    const char* titlePrefix;
    const char* text;
};

const std::array<ItemInfo, MyMainMenu::ITEM_COUNT>& items() {
    static bool noEffect = false;
    static const std::array<ItemInfo, MyMainMenu::ITEM_COUNT> table = {{
        {SaveData::itemCount(0), GlobalVariable::itemGoldAdding, "金币卷轴x",
         "30秒内金币掉落提高50%"},
        {SaveData::itemCount(1), GlobalVariable::itemHeroDpsAdding, "力量卷轴x",
         "30秒内自动攻击英雄秒伤提高100%"},
        {SaveData::itemCount(2), noEffect, "时间卷轴x", "清除所有技能冷却时间"},
        {SaveData::itemCount(3), GlobalVariable::itemTouchDpsAdding, "魔力卷轴x",
         "30秒内点击伤害提高100%"},
    }};
    return table;
}

// A last use at time 0 is long past every cooldown.
void makeEverySkillReady() {
    static const std::string kNeverUsed = "0";
    for (int skill = 0; skill < rules::ACTIVE_SKILL_COUNT; ++skill) {
        SaveData::skillUseTime(skill) = kNeverUsed;
    }
}

}  // namespace

float* MyMainMenu::itemRunningTime(int i) {
    float* times[ITEM_COUNT] = {&goldItemTime, &heroDpsItemTime, nullptr, &touchItemTime};
    return times[i];
}

// Whether using the scroll would change anything right now (ownership aside).
bool MyMainMenu::canUseItemNow(int i) {
    if (items()[i].count < 1) return false;
    if (i == kTimeScroll) return isAnySkillCoolingDown();
    return *itemRunningTime(i) < 0;
}

void MyMainMenu::useItem(int i) {
    const ItemInfo& item = items()[i];
    if (item.count < 1) {
        showMessage(MyMessage::NOT_ENOUGH_ITEMS);
        return;  // the dialog stays as it is
    }
    if (i == kTimeScroll) {
        if (isAnySkillCoolingDown()) {
            item.count -= 1;
            SaveData::_save = true;
            makeEverySkillReady();
            SaveData::_save = true;
        }
    } else if (float* time = itemRunningTime(i); *time < 0) {
        // A running scroll is never extended: nothing is taken then.
        item.count -= 1;
        SaveData::_save = true;
        *time = EFFECT_SECONDS;
        item.effect = true;
    }
    dialogHost->setVisible(false);
}

void MyMainMenu::showItem(int i) {
    const ItemInfo& item = items()[i];
    dialogKind = 1;
    dialogIndex = i;
    dialogs.show(dialogHost, SKILL_PAGE);
    MainScreenDialogs::Face& face = dialogs.skill;
    MainScreenDialogs::drawAskFirstBox(face.askFirst, SaveData::_isUseItemConfirm);
    face.icon->loadTexture("iteam_0" + std::to_string(i + 1) + ".png", eng::ui::TextureType::Frame);
    std::string title = item.titlePrefix;
    title += std::to_string(item.count);
    face.title->setString(title);
    face.text->setString(item.text);
    face.note->setVisible(false);
    face.use->setVisible(true);
    // Grey when owned but with nothing to do; a press without scrolls still tells "道具不足".
    if (item.count >= 1 && !canUseItemNow(i)) {
        mainscreen::setButtonImages(face.use, "menu_button_07.png", "menu_button_08.png");
    } else {
        mainscreen::setButtonImages(face.use, "menu_button_13.png", "menu_button_14.png");
    }
}
