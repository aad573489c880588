#include "battle/BattleFixture.h"
#include "app/ProcessRules.h"

#include <filesystem>

#include "engine/autorelease_pool.h"
#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/random.h"
#include "host/bridge.h"
#include "host/desktop_host.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "save/SaveRecord.h"
#include "sound/sound.h"

bool MainScreenStandIn::init() {
    if (!eng::Scene::init()) return false;
    scheduleUpdate();
    return true;
}

// The main screen's coin steps: fly the taken coins, drop the counted ones, take new ones.
void MainScreenStandIn::update(float dt) {
    // Goes from the back, so erasing a coin shifts just those that have already run this frame.
    for (auto it = flyingGolds.end(); it != flyingGolds.begin();) {
        --it;
        (*it)->run(dt);
        if ((*it)->state.state == MyGold::COUNTED) {
            // The value is read first because the erase may drop the last reference to the coin.
            countedValues.push_back((*it)->value);
            removeChild(it->get(), true);
            it = flyingGolds.erase(it);
        }
    }
    if (!game) return;
    while (MyGold* coin = game->getGold()) {
        flyingGolds.emplace_back(coin);
        addChild(coin, 5, "flyGold");
    }
    for (const auto& summon : summons) summon->run(dt, game);
}

BattleTest::BattleTest() {
    kt::resetToFreshProcess();
    GlobalVariable::init();  // also seeds the 48-bit generator from the clock
    // Fixed seed, so the engine's draws repeat from run to run; the 48-bit generator stays
    // clock-seeded, and a test that relies on it calls srand48 itself.
    eng::seedRandom(20240601);
    SaveData::_save = false;
    sound::initSound();

    // Every sheet, as the loading screen preloads them.
    const std::filesystem::path root(SOLVARN_ASSETS_DIR);
    std::vector<std::string> sheets;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() == ".plist")
            sheets.push_back(std::filesystem::relative(entry.path(), root).string());
    }
    // Directory iteration has no set order; sorting fixes the order in which the sheets load.
    std::sort(sheets.begin(), sheets.end());
    for (const auto& sheet : sheets)
        app.director().getSpriteFrameCache().addSpriteFramesWithFile(sheet);

    screen = MainScreenStandIn::create();
    app.director().runWithScene(screen.get());
    MyGame::setHelpStep = [this](int step) { screen->helpSteps.push_back(step); };
    frames(1);
}

BattleTest::~BattleTest() {
    // The callback holds this, so it goes first; the pool is drained while app, a member, still
    // exists.
    MyGame::setHelpStep = nullptr;
    game = nullptr;
    screen = nullptr;
    eng::AutoreleasePool::current().drain();
}

MyGame* BattleTest::startBattle() {
    game = MyGame::create();
    screen->addChild(game.get(), 0, "game");
    screen->game = game.get();
    return game.get();
}

void BattleTest::placeHeroes(const std::vector<eng::Vec2>& positions) {
    eng::Node* root = eng::Node::create();
    for (std::size_t i = 0; i < MyHero::COUNT; ++i) {
        eng::Node* figure = eng::layout::createNode(MyHero::layoutFile(static_cast<int>(i)));
        figure->setName("sv_0" + std::to_string(i + 1));
        figure->setPosition(i < positions.size() ? positions[i] : eng::Vec2(60, 200));
        root->addChild(figure);
    }
    screen->addChild(root, 1, "ui");
    game->initHeros(root);
}

// The condition is tested before each frame and once after the last; the default limit of 3600
// frames is 60 seconds.
bool BattleTest::runUntil(const std::function<bool()>& condition, int frameLimit) {
    for (int i = 0; i < frameLimit; ++i) {
        if (condition()) return true;
        frames(1);
    }
    return condition();
}

void BattleTest::killWave() {
    for (MyMonster* slot : game->monsters) {
        if (slot->hp > 0) slot->setDamage(slot->hp);
    }
}

// Either index counts as a change: after wave 9 of the last stage the stage stays and just the
// wave goes back to 0.
bool BattleTest::clearWave() {
    const int stage = game->stageIndex;
    const int wave = game->waveIndex;
    killWave();
    return runUntil([&] { return game->stageIndex != stage || game->waveIndex != wave; });
}

void BattleTest::setHeroLevel(int hero, int level) {
    SaveData::heroLv(hero) = level;
    GlobalVariable::reloadHeroLv(hero);
}

int BattleTest::liveSlots() const {
    int count = 0;
    for (const MyMonster* slot : game->monsters) count += slot->hp > 0 ? 1 : 0;
    return count;
}
