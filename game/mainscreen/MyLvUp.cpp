/*
 * Draws the hero rows from the rules' levels, prices and skills, and turns presses into purchases.
 * The constructor clones the rows before it binds them, because binding looks them up by name. The
 * row buttons' handlers leave one number in request; run decodes it on the next frame, buys or
 * opens a skill page, then redraws, and it also redraws without a press when refreshTimer runs
 * out. Levels count from 0, with -1 for a hero not hired, so texts add one. gate decides both
 * which buttons a row offers and where a purchase of many levels stops.
 */
#include "mainscreen/MyLvUp.h"

#include <cmath>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/text.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/PanelNodes.h"
#include "panels/PriceButton.h"
#include "rules/GlobalVariable.h"
#include "rules/SkillTable.h"
#include "toolkit/bindButton.h"

namespace {

using eng::ui::TextureType;

// What a skill slot shows: the main hero's active skill, or a companion's passive skill kind.
struct SlotFace {
    std::string_view icon;
    std::string_view name;
    std::string_view effect;
};

constexpr eng::Size ROW_SIZE{677, 220};
constexpr eng::Color3B LOCKED_TINT{127, 127, 127};
constexpr eng::Color4B AFFORDABLE{255, 255, 255, 255};
constexpr eng::Color4B TOO_DEAR{255, 0, 0, 255};
constexpr int SHOP_MENU = 5;

// Hero 0 is the main hero; the others are companions, whose skill levels repeat in blocks.
bool isCompanion(int hero) {
    return hero > 0;
}

// A companion's six passive skills are the rules' own; its last slot is the breakthrough.
int passiveKind(int hero, int slot) {
    if (slot == MyLvUp::SKILL_SLOTS - 1) return rules::BREAKTHROUGH;
    return GlobalVariable::getHeroSkill(hero, slot).kind;
}

SlotFace slotFace(int hero, int slot) {
    if (!isCompanion(hero)) {
        const rules::ActiveSkill& skill = rules::ACTIVE_SKILLS[slot];
        return {skill.icon, skill.name, skill.description};
    }
    const rules::PassiveSkill& skill = rules::PASSIVE_SKILLS[passiveKind(hero, slot)];
    return {skill.icon, skill.name, skill.effect};
}

// Unlock level of a slot within the first block.
int firstUnlockLevel(int hero, int slot) {
    if (isCompanion(hero) && slot == MyLvUp::SKILL_SLOTS - 1) return rules::BREAKTHROUGH_LEVEL;
    return rules::SKILL_UNLOCK_LEVELS[slot];
}

// Unlock level of a slot in the block the hero's level is in.
int unlockLevel(int hero, int slot, int lv) {
    if (!isCompanion(hero)) return rules::SKILL_UNLOCK_LEVELS[slot];
    // With blocks of 300 levels, a slot that first opens at 10 has the threshold 10 up to lv 298
    // and 310 from lv 299 on, so a new block starts with its slots locked again.
    return firstUnlockLevel(hero, slot) +
           rules::SKILL_REPEAT_LEVELS * ((lv + 1) / rules::SKILL_REPEAT_LEVELS);
}

// Numbers the way a text stream prints them by default: 100, 0.5, 12.5.
template <class Number>
std::string streamed(Number value) {
    // A stream prints floating-point values with six significant digits by default, so 1234567.0
    // comes out as 1.23457e+06.
    std::ostringstream out;
    out << value;
    return out.str();
}

// The hero's share of the companions' damage, to one decimal: "12.5%".
std::string shareText(double dps, double total) {
    // With no companion damage yet, 0 / 0 would give NaN.
    if (total == 0) return "0%";
    // Rounding in thousandths keeps one decimal: 1 of 3 gives 333.3, then 333, then 33.3%. A half
    // prints as 50%, without a decimal.
    const float perMille = static_cast<float>(dps / total * 1000);
    return streamed(std::round(perMille) / 10.0f) + "%";
}

std::string heroName(int hero) {
    return std::string(MyMainMenu::heroNames[hero]);
}

std::string skillEffect(int hero, int slot) {
    const std::string effect(slotFace(hero, slot).effect);
    if (!isCompanion(hero)) return effect;
    const int kind = passiveKind(hero, slot);
    // The last slot always has this kind and returns here, so the value lookup below sees just the
    // companion's own six skills.
    if (kind == rules::BREAKTHROUGH) return effect;
    const std::string value = streamed(GlobalVariable::getHeroSkill(hero, slot).value);
    // The sacrifice turns a share of the heroes' damage into tap damage.
    if (kind == rules::TAP_SHARE_OF_HEROES) return effect + value + "%转化为点击伤害";
    return effect + value + "%";
}

void setPriceColor(eng::Node* price, bool affordable) {
    if (auto* text = dynamic_cast<eng::ui::Text*>(price)) {
        text->setTextColor(affordable ? AFFORDABLE : TOO_DEAR);
    }
}

void showFrame(eng::Node* image, std::string_view frame) {
    if (auto* view = dynamic_cast<eng::ui::ImageView*>(image)) {
        view->loadTexture(std::string(frame), TextureType::Frame);
    }
}

}  // namespace

MyLvUp::MyLvUp(eng::Node* node) : MyMainSecondMenu(node) {
    kt::bindButton(nodes.find<eng::ui::Widget>(node, "close"), [this] { close(); });
    buildRows();
    for (int hero = 0; hero < rules::HERO_COUNT; ++hero) bindRow(hero);

    dialog = nodes.find(node, "erji");
    eng::Node* skillPage = nodes.find(dialog, "Panel_1");
    eng::Node* goldPage = nodes.find(dialog, "Panel_2");
    auto hideDialog = [this] { panels::setVisible(dialog, false); };
    kt::bindButton(nodes.find<eng::ui::Widget>(skillPage, "Button_1"), hideDialog);
    kt::bindButton(nodes.find<eng::ui::Widget>(skillPage, "Button_3"), hideDialog);
    kt::bindButton(nodes.find<eng::ui::Widget>(goldPage, "Button_3"), [this] {
        // Asks for the shop through the field the HUD's menu buttons write their index to.
        if (MyMainMenu::instance) MyMainMenu::instance->menuRequest = SHOP_MENU;
        panels::setVisible(dialog, false);
    });
    kt::bindButton(nodes.find<eng::ui::Widget>(goldPage, "Button_24"), hideDialog);
}

// The layout holds one row template "hero"; the list gets a copy of it for every other hero.
void MyLvUp::buildRows() {
    list = nodes.find<eng::ui::ListView>(node, "hero_di");
    auto* rowTemplate = nodes.find<eng::ui::Widget>(list, "hero");
    if (!list || !rowTemplate) return;
    for (int hero = 1; hero < rules::HERO_COUNT; ++hero) {
        eng::ui::Widget* row = rowTemplate->clone();
        row->setName("hero_" + std::to_string(hero));
        list->pushBackCustomItem(row);
    }
    rowTemplate->setName("hero_0");
    list->forceDoLayout();
}

void MyLvUp::bindRow(int hero) {
    HeroRow& r = rows[hero];
    r.row = nodes.find(list, "hero_" + std::to_string(hero));
    // A row that is not found keeps its null pointers, and reloadData skips it.
    if (!r.row) return;
    r.level = nodes.find(r.row, "level");
    r.dmg = nodes.find(r.row, "dmg");
    r.dmg0 = nodes.find(r.row, "dmg_0");
    r.dmg1 = nodes.find(r.row, "dmg_1");
    r.buyOne = nodes.find<eng::ui::Button>(r.row, "levelup_01");
    r.buyAtGate = nodes.find<eng::ui::Button>(r.row, "levelup_02");
    r.buyTen = nodes.find<eng::ui::Widget>(r.row, "x10");
    r.buyHundred = nodes.find<eng::ui::Widget>(r.row, "x100");

    panels::setText(nodes.find(r.row, "name"), heroName(hero));
    if (auto* head = nodes.find<eng::ui::ImageView>(r.row, "head")) {
        head->setSizeFollowsPicture(true);
        head->loadTexture("menu_head_0" + std::to_string(hero) + ".png", TextureType::Frame);
    }

    // Ten numbers per hero: hero 3 gets 30 to 33 for purchases and, with SKILL_INFO added, 130 to
    // 136 for its skill slots. The scheme has room for ten heroes and ten slots.
    const int base = hero * 10;
    panels::bindPriceButton(r.buyOne, nodes.find(r.buyOne, "Text_9"),
                            [this, base] { request = base + BUY_ONE; });
    panels::bindPriceButton(r.buyAtGate, nodes.find(r.buyAtGate, "Text_9"),
                            [this, base] { request = base + BUY_AT_GATE; });
    kt::bindButton(r.buyTen, [this, base] { request = base + BUY_TEN; });
    kt::bindButton(r.buyHundred, [this, base] { request = base + BUY_HUNDRED; });
    for (int slot = 0; slot < SKILL_SLOTS; ++slot) {
        eng::Node* slotNode = nodes.find(r.row, "skill_" + std::to_string(slot));
        r.skills[slot] = {nodes.find(slotNode, "Image_4"), nodes.find(slotNode, "Text_10"),
                          nodes.find(slotNode, "Text_10_0")};
        kt::bindButton(nodes.find<eng::ui::Widget>(slotNode, "Button_4"),
                       [this, info = SKILL_INFO + base + slot] { request = info; });
    }
}

void MyLvUp::show() {
    panels::setVisible(node, true);
    panels::setVisible(dialog, false);
    request = NO_REQUEST;
    shownRows = -1;
    reloadData();
    if (list) list->jumpToTop();
}

// A gate is the level just below an unlock, so lv stands at a gate when the function returns lv
// itself. The loops take the first match, which is the nearest gate only while SKILL_UNLOCK_LEVELS
// ascends.
int MyLvUp::gate(int hero, int lv) {
    if (lv == -1) return -1;
    if (!isCompanion(hero)) {
        for (int unlock : rules::SKILL_UNLOCK_LEVELS) {
            if (lv < unlock) return unlock - 1;
        }
        // No level equals -1000, so the row keeps its ordinary buttons.
        return NO_GATE;
    }
    // With blocks of 300 and an unlock at 10, lv 9 has inBlock 10 and block 0 and returns 9, a
    // gate; lv 309 has inBlock 10 and block 1 and returns 309.
    const int inBlock = (lv + 1) % rules::SKILL_REPEAT_LEVELS;
    const int block = (lv + 1) / rules::SKILL_REPEAT_LEVELS;
    for (int slot = 0; slot < SKILL_SLOTS - 1; ++slot) {
        const int unlock = rules::SKILL_UNLOCK_LEVELS[slot];
        if (unlock >= inBlock) return unlock - 1 + rules::SKILL_REPEAT_LEVELS * block;
    }
    // Reached once inBlock is past the six ordinary unlocks: the breakthrough is the block's last
    // gate.
    return rules::BREAKTHROUGH_LEVEL - 1 + rules::SKILL_REPEAT_LEVELS * block;
}

bool MyLvUp::canOperation() {
    for (int hero = 1; hero < rules::HERO_COUNT; ++hero) {
        if (GlobalVariable::getHeroLv(hero) < 0 &&
            GlobalVariable::gold >= GlobalVariable::getHeroCost(hero)) {
            return true;
        }
    }
    return false;
}

void MyLvUp::reloadData() {
    refreshTimer = 1.0f;
    const double totalDps = GlobalVariable::getHeroTotalDps();
    panels::setText(nodes.find(node, "Text_1"), GlobalVariable::doubleToString(totalDps));
    // The hired heroes and the next one to hire.
    int shown = 0;
    bool pastNextHire = false;
    for (int hero = 0; hero < rules::HERO_COUNT; ++hero) {
        eng::Node* row = rows[hero].row;
        if (!row) continue;
        // The first hero with a level below 0 is still drawn, as the one to hire; the rest are
        // hidden at zero size, so the list keeps no gap for them. With heroes 0 to 2 hired, rows 0
        // to 3 show and shown becomes 4.
        row->setVisible(!pastNextHire);
        row->setContentSize(pastNextHire ? eng::Size{0, 0} : ROW_SIZE);
        if (pastNextHire) continue;
        drawRow(hero, totalDps);
        ++shown;
        pastNextHire = GlobalVariable::getHeroLv(hero) < 0;
    }
    // Row sizes change just when the number of visible rows does; the -1 set by show forces a
    // layout.
    if (shown != shownRows) {
        if (list) list->forceDoLayout();
        shownRows = shown;
    }
}

void MyLvUp::drawRow(int hero, double totalDps) {
    HeroRow& r = rows[hero];
    const int lv = GlobalVariable::getHeroLv(hero);
    const double dps = GlobalVariable::getHeroDps(hero);
    const double cost = GlobalVariable::getHeroCost(hero);

    panels::setText(r.level, "Lv." + std::to_string(lv + 1));
    panels::setText(
        r.dmg, GlobalVariable::doubleToString(dps) + (isCompanion(hero) ? "/秒伤" : "/点击伤害"));
    panels::setVisible(r.dmg0, isCompanion(hero));
    panels::setVisible(r.dmg1, isCompanion(hero));
    if (isCompanion(hero)) panels::setText(r.dmg1, shareText(dps, totalDps));

    const bool atGate = lv == gate(hero, lv);
    panels::setVisible(r.buyOne, !atGate);
    panels::setVisible(r.buyTen, !atGate);
    panels::setVisible(r.buyHundred, !atGate);
    panels::setVisible(r.buyAtGate, atGate);
    eng::ui::Button* buyButton = atGate ? r.buyAtGate : r.buyOne;
    if (atGate && r.buyAtGate) {
        // The remainder keeps the sign in C++, so -1 comes from lv -1, the hire. 298 comes at lv
        // 298 or 598, where the next purchase reads as level 300 or 600. Other gates get the third
        // pair of pictures.
        const int inBlock = lv % rules::SKILL_REPEAT_LEVELS;
        const char* normal = inBlock == -1    ? "menu_levelup_21.png"
                             : inBlock == 298 ? "menu_levelup_23.png"
                                              : "menu_levelup_03.png";
        const char* pressed = inBlock == -1    ? "menu_levelup_22.png"
                              : inBlock == 298 ? "menu_levelup_24.png"
                                               : "menu_levelup_04.png";
        r.buyAtGate->loadTextureNormal(normal, TextureType::Frame);
        r.buyAtGate->loadTexturePressed(pressed, TextureType::Frame);
    }
    eng::Node* price = nodes.find(buyButton, "Text_9");
    panels::setText(price, GlobalVariable::doubleToString(cost));
    setPriceColor(price, GlobalVariable::gold >= cost);

    for (int slot = 0; slot < SKILL_SLOTS; ++slot) {
        const SkillSlot& s = r.skills[slot];
        showFrame(s.icon, slotFace(hero, slot).icon);
        const int threshold = unlockLevel(hero, slot, lv);
        const bool locked = lv < threshold;
        panels::setVisible(s.levelText, locked);
        panels::setVisible(s.lockText, locked);
        if (locked) panels::setText(s.levelText, "lv" + std::to_string(threshold + 1));
        if (s.icon) s.icon->setColor(locked ? LOCKED_TINT : eng::Color3B::WHITE);
    }
}

void MyLvUp::run(float dt) {
    // 0 is a real request, one level for hero 0, so the test includes it. 132 decodes to hero 3
    // and skill slot 2, while 32 is hero 3 buying ten levels.
    if (request >= 0) {
        const int hero = request % SKILL_INFO / 10;
        const int choice = request % 10;
        if (hero < rules::HERO_COUNT) {
            if (request >= SKILL_INFO) {
                if (choice < SKILL_SLOTS) showSkillInfo(hero, choice);
            } else {
                buy(hero, choice == BUY_TEN ? 10 : choice == BUY_HUNDRED ? 100 : 1);
            }
        }
        request = NO_REQUEST;
        reloadData();
    }
    refreshTimer -= dt;
    if (refreshTimer < 0) reloadData();
}

void MyLvUp::showSkillInfo(int hero, int slot) {
    const SlotFace kind = slotFace(hero, slot);
    eng::Node* page = nodes.find(dialog, "Panel_1");
    panels::setVisible(dialog, true);
    panels::setVisible(page, true);
    panels::setVisible(nodes.find(dialog, "Panel_2"), false);
    showFrame(nodes.find(page, "Image_5"), kind.icon);
    panels::setText(nodes.find(page, "Text_2"), std::string(kind.name));

    // The first block's level decides here, so a skill opened once counts as open even while the
    // row shows its next threshold.
    const int need = firstUnlockLevel(hero, slot);
    const bool locked = GlobalVariable::getHeroLv(hero) < need;
    eng::Node* condition = nodes.find(page, "Text_4");
    panels::setVisible(nodes.find(page, "Button_3"), !locked);
    panels::setVisible(condition, locked);
    if (locked) {
        std::string text = "[";
        text += heroName(hero);
        text += "]达到";
        text += std::to_string(need + 1);
        text += "级开启";
        panels::setText(condition, text);
    }
    panels::setText(nodes.find(page, "Text_3"), skillEffect(hero, slot));
}

// Buys up to count levels, never past the next gate: a gate is bought on its own.
void MyLvUp::buy(int hero, int count) {
    const int lv0 = GlobalVariable::getHeroLv(hero);
    // The gate is worked out once, before the first purchase. From lv 5 with the gate at 9, a
    // request for ten stops after four levels, at 9. A purchase that starts on a gate may pass it;
    // the row then offers just the button for one level.
    const int nextGate = gate(hero, lv0);
    for (int i = lv0; i - lv0 < count; ++i) {
        if (i != lv0 && i == nextGate) break;
        if (!GlobalVariable::heroLvUp(hero)) {
            // Failing partway keeps the levels already bought and says nothing; the dialog comes
            // up just when the first purchase fails.
            if (i == lv0) showNotEnoughGold();
            break;
        }
        // Starting from -1 was a hire: the panel closes so that the hero's entrance is not covered
        // by it.
        if (i < 0) {
            close();
            MyMainMenu::showAppearedAnimation(hero);
        }
    }
}

void MyLvUp::showNotEnoughGold() {
    panels::setVisible(dialog, true);
    panels::setVisible(nodes.find(dialog, "Panel_1"), false);
    panels::setVisible(nodes.find(dialog, "Panel_2"), true);
}
