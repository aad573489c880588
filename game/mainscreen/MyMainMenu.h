#pragma once
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/ref.h"
#include "engine/ui/forward.h"
#include "mainscreen/MainScreenDialogs.h"
#include "mainscreen/MainScreenHud.h"
#include "rules/GameCounts.h"
#include "rules/GlobalVariable.h"
#include "rules/SkillTable.h"
#include "toolkit/ArrivalList.h"
#include "toolkit/KtScene.h"
#include "toolkit/LayoutAnimation.h"
#include "toolkit/LayoutPool.h"
#include "toolkit/NodeFinder.h"

class MyGame;
class MyGold;
class MySummon;
class MyMainSecondMenu;
class MyMessage;
class MyGetReward;
class MyCustomerService;
class MyCard;

// The scene the game is played in: it embeds the battle, hosts every panel, turns taps into
// hits and runs the interface's frame loop (skills, scrolls, offline earnings, the boss chest,
// the tutorial) and the HUD. There is one per run, built while loading and re-entered through
// reinit().
//
// Buttons and panels never act on the battle or on other panels directly: they write a request
// slot or a static flag, which the next frame serves and sets back to -1 (or false).
class MyMainMenu : public kt::KtScene {
public:
    static constexpr const char* LAYOUT_FILE = "Scene_main.csb";
    static constexpr const char* NUMBER_FILE = "Obj_Node_eff/Node_num.csb";  // damage numbers
    static constexpr int BIG_PANEL_COUNT = 6;
    static constexpr int ITEM_COUNT = rules::ITEM_COUNT;
    static constexpr int SUMMON_COUNT = 3;
    static constexpr int ITEM_REQUEST_BASE = 16;  // skillItemRequest 16 + i asks for item i
    static constexpr float EFFECT_SECONDS = 30;   // how long a skill or a scroll runs
    static constexpr int NO_REQUEST = -1;

    // Menu order: menuRequest N toggles panel N.
    static constexpr std::array<const char*, BIG_PANEL_COUNT> panelNodeNames = {
        "Ui_lv_up", "Ui_gem", "Ui_mission", "Ui_success", "Ui_rank", "Ui_shop"};
    // Display names of the main hero and heroes 1..8 (the banners of the content say the same).
    static constexpr std::array<const char*, rules::HERO_COUNT> heroNames = {
        "剑士", "炎法师", "弓箭手", "游侠", "女巫", "武僧", "枪手", "舞姬", "骑士"};

    // Returns null (and logs what is missing) when the main layout cannot be built.
    static MyMainMenu* create();
    ~MyMainMenu() override;
    bool init() override;

    void reinit(int menuType, std::function<void()> callback) override;
    void update(float dt) override;
    // The player sees the bare battle: no panel, dialog, chest, help overlay or hero banner.
    bool isAllSecondClose();

    static void showMessage(int type);
    static void showAppearedAnimation(int heroIndex);

    void rushAll();
    void useSkill(int i);
    void showSkill(int i);
    void showSkillCooldown(int i);
    void useItem(int i);
    void showItem(int i);

    // The statics back to their first values, as in a fresh process (the screen's own pointer
    // `instance` goes with the screen).
    static void resetForNewRun();

    eng::Node* heroNode = nullptr;
    kt::LayoutAnimation heroTimeline;
    MyGame* game = nullptr;
    // On their way to the counter, in the order they were sent: the order they arrive in.
    kt::ArrivalList<eng::RefPtr<MyGold>> golds;
    bool isTouching = false;
    bool isTapEnded = false;
    eng::Vec2 touchPoint;
    int lastStage = -1;
    int lastWave = -1;
    double lastGold = -1.0;
    std::array<int, rules::HERO_COUNT - 1> lastHeroLv{};
    int bossRequest = NO_REQUEST;
    int skillItemRequest = NO_REQUEST;
    int menuRequest = NO_REQUEST;
    int cardRequest = NO_REQUEST;
    int dialogKind = NO_REQUEST;  // 0 the skill dialog is (or was last) up, 1 the item dialog
    int dialogIndex = NO_REQUEST;
    int dialogResult = NO_REQUEST;
    float autoHitTimer = 0;
    float rapidHitTime = -1;
    int rapidHitCount = 0;
    float summonTime = -1;
    float critTime = -1;
    float touchDpsTime = -1;
    float attackSpeedTime = -1;
    float clickGoldTime = -1;
    float goldItemTime = -1;
    float heroDpsItemTime = -1;
    float touchItemTime = -1;
    std::array<std::unique_ptr<MyMainSecondMenu>, BIG_PANEL_COUNT> panels;
    eng::Node* dialogHost = nullptr;
    std::unique_ptr<MyMainSecondMenu> optionMenu;
    std::unique_ptr<MyMainSecondMenu> nicknameMenu;
    std::unique_ptr<MyMainSecondMenu> loginGiftMenu;
    std::unique_ptr<MyMainSecondMenu> dailyMenu;
    std::unique_ptr<MyMainSecondMenu> onlineMenu;
    std::unique_ptr<MyCard> cardMenu;
    std::unique_ptr<MyMessage> messageMenu;
    std::unique_ptr<MyCustomerService> customerServiceMenu;
    std::unique_ptr<MyGetReward> getRewardMenu;
    eng::Node* chestNode = nullptr;
    kt::LayoutAnimation chestTimeline;
    float chestTimer = 0;
    eng::Node* boomNode = nullptr;
    kt::LayoutAnimation boomTimeline;
    eng::Node* berserkNode = nullptr;
    kt::LayoutAnimation berserkTimeline;
    eng::Node* atkUpNode = nullptr;
    kt::LayoutAnimation atkUpTimeline;
    std::array<eng::Node*, rules::HERO_COUNT - 1> speedUpNodes{};
    std::array<kt::LayoutAnimation, rules::HERO_COUNT - 1> speedUpTimelines;
    eng::Node* appearedEffect = nullptr;
    kt::LayoutAnimation appearedTimeline;
    eng::Node* heroNameNode = nullptr;
    kt::LayoutAnimation heroNameTimeline;
    eng::Node* bossButtonEffect = nullptr;
    kt::LayoutAnimation bossButtonTimeline;
    std::array<std::unique_ptr<MySummon>, SUMMON_COUNT> summons;
    std::vector<eng::RefPtr<eng::Node>> damageNodes;
    std::vector<kt::LayoutAnimation> damageTimelines;
    int helpStep = NO_REQUEST;

    static MyMainMenu* instance;
    static int showHeroAppearedIndex;
    static int _messageType;
    static bool loadNickname;
    static bool setNickname;

private:
    friend struct MainScreenHud;  // draws from the screen's state

    kt::NodeFinder nodes{std::string("main screen: \"") + LAYOUT_FILE + "\"",
                         kt::NodeFinder::Report::AllTogether};

    using DialogPage = MainScreenDialogs::Page;
    using enum MainScreenDialogs::Page;

    // Creation
    bool findNodes(eng::Node* layoutRoot);
    void createPanels(eng::Node* layoutRoot);
    void createEffects();
    void bindDialogs();
    void bindHud();
    void showCard(int kind);

    // Frame update, in the order of its steps
    void showHeroNameBanner();
    void payOfflineEarnings();
    void showDamageNumbers();
    void runChest();
    void runNickname(float dt);
    void runRewardPopup(float dt);
    void runBigPanels(float dt);
    void serveMenuRequest();
    void runFlyingCoins(float dt);
    void takeNewCoins();
    void serveTap();
    void playAttack();
    void runSkillTimers(float dt);
    void serveDialogResult();
    void serveSkillItemRequest();
    void runCooldownDialog();

    // Tutorial
    void runTutorialRules();
    void dispatchTutorial();
    void completeHelpStep(int step);

    // Skills and items
    bool isSkillUnlocked(int i) const;
    static bool isSkillUnlockedAt(int i, int mainHeroLevel) {
        return mainHeroLevel >= rules::SKILL_UNLOCK_LEVELS[i];
    }
    bool isSkillCoolingDown(int i) const;
    bool isAnySkillCoolingDown() const;
    float* skillRunningTime(int i);
    float* itemRunningTime(int i);
    bool canUseItemNow(int i);
    void startSpeedUpEffects();

    eng::Node* layoutRoot = nullptr;
    MainScreenHud hud;
    MainScreenDialogs dialogs;

    // Damage numbers that have played, taken again for the next hits: one pool for the normal
    // and one for the critical numbers, so each only ever shows its own label.
    std::array<kt::LayoutPool, 2> numberPools{kt::LayoutPool(NUMBER_FILE),
                                              kt::LayoutPool(NUMBER_FILE)};
    std::vector<GlobalVariable::damageData> damageRecords;  // this frame's, storage kept

    // Per run, not per screen: the tap hint's repeat timer and the hits counted on a boss stage.
    static float tapHelpTimer;
    static int bossTapCount;
};
