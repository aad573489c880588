/*
 * Runs the gem panel: the slots, a paged inventory, dragging, and the dialogs for gems, unlocking
 * and slot levels. Touches on slots and cells, and the buttons that change slots or merge gems,
 * store a number in request, which run() serves on the next frame; a later request replaces one
 * not yet served. The handlers change the game state through GlobalVariable and SaveData, and
 * reloadData() redraws from it. showSecond() keeps the subject of the open dialog in dialogValue
 * and dialogCount, where the handlers of its buttons find it.
 */
#include "gems/MyGemMenu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "engine/view.h"
#include "gems/GemSlotUnlock.h"
#include "mainscreen/MainScreenNodes.h"
#include "mainscreen/MyMainMenu.h"
#include "panels/MyMessage.h"
#include "panels/PanelNodes.h"
#include "panels/PriceButton.h"
#include "rules/GameCounts.h"
#include "rules/GemId.h"
#include "save/SaveData.h"
#include "toolkit/LogTag.h"
#include "toolkit/bindButton.h"

namespace {

using GV = GlobalVariable;
using eng::ui::TextureType;

// Slot values below 0 hold no gem, which is why taking a gem off tests for >= 0.
constexpr int SLOT_LOCKED = -2;
constexpr int SLOT_EMPTY = -1;
constexpr int TOP_LEVEL = rules::GEM_LEVEL_COUNT - 1;
// Must agree with the four gems that gemSynthesis() checks for and takes away.
constexpr int GEMS_PER_MERGE = 4;
constexpr int SHOP_MENU = 5;
// For display; the bonus itself comes from the 0.05 per level in the gem rules, and the two must
// match.
constexpr int BONUS_PERCENT_PER_SLOT_LEVEL = 5;
constexpr int SHOP_TOP_COLOR = rules::GEM_COLOR_COUNT - 1;
constexpr int SHOP_TOP_LEVEL = 2;  // the shop's gem is of level 1 to 3
constexpr float REFRESH_SECONDS = 1.0f;

constexpr const char* LOCKED_PICTURE = "menu_di_11.png";
constexpr eng::Color4B WHITE{255, 255, 255, 255};
constexpr eng::Color4B GREEN{0, 255, 0, 255};
constexpr eng::Color4B RED{255, 0, 0, 255};

// The order must follow e_secondType: findNodes() stores the pages by this index and showSecond()
// shows the page whose index equals the kind.
constexpr const char* PAGE_NAMES[MyGemMenu::DIALOG_COUNT] = {
    "baoshijieshao", "baoshizhuangbei", "goumaizuanshi", "baoshibuzu",
    "zuanshibuzu",   "jiesuo",          "baoshishengji"};

// Drop areas, in design units: each slot's centre +- 46.5 across and +- 45.5 up and down.
constexpr eng::Vec2 SLOT_CENTRES[MyGemMenu::SLOT_COUNT] = {
    {255, 853}, {370, 853}, {485, 853}, {600, 853}, {255, 690}, {370, 690}, {485, 690}, {600, 690}};
// Slot 0 reaches from 208.5 to 301.5 across and slot 1 starts at 323.5, so the areas do not
// overlap and a point belongs to one slot at most.
constexpr float SLOT_HALF_WIDTH = 46.5f;
constexpr float SLOT_HALF_HEIGHT = 45.5f;
constexpr float INVENTORY_LEFT = 0, INVENTORY_RIGHT = eng::DESIGN_SIZE.width;
// The top lies below the lower slot row, which starts at 644.5, so a drop cannot count for both
// the inventory and a slot.
constexpr float INVENTORY_BOTTOM = 273, INVENTORY_TOP = 533;

int heldCount(int c, int l) {
    const std::vector<int>& list = GV::gems[c];
    return l < static_cast<int>(list.size()) ? list[l] : 0;
}

std::string gemName(int c, int l) {
    return std::to_string(l + 1) + std::string(GV::GEM_NAME_SUFFIXES[c]);
}

// The lowest empty slot, or -1. It decides both where a gem goes and whether the place button is
// enabled.
int firstEmptySlot() {
    for (int slot = 0; slot < MyGemMenu::SLOT_COUNT; ++slot) {
        if (GV::getEquipGem(slot) == SLOT_EMPTY) return slot;
    }
    return -1;
}

// Four of the gem make one of the next level, unless there is none or its stack is full.
bool canCombineInto(int c, int l) {
    return l < TOP_LEVEL && heldCount(c, l + 1) < GV::GEM_STACK_MAX;
}

// Two decimals, cut rather than rounded: 0.416666667 is "41.66%".
std::string bonusText(double fraction) {
    // Each digit is cut from its own product: 1.157407407 gives 115, then 1157 % 10 = 7, then
    // 11574 % 10 = 4, which reads "115.74%".
    const auto cut = [fraction](double scale) { return static_cast<int64_t>(fraction * scale); };
    return std::to_string(cut(100)) + "." + std::to_string(cut(1000) % 10) +
           std::to_string(cut(10000) % 10) + "%";
}

void setTextColor(eng::ui::Text* text, eng::Color4B color) {
    if (text) text->setTextColor(color);
}

void setEnabled(eng::ui::Widget* widget, bool enabled) {
    if (widget) widget->setEnabled(enabled);
}

void showFrame(eng::ui::ImageView* image, const std::string& frame) {
    if (!image) return;
    // The panel redraws at least once a second while it runs, so a picture already loaded is not
    // loaded again.
    if (image->getPicture().getName() != frame) image->loadTexture(frame, TextureType::Frame);
    image->setVisible(true);
}

}  // namespace

MyGemMenu::MyGemMenu(eng::Node* node) : MyMainSecondMenu(node) {
    // Must come first: the bindings below attach to the widgets found here.
    findNodes();
    bindButtons();
    for (int slot = 0; slot < SLOT_COUNT; ++slot) bindTouchArea(slots[slot].touchArea, true, slot);
    for (int cell = 0; cell < CELLS_PER_PAGE; ++cell) {
        bindTouchArea(cells[cell].touchArea, false, cell);
    }
    repairDamagedSlots();
}

MyGemMenu::~MyGemMenu() = default;

void MyGemMenu::findNodes() {
    auto box = [this](eng::Node* root) {
        return GemBox{nodes.find<eng::ui::ImageView>(root, "Image_9"),
                      nodes.find<eng::ui::Text>(root, "Text_7"),
                      nodes.find<eng::ui::Widget>(root, "Button_4")};
    };
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        slots[slot] = box(nodes.find(node, "gem_" + std::to_string(slot)));
    }
    for (int cell = 0; cell < CELLS_PER_PAGE; ++cell) {
        // An inventory cell differs from the slot of the same number by its suffix: "gem_3" is a
        // slot, "gem_3_0" a cell.
        cells[cell] = box(nodes.find(node, "gem_" + std::to_string(cell) + "_0"));
    }
    previousPage = nodes.find<eng::ui::Widget>(node, "Button_23_0");
    nextPage = nodes.find<eng::ui::Widget>(node, "Button_23_1");
    for (int k = 0; k < static_cast<int>(bonusTexts.size()); ++k) {
        bonusTexts[k] = nodes.find(node, "dmg_" + std::to_string(k));
    }
    essenceText = nodes.find(node, "Text_1");
    dragImage = nodes.find<eng::ui::ImageView>(node, "Image_choose_gem");
    helpPage = nodes.find(node, "baoshibangzhu");

    Dialogs& d = dialogs;
    d.host = nodes.find(node, "erji");
    for (int kind = 0; kind < DIALOG_COUNT; ++kind) {
        d.pages[kind] = nodes.find(d.host, PAGE_NAMES[kind]);
    }
    // The dialogs reuse child names such as "Text_3" and "Button_3", so their parts are looked up
    // under the page they belong to, not under the whole panel.
    eng::Node* placed = d.pages[GEM_PLACED];
    d.placedName = nodes.find(placed, "Text_2");
    d.placedEffect = nodes.find(placed, "Text_3");
    eng::Node* held = d.pages[GEM_HELD];
    d.heldName = nodes.find(held, "Text_2");
    d.heldEffect = nodes.find(held, "Text_3");
    d.place = nodes.find<eng::ui::Widget>(held, "Button_24_0");
    d.combine = nodes.find<eng::ui::Widget>(held, "Button_3_0");
    eng::Node* unlock = d.pages[SLOT_UNLOCK];
    d.unlockVerb = nodes.find(unlock, "Text_3");
    d.unlockGoal = nodes.find(unlock, "Text_4");
    d.unlockProgress = nodes.find(unlock, "successnum");
    d.unlockBar = nodes.find<eng::ui::LoadingBar>(unlock, "successBar_2");
    d.unlockPrice = nodes.find(unlock, "Text_9");
    d.unlockFree = nodes.find<eng::ui::Widget>(unlock, "Button_24_0");
    d.unlockForDiamonds = nodes.find<eng::ui::Button>(unlock, "Button_3_0");
    eng::Node* level = d.pages[SLOT_LEVEL];
    d.levelEssence = nodes.find(level, "Text_1_0");
    d.levelBonus = nodes.find(level, "Text_3");
    d.nextLevelBonus = nodes.find(level, "Text_3_0");
    d.levelText = nodes.find(level, "Text_3_1");
    d.levelPrice = nodes.find(level, "Text_9_0");
    d.raiseLevel = nodes.find<eng::ui::Button>(level, "Button_3");
}

void MyGemMenu::bindButtons() {
    auto requestOnRelease = [this](eng::ui::Widget* button, int value) {
        // The value is captured by copy, because the handler runs long after this call has
        // returned. It also holds this, so the menu must outlive its buttons.
        kt::bindButton(button, [this, value] { request = value; });
    };
    auto hideOnRelease = [this](eng::Node* page, const char* button) {
        kt::bindButton(nodes.find<eng::ui::Widget>(page, button), [this] { hideDialogs(); });
    };
    const auto& pages = dialogs.pages;

    kt::bindButton(nodes.find<eng::ui::Widget>(node, "close"), [this] { close(); });
    requestOnRelease(previousPage, PREVIOUS_PAGE);
    requestOnRelease(nextPage, NEXT_PAGE);
    eng::Node* shortcuts = nodes.find(node, "di_3");
    requestOnRelease(nodes.find<eng::ui::Widget>(shortcuts, "Button_1"), OPEN_GEM_SHOP);
    requestOnRelease(nodes.find<eng::ui::Widget>(shortcuts, "Button_2"), OPEN_SLOT_LEVEL);

    hideOnRelease(pages[GEM_PLACED], "Button_1");
    kt::bindButton(nodes.find<eng::ui::Widget>(pages[GEM_PLACED], "Button_3"), [this] {
        // Hiding the dialog leaves dialogValue in place, so run() still finds the slot to empty.
        request = TAKE_OFF;
        hideDialogs();
    });
    hideOnRelease(pages[GEM_HELD], "Button_1");
    requestOnRelease(dialogs.place, PLACE_GEM);
    requestOnRelease(dialogs.combine, COMBINE_GEMS);
    hideOnRelease(pages[GEM_SHOP], "Button_24");
    kt::bindButton(nodes.find<eng::ui::Widget>(pages[GEM_SHOP], "Button_3"), [this] { buyGem(); });
    // The shortage page was opened with the same gem id as the dialog before it, so going back can
    // reopen that gem.
    requestOnRelease(nodes.find<eng::ui::Widget>(pages[TOO_FEW_GEMS], "Button_24"), BACK_TO_GEM);
    kt::bindButton(nodes.find<eng::ui::Widget>(pages[TOO_FEW_GEMS], "Button_3"), [this] {
        if (MyMainMenu::instance) MyMainMenu::instance->menuRequest = SHOP_MENU;
        hideDialogs();
    });
    hideOnRelease(pages[TOO_FEW_DIAMONDS], "Button_24");
    kt::bindButton(nodes.find<eng::ui::Widget>(pages[TOO_FEW_DIAMONDS], "Button_3"),
                   [] { MyMainMenu::showMessage(MyMessage::NOT_ENOUGH_DIAMONDS); });
    hideOnRelease(pages[SLOT_UNLOCK], "Button_1");
    // Shared by the free and the paid button; unlockSlot() tells the cases apart by the price in
    // dialogCount.
    auto unlock = [this] {
        request = UNLOCK_SLOT;
        hideDialogs();
    };
    kt::bindButton(dialogs.unlockFree, unlock);
    panels::bindPriceButton(dialogs.unlockForDiamonds, dialogs.unlockPrice, unlock);
    hideOnRelease(pages[SLOT_LEVEL], "Button_1");
    panels::bindPriceButton(dialogs.raiseLevel, dialogs.levelPrice,
                            [this] { request = RAISE_SLOT_LEVEL; });

    kt::bindButton(nodes.find<eng::ui::Widget>(nodes.find(node, "dikuang"), "Button_5"),
                   [this] { panels::setVisible(helpPage, true); });
    kt::bindButton(nodes.find<eng::ui::Widget>(helpPage, "Button_1"),
                   [this] { panels::setVisible(helpPage, false); });
}

void MyGemMenu::bindTouchArea(eng::ui::Widget* area, bool isSlot, int index) {
    if (!area) return;
    // The number joins the kind of gesture and the index, and serveRequest() takes the base off
    // again. A base therefore needs as many free numbers after it as there are slots or cells.
    const int dragRequest = (isSlot ? SLOT_DRAGGED : CELL_DRAGGED) + index;
    const int tapRequest = (isSlot ? SLOT_TAPPED : CELL_TAPPED) + index;
    area->addTouchEventListener([this, area, isSlot, index, dragRequest, tapRequest](
                                    eng::ui::Widget*, eng::ui::TouchEventType type) {
        switch (type) {
            case eng::ui::TouchEventType::BEGAN:
                break;
            case eng::ui::TouchEventType::MOVED: {
                const eng::Vec2 finger = area->getTouchMovePosition();
                // Until the finger has moved farther than DRAG_DISTANCE the touch still counts as
                // a tap. Once a drag has begun it stays one, even if the finger returns to its
                // start.
                if (!isDragging) {
                    const eng::Vec2 from = area->getTouchBeganPosition();
                    const float dx = finger.x - from.x;
                    const float dy = finger.y - from.y;
                    if (dx * dx + dy * dy <= DRAG_DISTANCE * DRAG_DISTANCE) break;
                    startDrag(isSlot, index, finger);
                }
                moveDragImage(finger);
                break;
            }
            case eng::ui::TouchEventType::ENDED:
            // A cancelled touch is handled like a release, so the drag ends and its image is
            // hidden in both cases.
            case eng::ui::TouchEventType::CANCELED:
                if (isDragging) {
                    isDragging = false;
                    panels::setVisible(dragImage, false);
                    // Kept for the handler, which runs in a later frame when the touch is over.
                    dropPoint = area->getTouchEndPosition();
                    request = dragRequest;
                } else {
                    request = tapRequest;
                }
                break;
        }
    });
}

void MyGemMenu::startDrag(bool isSlot, int index, eng::Vec2 finger) {
    // Set before looking for a gem: dragging a locked slot then ends as a drop, which changes
    // nothing, and not as a tap that would open the unlock dialog.
    isDragging = true;
    int c = 0, l = 0;
    bool hasGem = false;
    if (isSlot) {
        hasGem = rules::decodeGemId(GV::getEquipGem(index), c, l);
    } else if (const auto stack = cellStack(index)) {
        c = stack->color;
        l = stack->level;
        hasGem = true;
    }
    if (!hasGem) return;
    showFrame(dragImage, GV::gemIconName(c, l));
    moveDragImage(finger);
}

void MyGemMenu::moveDragImage(eng::Vec2 finger) {
    if (dragImage && dragImage->getParent()) {
        // A node's position is relative to its parent, so the finger's point is converted first.
        dragImage->setPosition(dragImage->getParent()->convertToNodeSpace(finger));
    }
}

void MyGemMenu::show() {
    panels::setVisible(node, true);
    hideDialogs();
    page = 0;
    // A request left over from the last time the panel was open must not be served now.
    request = NO_REQUEST;
    isDragging = false;
    panels::setVisible(dragImage, false);
    panels::setVisible(helpPage, false);
    repairDamagedSlots();
    reloadData();
}

// Hides the host alone. The pages and the dialog's value and count stay as they are, and handlers
// that run after the dialog closes depend on this.
void MyGemMenu::hideDialogs() {
    panels::setVisible(dialogs.host, false);
}

// Slots 0 and 3 have no way to be unlocked, and a slot level below 0 would take bonus away.
void MyGemMenu::repairDamagedSlots() {
    for (int slot : {0, 3}) {
        if (GV::getEquipGem(slot) == SLOT_LOCKED) {
            eng::logf(eng::LogLevel::Error, kt::LOG_TAG,
                      "gem slot %d was stored locked; it is open", slot);
            GV::gemEquip(SLOT_EMPTY, slot);
        }
    }
    if (SaveData::_gemLv < 0) {
        eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "gem slot level %d read as 0",
                  SaveData::_gemLv);
        SaveData::_gemLv = 0;
        SaveData::_save = true;
        // The totals may have been multiplied by the damaged level: at -2 the factor is 0.9.
        GV::reloadGemAddition();
    }
}

// Edges count as inside; -1 means that the point is in no slot.
int MyGemMenu::slotAt(eng::Vec2 point) {
    for (int slot = 0; slot < SLOT_COUNT; ++slot) {
        const eng::Vec2 centre = SLOT_CENTRES[slot];
        if (std::abs(point.x - centre.x) <= SLOT_HALF_WIDTH &&
            std::abs(point.y - centre.y) <= SLOT_HALF_HEIGHT) {
            return slot;
        }
    }
    return -1;
}

bool MyGemMenu::isInInventory(eng::Vec2 point) {
    return point.x >= INVENTORY_LEFT && point.x <= INVENTORY_RIGHT && point.y >= INVENTORY_BOTTOM &&
           point.y <= INVENTORY_TOP;
}

// Fetches the stacks again, as the holdings may have changed since the last redraw. The result is
// a copy, so it stays valid when a handler goes on to change the holdings. The index is worked out
// in 64 bits so that a large page cannot overflow it.
std::optional<GlobalVariable::GemCountData> MyGemMenu::cellStack(int cell) {
    GV::getGemCount(stacks);
    const int64_t index = int64_t{page} * CELLS_PER_PAGE + cell;
    if (cell < 0 || cell >= CELLS_PER_PAGE || index < 0 ||
        index >= static_cast<int64_t>(stacks.size())) {
        return std::nullopt;
    }
    return stacks[index];
}

void MyGemMenu::run(float dt) {
    if (request != NO_REQUEST) {
        serveRequest(request);
        // Cleared after serving, so a request stored by the handler itself would be dropped.
        request = NO_REQUEST;
    }
    refreshTimer -= dt;
    // Picks up changes made without a request, such as play time reaching the goal of a locked
    // slot. reloadData() restarts the timer, so a redraw by a handler also puts this one off.
    if (refreshTimer < 0) reloadData();
}

void MyGemMenu::serveRequest(int r) {
    // The ranges carry an index and are tested first; the switch handles the single numbers.
    if (r >= SLOT_DRAGGED && r < SLOT_DRAGGED + SLOT_COUNT) return dropSlotGem(r - SLOT_DRAGGED);
    if (r >= CELL_DRAGGED && r < CELL_DRAGGED + CELLS_PER_PAGE) {
        return dropCellGem(r - CELL_DRAGGED);
    }
    if (r >= SLOT_TAPPED && r < SLOT_TAPPED + SLOT_COUNT) return tapSlot(r - SLOT_TAPPED);
    if (r >= CELL_TAPPED && r < CELL_TAPPED + CELLS_PER_PAGE) return tapCell(r - CELL_TAPPED);
    switch (r) {
        case PREVIOUS_PAGE:
            if (page > 0) --page;
            reloadData();
            break;
        case NEXT_PAGE:
            GV::getGemCount(stacks);
            // Turns the page if the next one would hold at least one stack; a last page that is
            // exactly full has no successor.
            if ((int64_t{page} + 1) * CELLS_PER_PAGE < static_cast<int64_t>(stacks.size())) ++page;
            reloadData();
            break;
        case OPEN_GEM_SHOP:
            showSecond(GEM_SHOP, 0, 0);
            break;
        case TAKE_OFF:
            // A locked slot given here would be opened for nothing.
            if (GV::getEquipGem(dialogValue) >= 0) GV::gemEquip(-1, 0, dialogValue);
            reloadData();
            break;
        case UNLOCK_SLOT:
            unlockSlot();
            break;
        case RAISE_SLOT_LEVEL:
            raiseSlotLevel();
            break;
        case PLACE_GEM:
            placeDialogGem();
            break;
        case COMBINE_GEMS:
            combineDialogGems();
            break;
        case OPEN_SLOT_LEVEL:
            showSecond(SLOT_LEVEL, 0, 0);
            break;
        case BACK_TO_GEM:
            reopenHeldGem();
            break;
        default:
            eng::logf(eng::LogLevel::Error, kt::LOG_TAG, "gem panel: unknown request %d", r);
            break;
    }
}

void MyGemMenu::dropSlotGem(int slot) {
    if (isInInventory(dropPoint)) {
        if (GV::getEquipGem(slot) >= 0) {
            // The rules put the gem back into the holdings. If its stack is full they refuse, and
            // the slot keeps it.
            GV::gemEquip(-1, 0, slot);
            reloadData();
        }
        return;
    }
    const int target = slotAt(dropPoint);
    // A drop outside the inventory and the slots changes nothing. A drop on the gem's own slot
    // goes on to gemChange(), which ignores equal numbers.
    if (target < 0) return;
    GV::gemChange(slot, target);  // a locked slot refuses
    reloadData();
}

void MyGemMenu::dropCellGem(int cell) {
    const auto stack = cellStack(cell);
    const int target = slotAt(dropPoint);
    // The lock is tested here because gemEquip() would write over it and so open the slot.
    if (!stack || target < 0 || GV::getEquipGem(target) == SLOT_LOCKED) return;
    GV::gemEquip(stack->color, stack->level, target);  // a gem already there goes back
    reloadData();
}

void MyGemMenu::tapSlot(int slot) {
    if (!SaveData::_isHelpClean_07) return;
    const int value = GV::getEquipGem(slot);
    if (value == SLOT_LOCKED) {
        // The count of 0 is a placeholder; showSecond() puts the price there.
        showSecond(SLOT_UNLOCK, slot, 0);
    } else if (rules::isGemId(value)) {
        showSecond(GEM_PLACED, slot, 0);
    }
}

void MyGemMenu::tapCell(int cell) {
    if (const auto stack = cellStack(cell)) {
        // The dialog keeps the gem's id and not the cell, because cells shift when a stack appears
        // or runs out.
        showSecond(GEM_HELD, rules::gemId(stack->color, stack->level), stack->count);
    }
}

// The price is the one the dialog showed when it opened.
void MyGemMenu::unlockSlot() {
    const int slot = dialogValue;
    const int price = dialogCount;
    // A request that arrives after the slot was opened must not charge for it again.
    if (GV::getEquipGem(slot) != SLOT_LOCKED) {
        reloadData();  // already open: nothing to sell
        return;
    }
    // A price of 0 means that the goal was met when the dialog opened. Passing -1 as colour turns
    // the locked value into an empty slot.
    if (price < 1) {
        GV::gemEquip(-1, 0, slot);
    } else if (SaveData::_diamond < price) {
        MyMainMenu::showMessage(MyMessage::NOT_ENOUGH_DIAMONDS);
    } else {
        GV::gemEquip(-1, 0, slot);
        SaveData::_diamond -= price;
        // Diamonds spent here also count towards the goal of slot 7.
        SaveData::_totalDiamondConsume += price;
        SaveData::_save = true;
    }
    reloadData();
}

// A level costs the level it reaches in essence; the placed gems gain at once.
void MyGemMenu::raiseSlotLevel() {
    // Widened before adding 1, so the highest int level cannot overflow.
    if (SaveData::_gemCount < int64_t{SaveData::_gemLv} + 1) {
        eng::logf(eng::LogLevel::Info, kt::LOG_TAG, "gem slot level %d: %d essence is not enough",
                  SaveData::_gemLv, SaveData::_gemCount);
    } else {
        SaveData::_gemLv += 1;
        // The level was raised first, so the new level is the cost: from level 3 with 5 essence
        // the player reaches level 4 and keeps 1.
        SaveData::_gemCount -= SaveData::_gemLv;
        SaveData::_save = true;
        GV::reloadGemAddition();
        reloadData();
    }
    // Shown again in both cases, so that the numbers and the button match what is left.
    showSecond(SLOT_LEVEL, 0, 0);
}

void MyGemMenu::placeDialogGem() {
    int c = 0, l = 0;
    const int slot = firstEmptySlot();
    if (!rules::decodeGemId(dialogValue, c, l) || slot < 0) return;
    GV::gemEquip(c, l, slot);
    reloadData();
    reopenHeldGem();
}

// The count comes from the holdings, so a merge the rules refused shows no gems lost.
void MyGemMenu::combineDialogGems() {
    if (!SaveData::_isHelpClean_07) return;
    int c = 0, l = 0;
    if (!rules::decodeGemId(dialogValue, c, l)) return;
    const int count = heldCount(c, l);
    if (count < GEMS_PER_MERGE) {
        // Passes the same id on, so that BACK_TO_GEM returns to this gem.
        showSecond(TOO_FEW_GEMS, dialogValue, count);
        return;
    }
    GV::gemSynthesis(c, l);  // refuses the top level and a full stack
    reloadData();
    reopenHeldGem();
}

// Counts the holdings anew after a placement, a merge or a return from the shortage page. Of 5
// gems a merge leaves 1 and the dialog shows x1; of 4 it leaves none and the dialog closes.
void MyGemMenu::reopenHeldGem() {
    int c = 0, l = 0;
    const int count = rules::decodeGemId(dialogValue, c, l) ? heldCount(c, l) : 0;
    if (count > 0) {
        showSecond(GEM_HELD, dialogValue, count);
    } else {
        hideDialogs();
    }
}

// Nothing is paid for a gem that cannot be held.
void MyGemMenu::buyGem() {
    if (SaveData::_diamond < GEM_PRICE) {
        MyMainMenu::showMessage(MyMessage::NOT_ENOUGH_DIAMONDS);
        return;
    }
    const int color = mainscreen::randomInteger(SHOP_TOP_COLOR);
    const int level = mainscreen::randomInteger(SHOP_TOP_LEVEL);
    // gemAdd() returns nothing to tell that it refused a full stack, so the check has to come
    // before any diamonds are taken. The gem is drawn first because the room depends on its colour
    // and level.
    if (!GV::canGemAdd(color, level)) {
        eng::logf(eng::LogLevel::Info, kt::LOG_TAG,
                  "gem (%d, %d) cannot be held: not bought, no diamonds taken", color, level);
        return;
    }
    GV::gemAdd(color, level, true);
    SaveData::_diamond -= GEM_PRICE;
    SaveData::_save = true;
    SaveData::_totalDiamondConsume += GEM_PRICE;
    reloadData();
    hideDialogs();
}

// Stores the subject, shows the host with the one page of this kind, and fills in the texts that
// depend on the game state. What value means differs by kind: a slot number for GEM_PLACED and
// SLOT_UNLOCK, a gem id for GEM_HELD and TOO_FEW_GEMS.
void MyGemMenu::showSecond(e_secondType kind, int value, int count) {
    dialogValue = value;
    dialogCount = count;
    Dialogs& d = dialogs;
    panels::setVisible(d.host, true);
    for (int k = 0; k < DIALOG_COUNT; ++k) panels::setVisible(d.pages[k], k == kind);

    int c = 0, l = 0;
    switch (kind) {
        case GEM_PLACED:
            if (rules::decodeGemId(GV::getEquipGem(value), c, l)) {
                panels::setText(d.placedName, gemName(c, l));
                panels::setText(d.placedEffect, GV::getGemDescription(c, l));
            }
            break;
        case GEM_HELD:
            if (rules::decodeGemId(value, c, l)) {
                panels::setText(d.heldName, gemName(c, l) + " x" + std::to_string(count));
                panels::setText(d.heldEffect, GV::getGemDescription(c, l));
                // Looks at the next level and not at the count. With fewer than four gems the
                // button stays usable and leads to the shortage page.
                setEnabled(d.combine, canCombineInto(c, l));
            }
            setEnabled(d.place, firstEmptySlot() >= 0);
            break;
        case SLOT_UNLOCK: {
            const gems::SlotUnlock* unlock = gems::slotUnlock(value);
            if (!unlock) {
                // The host was made visible above and has to be hidden again when the slot has no
                // condition.
                hideDialogs();
                break;
            }
            const int target = unlock->target;
            // Capped at the target, so 80 hours of 72 read "72/72". The minimum is taken in 64
            // bits, before the value is narrowed to int.
            const int progress =
                static_cast<int>(std::min<int64_t>(gems::slotUnlockProgress(value), target));
            const int price = progress >= target ? 0 : unlock->diamondPrice;
            // This is the amount unlockSlot() will charge. For slot 1, stage 12 of 20 gives 300
            // and stage 20 gives 0; the text keeps showing the table's price, and one of the two
            // buttons is enabled to match.
            dialogCount = price;
            panels::setText(d.unlockVerb, std::string(unlock->verb));
            panels::setText(d.unlockGoal, std::string(unlock->goal));
            panels::setText(d.unlockProgress,
                            std::to_string(progress) + "/" + std::to_string(target));
            // The target is above 0 here, since slotUnlock() returns null otherwise. The float
            // factor keeps the fraction: 12 of 20 gives 60.
            if (d.unlockBar) d.unlockBar->setPercent(progress * 100.0f / target);
            panels::setText(d.unlockPrice, std::to_string(unlock->diamondPrice));
            setEnabled(d.unlockFree, price == 0);
            setEnabled(d.unlockForDiamonds, price != 0);
            break;
        }
        case SLOT_LEVEL: {
            const int64_t level = SaveData::_gemLv;
            // At level 3 the dialog shows 15% now, 20% next and a price of 4.
            const int64_t bonus = level * BONUS_PERCENT_PER_SLOT_LEVEL;
            panels::setText(d.levelEssence, std::to_string(SaveData::_gemCount));
            panels::setText(d.levelBonus, std::to_string(bonus) + "%");
            panels::setText(d.nextLevelBonus,
                            std::to_string(bonus + BONUS_PERCENT_PER_SLOT_LEVEL) + "%");
            panels::setText(d.levelText, "Lv." + std::to_string(level));
            panels::setText(d.levelPrice, std::to_string(level + 1));
            // The same condition as in raiseSlotLevel(): level 3 needs at least 4 essence.
            setEnabled(d.raiseLevel, level < SaveData::_gemCount);
            break;
        }
        default:  // the shop and the two shortage pages show what the layout holds
            break;
    }
}

// Draws the panel from the current state. The stacks must be fetched and the page brought into
// range before the cells are drawn, because drawCell() relies on both.
void MyGemMenu::reloadData() {
    refreshTimer = REFRESH_SECONDS;
    for (int slot = 0; slot < SLOT_COUNT; ++slot) drawSlot(slot);

    GV::getGemCount(stacks);
    const int total = static_cast<int>(stacks.size());
    // A page emptied by a merge or a placement gives way to the last page with gems.
    const int lastPage = total == 0 ? 0 : (total - 1) / CELLS_PER_PAGE;
    page = std::clamp(page, 0, lastPage);
    for (int cell = 0; cell < CELLS_PER_PAGE; ++cell) drawCell(cell);
    setEnabled(previousPage, page >= 1);
    setEnabled(nextPage, (page + 1) * CELLS_PER_PAGE < total);

    drawBonuses();
    panels::setText(essenceText, std::to_string(SaveData::_gemCount));
}

void MyGemMenu::drawSlot(int slot) {
    const GemBox& box = slots[slot];
    const int value = GV::getEquipGem(slot);
    int c = 0, l = 0;
    if (value == SLOT_LOCKED) {
        showFrame(box.image, LOCKED_PICTURE);
        // Green means that the goal is met and opening is free; a red slot can still be opened for
        // diamonds from the same dialog.
        const bool met = gems::isSlotUnlockMet(slot);
        panels::setText(box.text, met ? "可解锁" : "未解锁");
        setTextColor(box.text, met ? GREEN : RED);
        panels::setVisible(box.touchArea, true);
    } else if (rules::decodeGemId(value, c, l)) {
        showFrame(box.image, GV::gemIconName(c, l));
        panels::setText(box.text, gemName(c, l));
        setTextColor(box.text, WHITE);
        panels::setVisible(box.touchArea, true);
    } else {
        panels::setVisible(box.image, false);
        panels::setText(box.text, "已解锁");
        setTextColor(box.text, WHITE);
        // An empty slot cannot be tapped or dragged, but it still accepts a drop, because slotAt()
        // goes by fixed areas and not by this widget.
        panels::setVisible(box.touchArea, false);
    }
}

void MyGemMenu::drawCell(int cell) {
    const GemBox& box = cells[cell];
    // Reads the list that reloadData() has just fetched. The page has been clamped to 0 or more,
    // so the unsigned conversion keeps its value.
    const std::size_t index = static_cast<std::size_t>(page) * CELLS_PER_PAGE + cell;
    const bool filled = index < stacks.size();
    if (filled) {
        const GV::GemCountData& stack = stacks[index];
        showFrame(box.image, GV::gemIconName(stack.color, stack.level));
        panels::setText(box.text, "x" + std::to_string(stack.count));
    } else {
        panels::setVisible(box.image, false);
    }
    panels::setVisible(box.text, filled);
    panels::setVisible(box.touchArea, filled);
}

void MyGemMenu::drawBonuses() {
    // The order is that of the nodes "dmg_0" onwards and runs opposite to the colour order of the
    // rules. The list must have at least as many entries as bonusTexts.
    const double bonuses[] = {GV::gemHeroDps, GV::gemTouchDps, GV::gemCrit, GV::gemCritDps,
                              GV::gemGold};
    for (int k = 0; k < static_cast<int>(bonusTexts.size()); ++k) {
        panels::setText(bonusTexts[k], bonusText(bonuses[k]));
    }
}
