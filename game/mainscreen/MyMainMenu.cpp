#include "mainscreen/MyMainMenu.h"

#include <string>
#include <vector>

#include "battle/MyEffect.h"
#include "battle/MyGame.h"
#include "battle/MyGold.h"
#include "battle/MySummon.h"
#include "engine/layout/layout_loader.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/text.h"
#include "mainscreen/MainScreenNodes.h"
#include "mainscreen/MyMainSecondMenu.h"
#include "panels/MyCustomerService.h"
#include "panels/MyGetReward.h"
#include "panels/MyMessage.h"
#include "panels/RankNames.h"
#include "save/SaveData.h"
#include "toolkit/bindButton.h"
#include "toolkit/findChild.h"

MyMainMenu* MyMainMenu::instance = nullptr;
int MyMainMenu::showHeroAppearedIndex = 0;
int MyMainMenu::_messageType = 0;
bool MyMainMenu::loadNickname = false;
bool MyMainMenu::setNickname = false;
float MyMainMenu::tapHelpTimer = -1.0f;
int MyMainMenu::bossTapCount = 0;

namespace {

constexpr const char* kGuestName = "游客";
constexpr const char* kHeroTimelineFile = "Obj_Node_Solvarn/Skeleton_sv_00.csb";
constexpr const char* kChestFile = "Obj_Node_eff/Node_baoxiang.csb";
constexpr const char* kBoomFile = "Obj_Node_eff/Node_boooom.csb";
constexpr const char* kBerserkFile = "Obj_Node_eff/Node_kuangbao.csb";
constexpr const char* kAtkUpFile = "Obj_Node_eff/Node_atkup.csb";
constexpr const char* kAppearFile = "Obj_Node_eff/Node_sv_eff_99.csb";
constexpr const char* kBossButtonFile = "Obj_Node_eff/Node_bossbutton.csb";
constexpr eng::Vec2 kAppearPosition{360, 640};
constexpr eng::Vec2 kBossButtonEffectPosition{97.5f, 40};
constexpr float kPriceLabelUp = 30.97f;
constexpr float kPriceLabelDown = 26.97f;
constexpr const char* kDialogPageNames[] = {"erji", "erji_0", "erji_1", "erji_2", "erji_3"};

// Finds the nodes of the main layout by name and kind, and remembers what it could not find,
// so a damaged layout is reported once, completely.
class NodeFinder {
public:
    template <class T = eng::Node>
    T* find(eng::Node* parent, const std::string& name) {
        if (!parent) return nullptr;  // the parent's own absence is already on the list
        T* node = dynamic_cast<T*>(kt::findChild(parent, name));
        if (!node) missing_.push_back("\"" + name + "\"");
        return node;
    }

    bool complete() const {
        if (missing_.empty()) return true;
        std::string names;
        for (const std::string& name : missing_) names += (names.empty() ? "" : ", ") + name;
        eng::log(eng::LogLevel::Error, "ktGame",
                 std::string("main screen: \"") + MyMainMenu::LAYOUT_FILE +
                     "\" lacks these nodes (or they are of another kind): " + names);
        return false;
    }

private:
    std::vector<std::string> missing_;
};

eng::RefPtr<eng::Node> loadEffect(const char* file, eng::Vec2 position,
                                  battle::LayoutAnimation& timeline) {
    eng::RefPtr<eng::Node> node = battle::loadLayoutNode(file);
    node->setPosition(position);
    timeline = battle::LayoutAnimation(file, node.get());
    return node;
}

}  // namespace

MyMainMenu* MyMainMenu::create() {
    return eng::createObject<MyMainMenu>();
}

MyMainMenu::~MyMainMenu() {
    if (instance == this) instance = nullptr;
}

bool MyMainMenu::init() {
    if (!kt::KtScene::init()) return false;
    instance = this;

    eng::Node* root = eng::layout::createNode(LAYOUT_FILE);
    if (!root) {
        eng::log(eng::LogLevel::Error, "ktGame",
                 std::string("main screen: \"") + LAYOUT_FILE + "\" could not be built");
        return false;
    }
    addChild(root, 1, "ui");
    layoutRoot = root;
    if (!findNodes(root)) return false;

    heroTimeline = battle::LayoutAnimation(kHeroTimelineFile, nullptr);

    game = MyGame::create();
    if (!game) {
        eng::log(eng::LogLevel::Error, "ktGame", "main screen: the battle could not be built");
        return false;
    }
    kt::findChild(root, "Node_game")->addChild(game, 0, "game");
    game->initHeros(root);
    MyGame::setHelpStep = [](int step) {
        if (instance) instance->helpStep = step;
    };

    golds.clear();
    hud.flyGold->removeAllChildren();

    createPanels(root);
    createEffects();

    for (int k = 1; k <= SUMMON_COUNT; ++k) {
        summons[k - 1] =
            std::make_unique<MySummon>(kt::findChild(root, "Node_sishen_0" + std::to_string(k)));
    }

    bindDialogs();
    bindHud();

    for (int i = 0; i < HERO_COUNT - 1; ++i) {
        hud.heroNameTexts[i]->setString(heroNames[i + 1]);
        lastHeroLv[i] = -999;
    }
    return true;
}

bool MyMainMenu::findNodes(eng::Node* root) {
    using namespace eng::ui;
    NodeFinder finder;
    heroNode = finder.find(root, "sv_00");
    finder.find(root, "Node_game");
    for (int k = 1; k < HERO_COUNT; ++k) finder.find(root, "sv_0" + std::to_string(k));
    for (int k = 1; k <= SUMMON_COUNT; ++k) finder.find(root, "Node_sishen_0" + std::to_string(k));
    for (const char* name : panelNodeNames) finder.find(root, name);
    for (const char* name : {"Ui_setting", "Ui_signin", "Ui_get", "Ui_message", "Ui_gift_7day",
                             "Ui_daily", "Ui_online", "Ui_cards", "Ui_customer_service"}) {
        finder.find(root, name);
    }
    chestNode = finder.find(root, "Node_chest");
    finder.find<Widget>(chestNode, "Button_1");
    boomNode = finder.find(root, "Node_boooom");
    berserkNode = finder.find(root, "Node_kuangbao");
    atkUpNode = finder.find(root, "Node_atkup");

    eng::Node* ui = hud.root = finder.find(root, "Ui_main");
    hud.touchArea = finder.find<Widget>(ui, "touch_attack");
    hud.flyGold = finder.find(ui, "Node_fly_gold");
    hud.nickname = finder.find<Text>(ui, "Text_1");
    hud.head = finder.find<ImageView>(ui, "Image_1");
    for (int k = 0; k < 5; ++k) {
        hud.missions[k] = finder.find(ui, "mission_" + std::to_string(k));
        hud.missionTexts[k] = finder.find<Text>(hud.missions[k], "Text_2");
        if (k > 0) hud.missionMarks[k] = finder.find(ui, "Image_11_" + std::to_string(k));
    }
    hud.bossButton = finder.find<Button>(ui, "Button_1");
    hud.leaveBossButton = finder.find<Button>(ui, "Button_2");
    for (int k = 0; k < 4; ++k) hud.bossTimer[k] = finder.find(ui, "time_" + std::to_string(k + 1));
    hud.bossTimerBar = finder.find<LoadingBar>(ui, "time_2");
    hud.bossTimerText = finder.find<Text>(ui, "time_4");
    hud.waveText = finder.find<Text>(ui, "Text_stage");
    hud.hpText = finder.find<Text>(ui, "Text_hp");
    hud.hpBar = finder.find<LoadingBar>(ui, "LoadingBar_2");
    hud.goldText = finder.find<Text>(ui, "Text_gold");
    for (int k = 0; k < HERO_COUNT - 1; ++k) {
        hud.heroRows[k] = finder.find(ui, "name_" + std::to_string(k));
        hud.heroNameTexts[k] = finder.find<Text>(hud.heroRows[k], "Text_4_0");
        hud.heroLevels[k] = finder.find<Text>(hud.heroRows[k], "Text_4_1");
    }
    for (int k = 0; k < ITEM_COUNT; ++k) {
        hud.items[k] = finder.find<Button>(ui, "iteam_" + std::to_string(k));
        hud.itemBars[k] = finder.find<LoadingBar>(hud.items[k], "LoadingBar_10_0");
        hud.itemCounts[k] = finder.find<Text>(hud.items[k], "Text_12_0");
    }
    for (int k = 0; k < SKILL_COUNT; ++k) {
        hud.skills[k] = finder.find<Button>(ui, "skill_" + std::to_string(k));
        hud.skillTexts[k] = finder.find<Text>(hud.skills[k], "Text_3_0");
        hud.skillBars[k] = finder.find<LoadingBar>(hud.skills[k], "LoadingBar_1_0");
    }
    for (int k = 0; k < BIG_PANEL_COUNT; ++k) {
        finder.find<Widget>(ui, "menu_button_" + std::to_string(k));
    }
    for (const char* name :
         {"Button_3", "Button_4", "Button_5", "Button_5_0", "Button_5_1", "Button_5_2",
          "Button_5_4", "Button_5_5", "Button_5_6", "Button_5_7"}) {
        finder.find<Widget>(ui, name);
    }

    dialogHost = finder.find(root, "Ui_main_second");
    for (int page = 0; page < 5; ++page) {
        dialogs.pages[page] = finder.find(dialogHost, kDialogPageNames[page]);
    }
    for (auto [page, face] :
         {std::pair{SKILL_PAGE, &dialogs.skill}, std::pair{COOLDOWN_PAGE, &dialogs.cooldown}}) {
        eng::Node* node = dialogs.pages[page];
        finder.find<Widget>(node, "Button_1");
        face->askFirst = finder.find<Button>(node, "Button_2");
        face->icon = finder.find<ImageView>(node, "Image_5");
        face->title = finder.find<Text>(node, "Text_2");
        face->text = finder.find<Text>(node, "Text_3");
        face->note = finder.find<Text>(node, "Text_4");
        face->use = finder.find<Button>(node, "Button_3");
    }
    dialogs.priceText = finder.find<Text>(dialogs.cooldown.use, "Text_9");
    dialogs.offlineTimeText = finder.find<Text>(dialogs.pages[OFFLINE_PAGE], "Text_3");
    dialogs.offlineGoldText = finder.find<Text>(dialogs.pages[OFFLINE_PAGE], "Text_3_0");
    finder.find<Widget>(dialogs.pages[OFFLINE_PAGE], "Button_3");
    finder.find<Widget>(dialogs.pages[NO_DIAMONDS_PAGE], "Button_3");
    finder.find<Widget>(dialogs.pages[INFO_PAGE], "Button_1");
    dialogs.informationList = finder.find<ListView>(dialogs.pages[INFO_PAGE], "ListView_1");
    return finder.complete();
}

void MyMainMenu::createEffects() {
    chestTimeline = battle::LayoutAnimation(kChestFile, chestNode);
    kt::bindButton(dynamic_cast<eng::ui::Widget*>(kt::findChild(chestNode, "Button_1")),
                   [this] { chestTimer = 999; });

    // Attached to their nodes by reinit.
    boomTimeline = battle::LayoutAnimation(kBoomFile, nullptr);
    berserkTimeline = battle::LayoutAnimation(kBerserkFile, nullptr);
    atkUpTimeline = battle::LayoutAnimation(kAtkUpFile, nullptr);

    eng::RefPtr<eng::Node> appeared = loadEffect(kAppearFile, kAppearPosition, appearedTimeline);
    addChild(appeared.get(), 4, "appearedEffect");
    appeared->setVisible(false);
    appearedEffect = appeared.get();
    heroNameNode = nullptr;

    eng::RefPtr<eng::Node> glow =
        loadEffect(kBossButtonFile, kBossButtonEffectPosition, bossButtonTimeline);
    bossButtonTimeline.play("animation0", true);
    hud.bossButton->addChild(glow.get());
    glow->setVisible(false);
    bossButtonEffect = glow.get();

    speedUpNodes.fill(nullptr);
}

void MyMainMenu::bindDialogs() {
    auto widget = [](eng::Node* page, const char* name) {
        return dynamic_cast<eng::ui::Widget*>(kt::findChild(page, name));
    };
    auto closeHost = [this] { dialogHost->setVisible(false); };
    for (DialogPage page : {SKILL_PAGE, COOLDOWN_PAGE}) {
        kt::bindButton(widget(dialogs.pages[page], "Button_1"), closeHost);
        kt::bindButton(widget(dialogs.pages[page], "Button_2"), [this] { dialogResult = 0; });
    }
    kt::bindButton(dialogs.skill.use, [this] { dialogResult = 1; });
    kt::bindButton(widget(dialogs.pages[OFFLINE_PAGE], "Button_3"), closeHost);
    kt::bindButton(widget(dialogs.pages[NO_DIAMONDS_PAGE], "Button_3"), closeHost);
    kt::bindButton(widget(dialogs.pages[INFO_PAGE], "Button_1"), closeHost);

    // The pay button presses its price label down while the finger is on it.
    eng::ui::Text* label = dialogs.priceText;
    dialogs.cooldown.use->addTouchEventListener(
        [this, label](eng::ui::Widget* sender, eng::ui::TouchEventType type) {
            using eng::ui::TouchEventType;
            switch (type) {
                case TouchEventType::BEGAN:
                    label->setPositionY(kPriceLabelDown);
                    break;
                case TouchEventType::MOVED:
                    label->setPositionY(sender->isHighlighted() ? kPriceLabelDown : kPriceLabelUp);
                    break;
                case TouchEventType::CANCELED:
                    label->setPositionY(kPriceLabelUp);
                    break;
                case TouchEventType::ENDED:
                    label->setPositionY(kPriceLabelUp);
                    dialogResult = 1;
                    break;
            }
        });
}

void MyMainMenu::bindHud() {
    eng::Node* ui = hud.root;
    auto bind = [ui](const std::string& name, std::function<void()> action) {
        kt::bindButton(dynamic_cast<eng::ui::Widget*>(kt::findChild(ui, name)), std::move(action));
    };
    bind("Button_5", [this] { optionMenu->show(); });
    bind("Button_5_0", [this] { customerServiceMenu->show(); });
    bind("Button_5_1", [this] { showCard(1); });
    bind("Button_5_2", [this] { showCard(0); });
    bind("Button_5_4", [this] { dailyMenu->show(); });
    eng::Node* spare = kt::findChild(ui, "Button_5_5");
    kt::findChild(ui, "Button_5_4")->setPosition(spare->getPosition());
    spare->setVisible(false);
    bind("Button_5_6", [this] { onlineMenu->show(); });
    bind("Button_5_7", [this] {
        if (SaveData::_stageIndex < 3) {
            showMessage(MyMessage::LOGIN_GIFT_LOCKED);
        } else {
            loginGiftMenu->show();
        }
    });
    bind("Button_1", [this] { bossRequest = 0; });
    bind("Button_2", [this] { bossRequest = 1; });
    bind("Button_3", [this] {
        showDialogPage(INFO_PAGE);
        dialogs.informationList->jumpToTop();
    });
    bind("Button_4", [this] { nicknameMenu->show(); });
    for (int n = 0; n < SKILL_COUNT; ++n) {
        bind("skill_" + std::to_string(n), [this, n] { skillItemRequest = n; });
    }
    for (int n = 0; n < ITEM_COUNT; ++n) {
        bind("iteam_" + std::to_string(n), [this, n] { skillItemRequest = ITEM_REQUEST_BASE + n; });
    }
    for (int n = 0; n < BIG_PANEL_COUNT; ++n) {
        bind("menu_button_" + std::to_string(n), [this, n] { menuRequest = n; });
    }

    // The touch area holds one pending tap: the last one to end before the next frame.
    hud.touchArea->addTouchEventListener(
        [this](eng::ui::Widget* area, eng::ui::TouchEventType type) {
            using eng::ui::TouchEventType;
            switch (type) {
                case TouchEventType::BEGAN:
                    if (!isTouching) {
                        isTouching = true;
                        touchPoint = area->getTouchBeganPosition();
                    }
                    break;
                case TouchEventType::MOVED:
                    if (isTouching) touchPoint = area->getTouchMovePosition();
                    break;
                case TouchEventType::ENDED:
                case TouchEventType::CANCELED:
                    if (isTouching) {
                        isTapEnded = true;
                        isTouching = false;
                        touchPoint = area->getTouchEndPosition();
                    }
                    break;
            }
        });
}

void MyMainMenu::reinit(int menuType, std::function<void()> callback) {
    kt::KtScene::reinit(menuType, std::move(callback));

    heroNode->stopAllActions();
    mainscreen::runTimelineOn(heroNode, heroTimeline);
    heroTimeline.gotoFrameAndPause(0);

    isTouching = isTapEnded = false;
    lastStage = lastWave = -1;
    lastGold = -1.0;

    bossRequest = skillItemRequest = menuRequest = cardRequest = NO_REQUEST;
    dialogKind = dialogIndex = dialogResult = NO_REQUEST;

    autoHitTimer = 0;
    rapidHitTime = -1.0f;
    rapidHitCount = 0;
    summonTime = critTime = touchDpsTime = attackSpeedTime = clickGoldTime = -1.0f;
    goldItemTime = heroDpsItemTime = touchItemTime = -1.0f;

    for (auto& panel : panels) panel->close();
    optionMenu->close();
    nicknameMenu->close();
    getRewardMenu->close();
    messageMenu->close();
    _messageType = NO_REQUEST;
    loginGiftMenu->close();
    dailyMenu->close();
    onlineMenu->close();
    cardMenu->close();
    customerServiceMenu->close(true);

    chestNode->setVisible(false);

    const std::pair<eng::Node*, battle::LayoutAnimation*> effects[] = {
        {boomNode, &boomTimeline}, {berserkNode, &berserkTimeline}, {atkUpNode, &atkUpTimeline}};
    for (auto [node, timeline] : effects) {
        node->setVisible(false);
        node->stopAllActions();
        mainscreen::runTimelineOn(node, *timeline);
    }

    dialogHost->setVisible(false);

    setNickname = false;
    loadNickname = true;

    if (SaveData::_nickname == kGuestName) {
        SaveData::_nickname =
            rank::RANK_NAME_NORMAL[mainscreen::randomInteger(rank::RANK_NAME_COUNT - 1)];
        SaveData::_save = true;
    }

    helpStep = NO_REQUEST;
    rushAll();
    scheduleUpdate();
}

bool MyMainMenu::isAllSecondClose() {
    for (auto& panel : panels) {
        if (panel->isShowing()) return false;
    }
    if (dialogHost->isVisible()) return false;
    if (optionMenu->isShowing() || nicknameMenu->isShowing() || getRewardMenu->isShowing()) {
        return false;
    }
    if (chestNode->isVisible()) return false;
    for (MyMainSecondMenu* panel :
         {loginGiftMenu.get(), dailyMenu.get(), onlineMenu.get(), cardMenu.get(),
          static_cast<MyMainSecondMenu*>(customerServiceMenu.get()),
          static_cast<MyMainSecondMenu*>(messageMenu.get())}) {
        if (panel->isShowing()) return false;
    }
    if (getChildByName("help")) return false;
    if (appearedEffect->isVisible()) return false;
    return heroNameNode == nullptr;
}

void MyMainMenu::showMessage(int type) {
    _messageType = type;
}

void MyMainMenu::showAppearedAnimation(int heroIndex) {
    if (!instance) return;
    instance->appearedEffect->setVisible(true);
    instance->appearedTimeline.play("animation0", false);
    showHeroAppearedIndex = heroIndex;
}

void MyMainMenu::showDialogPage(DialogPage page) {
    dialogHost->setVisible(true);
    for (int k = 0; k < 5; ++k) dialogs.pages[k]->setVisible(k == page);
}

void MyMainMenu::resetForNewRun() {
    showHeroAppearedIndex = 0;
    _messageType = 0;
    loadNickname = false;
    setNickname = false;
    tapHelpTimer = -1.0f;
    bossTapCount = 0;
}
