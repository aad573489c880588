/*
 * Builds the main screen and puts it back to its starting state. init loads the layout, finds the
 * nodes, creates the battle, panels and effects, then binds the buttons, each step relying on the
 * nodes found before it. reinit has to come after init, since it uses those nodes and panels; it
 * clears requests and closes panels before updates start. Many handlers record a request, dialog
 * answer or tap in a field instead of acting, while some open a panel directly. Other code reaches
 * the screen through the static functions and instance, which is null when no screen exists.
 */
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
#include "panels/MyCard.h"
#include "panels/MyCustomerService.h"
#include "panels/MyGetReward.h"
#include "panels/MyMessage.h"
#include "panels/PriceButton.h"
#include "panels/RankNames.h"
#include "save/SaveData.h"
#include "toolkit/LogTag.h"
#include "toolkit/bindButton.h"
#include "toolkit/findChild.h"

MyMainMenu* MyMainMenu::instance = nullptr;
// resetForNewRun repeats these six starting values, so a change here belongs there too.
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
// Indexed by DialogPage, so the order has to follow that enum.
constexpr const char* kDialogPageNames[] = {"erji", "erji_0", "erji_1", "erji_2", "erji_3"};

// The new node has no parent yet: the RefPtr keeps it alive until the caller adds it, after which
// a raw pointer is enough for as long as the parent holds it.
eng::RefPtr<eng::Node> loadEffect(const char* file, eng::Vec2 position,
                                  kt::LayoutAnimation& timeline) {
    eng::RefPtr<eng::Node> node = kt::loadLayoutNode(file);
    node->setPosition(position);
    timeline = kt::LayoutAnimation(file, node.get());
    return node;
}

}  // namespace

MyMainMenu* MyMainMenu::create() {
    return eng::createObject<MyMainMenu>();
}

MyMainMenu::~MyMainMenu() {
    // A newer screen's init may already have taken over instance; the test keeps an old screen's
    // destruction from clearing it.
    if (instance == this) instance = nullptr;
}

bool MyMainMenu::init() {
    if (!kt::KtScene::init()) return false;
    instance = this;

    eng::Node* root = eng::layout::createNode(LAYOUT_FILE);
    if (!root) {
        eng::log(eng::LogLevel::Error, kt::LOG_TAG,
                 std::string("main screen: \"") + LAYOUT_FILE + "\" could not be built");
        return false;
    }
    addChild(root, 1, "ui");
    layoutRoot = root;
    // A missing node ends creation here, because hud.flyGold, hud.bossButton and others are used
    // below without a null test.
    if (!findNodes(root)) return false;

    // No target yet; reinit attaches it to heroNode.
    heroTimeline = kt::LayoutAnimation(kHeroTimelineFile, nullptr);

    game = MyGame::create();
    if (!game) {
        eng::log(eng::LogLevel::Error, kt::LOG_TAG, "main screen: the battle could not be built");
        return false;
    }
    kt::findChild(root, "Node_game")->addChild(game, 0, "game");
    game->initHeros(root);
    // The callback looks instance up at each call rather than capturing this, so a call that comes
    // after the screen is destroyed does nothing. It just records the step.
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

    for (int i = 0; i < rules::HERO_COUNT - 1; ++i) {
        hud.heroNameTexts[i]->setString(heroNames[i + 1]);
        // -999 matches no level, since -1 already means not hired, so the first comparison finds a
        // change.
        lastHeroLv[i] = -999;
    }
    return true;
}

// Fills the pointers the screen works with from then on. Lookups whose result is dropped still
// count: they go through nodes, whose complete() gives the return value, and init and bindHud
// later fetch some of those nodes with kt::findChild and use them without a test.
bool MyMainMenu::findNodes(eng::Node* root) {
    using namespace eng::ui;
    heroNode = nodes.find(root, "sv_00");
    nodes.find(root, "Node_game");
    for (int k = 1; k < rules::HERO_COUNT; ++k) nodes.find(root, "sv_0" + std::to_string(k));
    for (int k = 1; k <= SUMMON_COUNT; ++k) nodes.find(root, "Node_sishen_0" + std::to_string(k));
    for (const char* name : panelNodeNames) nodes.find(root, name);
    for (const char* name : {"Ui_setting", "Ui_signin", "Ui_get", "Ui_message", "Ui_gift_7day",
                             "Ui_daily", "Ui_online", "Ui_cards", "Ui_customer_service"}) {
        nodes.find(root, name);
    }
    chestNode = nodes.find(root, "Node_chest");
    nodes.find<Widget>(chestNode, "Button_1");
    boomNode = nodes.find(root, "Node_boooom");
    berserkNode = nodes.find(root, "Node_kuangbao");
    atkUpNode = nodes.find(root, "Node_atkup");

    eng::Node* ui = hud.root = nodes.find(root, "Ui_main");
    hud.touchArea = nodes.find<Widget>(ui, "touch_attack");
    hud.flyGold = nodes.find(ui, "Node_fly_gold");
    hud.nickname = nodes.find<Text>(ui, "Text_1");
    hud.head = nodes.find<ImageView>(ui, "Image_1");
    for (int k = 0; k < 5; ++k) {
        hud.missions[k] = nodes.find(ui, "mission_" + std::to_string(k));
        hud.missionTexts[k] = nodes.find<Text>(hud.missions[k], "Text_2");
        // missionMarks[0] stays null, so loops over the marks have to start at 1.
        if (k > 0) hud.missionMarks[k] = nodes.find(ui, "Image_11_" + std::to_string(k));
    }
    hud.bossButton = nodes.find<Button>(ui, "Button_1");
    hud.leaveBossButton = nodes.find<Button>(ui, "Button_2");
    for (int k = 0; k < 4; ++k) hud.bossTimer[k] = nodes.find(ui, "time_" + std::to_string(k + 1));
    hud.bossTimerBar = nodes.find<LoadingBar>(ui, "time_2");
    hud.bossTimerText = nodes.find<Text>(ui, "time_4");
    hud.waveText = nodes.find<Text>(ui, "Text_stage");
    hud.hpText = nodes.find<Text>(ui, "Text_hp");
    hud.hpBar = nodes.find<LoadingBar>(ui, "LoadingBar_2");
    hud.goldText = nodes.find<Text>(ui, "Text_gold");
    for (int k = 0; k < rules::HERO_COUNT - 1; ++k) {
        hud.heroRows[k] = nodes.find(ui, "name_" + std::to_string(k));
        hud.heroNameTexts[k] = nodes.find<Text>(hud.heroRows[k], "Text_4_0");
        hud.heroLevels[k] = nodes.find<Text>(hud.heroRows[k], "Text_4_1");
    }
    for (int k = 0; k < ITEM_COUNT; ++k) {
        hud.items[k] = nodes.find<Button>(ui, "iteam_" + std::to_string(k));
        hud.itemBars[k] = nodes.find<LoadingBar>(hud.items[k], "LoadingBar_10_0");
        hud.itemCounts[k] = nodes.find<Text>(hud.items[k], "Text_12_0");
    }
    for (int k = 0; k < rules::ACTIVE_SKILL_COUNT; ++k) {
        hud.skills[k] = nodes.find<Button>(ui, "skill_" + std::to_string(k));
        hud.skillTexts[k] = nodes.find<Text>(hud.skills[k], "Text_3_0");
        hud.skillBars[k] = nodes.find<LoadingBar>(hud.skills[k], "LoadingBar_1_0");
    }
    for (int k = 0; k < BIG_PANEL_COUNT; ++k) {
        nodes.find<Widget>(ui, "menu_button_" + std::to_string(k));
    }
    for (const char* name :
         {"Button_3", "Button_4", "Button_5", "Button_5_0", "Button_5_1", "Button_5_2",
          "Button_5_4", "Button_5_5", "Button_5_6", "Button_5_7"}) {
        nodes.find<Widget>(ui, name);
    }

    dialogHost = nodes.find(root, "Ui_main_second");
    for (int page = 0; page < 5; ++page) {
        dialogs.pages[page] = nodes.find(dialogHost, kDialogPageNames[page]);
    }
    // The skill and cooldown pages use the same child names, so one loop fills both faces; page
    // and face have to stay paired.
    for (auto [page, face] :
         {std::pair{SKILL_PAGE, &dialogs.skill}, std::pair{COOLDOWN_PAGE, &dialogs.cooldown}}) {
        eng::Node* node = dialogs.pages[page];
        nodes.find<Widget>(node, "Button_1");
        face->askFirst = nodes.find<Button>(node, "Button_2");
        face->icon = nodes.find<ImageView>(node, "Image_5");
        face->title = nodes.find<Text>(node, "Text_2");
        face->text = nodes.find<Text>(node, "Text_3");
        face->note = nodes.find<Text>(node, "Text_4");
        face->use = nodes.find<Button>(node, "Button_3");
    }
    dialogs.priceText = nodes.find<Text>(dialogs.cooldown.use, "Text_9");
    dialogs.offlineTimeText = nodes.find<Text>(dialogs.pages[OFFLINE_PAGE], "Text_3");
    dialogs.offlineGoldText = nodes.find<Text>(dialogs.pages[OFFLINE_PAGE], "Text_3_0");
    nodes.find<Widget>(dialogs.pages[OFFLINE_PAGE], "Button_3");
    nodes.find<Widget>(dialogs.pages[NO_DIAMONDS_PAGE], "Button_3");
    nodes.find<Widget>(dialogs.pages[INFO_PAGE], "Button_1");
    dialogs.informationList = nodes.find<ListView>(dialogs.pages[INFO_PAGE], "ListView_1");
    return nodes.complete();
}

void MyMainMenu::createEffects() {
    chestTimeline = kt::LayoutAnimation(kChestFile, chestNode);
    kt::bindButton(nodes.find<eng::ui::Widget>(chestNode, "Button_1"),
                   [this] { chestTimer = 999; });

    // Attached to their nodes by reinit.
    boomTimeline = kt::LayoutAnimation(kBoomFile, nullptr);
    berserkTimeline = kt::LayoutAnimation(kBerserkFile, nullptr);
    atkUpTimeline = kt::LayoutAnimation(kAtkUpFile, nullptr);

    // Drawn above the layout (order 4 against 1) and kept hidden until showAppearedAnimation plays
    // it.
    eng::RefPtr<eng::Node> appeared = loadEffect(kAppearFile, kAppearPosition, appearedTimeline);
    addChild(appeared.get(), 4, "appearedEffect");
    appeared->setVisible(false);
    appearedEffect = appeared.get();
    heroNameNode = nullptr;

    eng::RefPtr<eng::Node> glow =
        loadEffect(kBossButtonFile, kBossButtonEffectPosition, bossButtonTimeline);
    // The glow loops from the start even while hidden, so showing it needs just setVisible. As a
    // child of the button it moves with it, and its position is relative to it.
    bossButtonTimeline.play("animation0", true);
    hud.bossButton->addChild(glow.get());
    glow->setVisible(false);
    bossButtonEffect = glow.get();

    speedUpNodes.fill(nullptr);
}

void MyMainMenu::bindDialogs() {
    auto widget = [this](eng::Node* page, const char* name) {
        return nodes.find<eng::ui::Widget>(page, name);
    };
    // Hiding the host hides whichever page is up, and isAllSecondClose looks at the host alone.
    // dialogResult stays as it was, so closing is not an answer.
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
    panels::bindPriceButton(dialogs.cooldown.use, dialogs.priceText, [this] { dialogResult = 1; });
}

void MyMainMenu::bindHud() {
    eng::Node* ui = hud.root;
    auto bind = [this, ui](const std::string& name, std::function<void()> action) {
        kt::bindButton(nodes.find<eng::ui::Widget>(ui, name), std::move(action));
    };
    bind("Button_5", [this] { optionMenu->show(); });
    bind("Button_5_0", [this] { customerServiceMenu->show(); });
    bind("Button_5_1", [this] { showCard(1); });
    bind("Button_5_2", [this] { showCard(0); });
    bind("Button_5_4", [this] { dailyMenu->show(); });
    // Button_5_5 gets no action: it is hidden and Button_5_4 moves into its place.
    eng::Node* spare = kt::findChild(ui, "Button_5_5");
    kt::findChild(ui, "Button_5_4")->setPosition(spare->getPosition());
    spare->setVisible(false);
    bind("Button_5_6", [this] { onlineMenu->show(); });
    bind("Button_5_7", [this] {
        // Stage indexes 0 to 2 get the message that the gift is locked; from 3 on the panel opens.
        if (SaveData::_stageIndex < 3) {
            showMessage(MyMessage::LOGIN_GIFT_LOCKED);
        } else {
            loginGiftMenu->show();
        }
    });
    bind("Button_1", [this] { bossRequest = 0; });
    bind("Button_2", [this] { bossRequest = 1; });
    bind("Button_3", [this] {
        dialogs.show(dialogHost, INFO_PAGE);
        dialogs.informationList->jumpToTop();
    });
    bind("Button_4", [this] { nicknameMenu->show(); });
    for (int n = 0; n < rules::ACTIVE_SKILL_COUNT; ++n) {
        // Skills and items share one field, so of two presses before it is read the later wins.
        // Items are shifted by ITEM_REQUEST_BASE, which has to be at least the number of skills to
        // keep the two ranges apart.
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
            // isTouching pairs each end with a beginning: a second BEGAN before the end keeps the
            // current point, and an end that arrives after reinit has cleared the flag makes no
            // tap. A cancelled touch counts as a tap like a finished one. isTapEnded is not
            // cleared here, so whoever reads the tap has to do that.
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

    // Old actions go first, so that a second reinit does not leave two runs of the timeline on the
    // hero.
    heroNode->stopAllActions();
    heroTimeline.runOn(heroNode);
    heroTimeline.gotoFrameAndPause(0);

    isTouching = isTapEnded = false;
    lastStage = lastWave = -1;
    lastGold = -1.0;

    // A press left over from before would otherwise be carried out on the first frame.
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
    // A message asked for earlier through showMessage would otherwise still be waiting after its
    // panel was closed.
    _messageType = NO_REQUEST;
    loginGiftMenu->close();
    dailyMenu->close();
    onlineMenu->close();
    cardMenu->close();
    customerServiceMenu->close(true);

    chestNode->setVisible(false);

    // createEffects made these three timelines without a target. Each is attached here, after
    // stopAllActions has removed the run of an earlier reinit.
    const std::pair<eng::Node*, kt::LayoutAnimation*> effects[] = {
        {boomNode, &boomTimeline}, {berserkNode, &berserkTimeline}, {atkUpNode, &atkUpTimeline}};
    for (auto [node, timeline] : effects) {
        node->setVisible(false);
        node->stopAllActions();
        timeline->runOn(node);
    }

    dialogHost->setVisible(false);

    setNickname = false;
    loadNickname = true;

    // randomInteger includes its upper bound, hence the - 1: with 100 names the index runs from 0
    // to 99. The guest name is replaced in the save data itself, and _save is raised with it.
    if (SaveData::_nickname == kGuestName) {
        SaveData::_nickname =
            rank::RANK_NAME_NORMAL[mainscreen::randomInteger(rank::RANK_NAME_COUNT - 1)];
        SaveData::_save = true;
    }

    helpStep = NO_REQUEST;
    rushAll();
    // Comes last, so that no frame update meets half-reset state.
    scheduleUpdate();
}

// True when no panel, dialog, chest, help or hero entrance is up. The tests differ by kind: panels
// answer isShowing, plain nodes count while visible, and the help node and heroNameNode count as
// long as they exist.
bool MyMainMenu::isAllSecondClose() {
    for (auto& panel : panels) {
        if (panel->isShowing()) return false;
    }
    if (dialogHost->isVisible()) return false;
    if (optionMenu->isShowing() || nicknameMenu->isShowing() || getRewardMenu->isShowing()) {
        return false;
    }
    if (chestNode->isVisible()) return false;
    for (MyMainSecondMenu* panel : {loginGiftMenu.get(), dailyMenu.get(), onlineMenu.get(),
                                    static_cast<MyMainSecondMenu*>(cardMenu.get()),
                                    static_cast<MyMainSecondMenu*>(customerServiceMenu.get()),
                                    static_cast<MyMainSecondMenu*>(messageMenu.get())}) {
        if (panel->isShowing()) return false;
    }
    if (getChildByName("help")) return false;
    if (appearedEffect->isVisible()) return false;
    return heroNameNode == nullptr;
}

void MyMainMenu::showMessage(int type) {
    // Holds one type, so a second call before it is read replaces the first. It needs no screen,
    // though reinit discards whatever is waiting.
    _messageType = type;
}

// MyLvUp::buy calls this after a hire. Without a screen nothing happens, not even to
// showHeroAppearedIndex. The effect plays once, and while it is visible isAllSecondClose returns
// false.
void MyMainMenu::showAppearedAnimation(int heroIndex) {
    if (!instance) return;
    instance->appearedEffect->setVisible(true);
    instance->appearedTimeline.play("animation0", false);
    showHeroAppearedIndex = heroIndex;
}

// Covers static state, which outlives a screen object and is not renewed by creating another;
// instance and the open screen's own fields stay as they are.
void MyMainMenu::resetForNewRun() {
    showHeroAppearedIndex = 0;
    _messageType = 0;
    loadNickname = false;
    setNickname = false;
    tapHelpTimer = -1.0f;
    bossTapCount = 0;
}
