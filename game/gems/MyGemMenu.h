#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/geometry.h"
#include "engine/ui/forward.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "rules/GlobalVariable.h"

// The gem panel ("Ui_gem", menu button 1): the eight gem slots and the held gems ten to a page.
// Gems are dragged onto slots, between slots and back; a held gem opens a dialog to place it or
// to combine four into the next level; locked slots open when their goal is reached or for
// diamonds; diamonds buy a random gem and gem essence raises the slot level. The rules are
// GlobalVariable's: touches become requests, and run() turns each request into rule calls
// and redraws.
class MyGemMenu : public MyMainSecondMenu {
public:
    // The dialogs, each a page under "erji".
    enum e_secondType {
        GEM_PLACED = 0,        // "baoshijieshao": a placed gem, taken off here
        GEM_HELD = 1,          // "baoshizhuangbei": a held gem, placed or combined here
        GEM_SHOP = 2,          // "goumaizuanshi": a random gem for diamonds
        TOO_FEW_GEMS = 3,      // "baoshibuzu": fewer than four to combine
        TOO_FEW_DIAMONDS = 4,  // "zuanshibuzu": no action opens it
        SLOT_UNLOCK = 5,       // "jiesuo"
        SLOT_LEVEL = 6,        // "baoshishengji"
    };
    static constexpr int DIALOG_COUNT = 7;

    // Requests. A drag or a tap adds the slot (0..7) or the inventory cell (0..9) to its base.
    static constexpr int NO_REQUEST = -1;
    static constexpr int SLOT_DRAGGED = 16;
    static constexpr int CELL_DRAGGED = 32;
    static constexpr int SLOT_TAPPED = 48;
    static constexpr int CELL_TAPPED = 64;
    static constexpr int PREVIOUS_PAGE = 0xFF00;
    static constexpr int NEXT_PAGE = 0xFF01;
    static constexpr int OPEN_GEM_SHOP = 0xFF02;
    static constexpr int TAKE_OFF = 0xFF03;
    static constexpr int UNLOCK_SLOT = 0xFF04;
    static constexpr int RAISE_SLOT_LEVEL = 0xFF05;
    static constexpr int PLACE_GEM = 0xFF06;
    static constexpr int COMBINE_GEMS = 0xFF07;
    static constexpr int OPEN_SLOT_LEVEL = 0xFF08;
    static constexpr int BACK_TO_GEM = 0xFF09;

    static constexpr int SLOT_COUNT = GlobalVariable::GEM_SLOT_COUNT;
    static constexpr int CELLS_PER_PAGE = 10;
    static constexpr int GEM_PRICE = 300;  // diamonds for a random gem
    // A finger that moves farther than this from where it went down drags instead of tapping.
    static constexpr float DRAG_DISTANCE = 10;

    explicit MyGemMenu(eng::Node* node);
    ~MyGemMenu() override;

    void run(float dt) override;
    void show() override;

    void reloadData();
    void showSecond(e_secondType kind, int value, int count);
    // "goumaizuanshi" "Button_3".
    void buyGem();

    // The slot whose drop area holds a design point, or -1; and the inventory's drop area.
    static int slotAt(eng::Vec2 point);
    static bool isInInventory(eng::Vec2 point);

    float refreshTimer = 0;
    int request = NO_REQUEST;
    int page = 0;
    eng::ui::ImageView* dragImage = nullptr;  // "Image_choose_gem"
    bool isDragging = false;
    eng::Vec2 dropPoint;
    int dialogValue = 0;  // a slot number or a gem identifier (level * 16 + colour)
    int dialogCount = 0;  // how many of the gem are held, or the price of an unlock

private:
    // A slot or an inventory cell: "gem_" + s or "gem_" + k + "_0".
    struct GemBox {
        eng::ui::ImageView* image = nullptr;   // "Image_9"
        eng::ui::Text* text = nullptr;         // "Text_7"
        eng::ui::Widget* touchArea = nullptr;  // "Button_4"
    };
    struct Dialogs {
        eng::Node* host = nullptr;  // "erji"
        std::array<eng::Node*, DIALOG_COUNT> pages{};
        eng::Node* placedName = nullptr;  // "baoshijieshao"
        eng::Node* placedEffect = nullptr;
        eng::Node* heldName = nullptr;  // "baoshizhuangbei"
        eng::Node* heldEffect = nullptr;
        eng::ui::Widget* place = nullptr;
        eng::ui::Widget* combine = nullptr;
        eng::Node* unlockVerb = nullptr;  // "jiesuo"
        eng::Node* unlockGoal = nullptr;
        eng::Node* unlockProgress = nullptr;
        eng::ui::LoadingBar* unlockBar = nullptr;
        eng::Node* unlockPrice = nullptr;
        eng::ui::Widget* unlockFree = nullptr;
        eng::ui::Button* unlockForDiamonds = nullptr;
        eng::Node* levelEssence = nullptr;  // "baoshishengji"
        eng::Node* levelBonus = nullptr;
        eng::Node* nextLevelBonus = nullptr;
        eng::Node* levelText = nullptr;
        eng::Node* levelPrice = nullptr;
        eng::ui::Button* raiseLevel = nullptr;
    };

    void findNodes();
    void bindButtons();
    // A slot's or a cell's touch area: a short touch taps, a longer move drags its gem.
    void bindTouchArea(eng::ui::Widget* area, bool isSlot, int index);
    void startDrag(bool isSlot, int index, eng::Vec2 finger);
    void moveDragImage(eng::Vec2 finger);
    void hideDialogs();
    void repairDamagedSlots();

    void serveRequest(int r);
    void dropSlotGem(int slot);
    void dropCellGem(int cell);
    void tapSlot(int slot);
    void tapCell(int cell);
    void unlockSlot();
    void raiseSlotLevel();
    void placeDialogGem();
    void combineDialogGems();
    void reopenHeldGem();

    void drawSlot(int slot);
    void drawCell(int cell);
    void drawBonuses();
    // Inventory cell k's stack on the current page, read from the holdings now; null when the
    // page has none there.
    std::optional<GlobalVariable::GemCountData> cellStack(int cell);

    std::array<GemBox, SLOT_COUNT> slots;
    std::array<GemBox, CELLS_PER_PAGE> cells;
    eng::ui::Widget* previousPage = nullptr;
    eng::ui::Widget* nextPage = nullptr;
    std::array<eng::Node*, rules::GEM_COLOR_COUNT> bonusTexts{};  // "dmg_0" .., a bonus a colour
    eng::Node* essenceText = nullptr;                             // "Text_1"
    eng::Node* helpPage = nullptr;                                // "baoshibangzhu"
    Dialogs dialogs;
    std::vector<GlobalVariable::GemCountData> stacks;  // the held stacks, as last read
};
