/*
 * Runs the battle from frame to frame: taps and heroes lower the hit points of ten fixed slots,
 * kills drop coins, and an emptied field leads to the next wave or stage. The slots are never
 * replaced, only armed again by initStage, which reads stageIndex and waveIndex, so these must be
 * set first. Progress lives in SaveData and is copied to the field through range checks; after a
 * lost boss fight the field stays one stage behind it. update fixes the order of a frame, and
 * chestState and isPause hold parts of it back.
 */
#include "battle/MyGame.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/clock.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "sound/sound.h"
#include "toolkit/LogTag.h"
#include "toolkit/findChild.h"

namespace {

// Monster numbers a normal stage picks from, by stage % 25. The rows of boss stages (4, 9, 14,
// 19, 24) are never read.
constexpr std::array<std::array<int, 4>, 25> STAGE_CANDIDATES = {{
    {1, 2, 3, 4},     {5, 6, 7, 8},     {1, 3, 5, 7},     {2, 4, 6, 8},     {},
    {9, 10, 11, 12},  {13, 14, 15, 16}, {9, 11, 13, 15},  {10, 12, 14, 16}, {},
    {17, 18, 19, 20}, {21, 22, 23, 24}, {17, 19, 21, 23}, {18, 20, 22, 24}, {},
    {25, 26, 27, 28}, {29, 30, 18, 24}, {25, 27, 29, 12}, {26, 28, 30, 19}, {},
    {1, 11, 21, 25},  {3, 13, 23, 27},  {5, 15, 25, 29},  {8, 18, 28, 12},  {},
}};

// One boss per boss stage of a 150-stage cycle, by (stage % 150 - 4) / 5.
constexpr std::array<int, 30> BOSSES = {5, 15, 17, 21, 24, 27, 30, 4,  6,  7,  14, 26, 10, 16, 3,
                                        2, 1,  20, 13, 29, 18, 9,  22, 12, 11, 25, 23, 28, 8,  19};

// Bosses of milestone stages, by stage number (stage + 1).
constexpr std::pair<int, int> MILESTONE_BOSSES[] = {
    {5, 25},   {15, 26},   {30, 4},    {50, 15},   {70, 4},    {100, 16}, {150, 30}, {200, 21},
    {250, 27}, {300, 3},   {350, 28},  {400, 20},  {450, 13},  {500, 18}, {600, 19}, {700, 8},
    {800, 5},  {900, 2},   {1000, 17}, {1200, 11}, {1400, 1},  {1600, 5}, {1800, 7}, {2000, 10},
    {2200, 6}, {2400, 12}, {2600, 16}, {2800, 21}, {3000, 22},
};

// Coins lie under the monsters, whose slots take z-orders 2 to 11 once sorted, and projectiles fly
// above both.
constexpr int SLOT_Z = 2;
constexpr int GOLD_Z = 1;
constexpr int BULLET_Z = 100;
constexpr float CRIT_SHAKE_TIME = 0.3f;
constexpr double SETBOOM_FACTOR = 140;

double nowMillis() {
    return static_cast<double>(eng::clock().nowMillis());
}

}  // namespace

std::function<void(int)> MyGame::setHelpStep;

MyGame* MyGame::create() {
    return eng::createObject<MyGame>();
}

// Milestones go first: stage 4 is number 5 and gets monster 25. Stage 9 is number 10, no
// milestone, so (9 - 4) / 5 = 1 picks 15 from the cycle. The formula fits boss stages only.
int MyGame::bossMonster(int stage) {
    for (const auto& [number, monster] : MILESTONE_BOSSES) {
        if (number == stage + 1) return monster;
    }
    return BOSSES[(stage % 150 - 4) / 5];
}

const std::array<int, 4>& MyGame::stageCandidates(int stage) {
    return STAGE_CANDIDATES[stage % 25];
}

bool MyGame::init() {
    if (!KtScene::init()) return false;
    for (MyMonster*& slot : monsters) {
        slot = MyMonster::create();
        addChild(slot, SLOT_Z, "monster");
    }
    // The slots must exist by now and the stage must be taken before initStage, which arms every
    // slot for it.
    takeStoredStage();
    isBossBack = false;
    initStage();
    critShakeTime = -1;
    chestState = -1;
    isPause = false;
    scheduleUpdate();
    return true;
}

void MyGame::initHeros(eng::Node* layoutRoot) {
    for (int i = 0; i < MyHero::COUNT; ++i) {
        eng::Node* figure = kt::findChild(layoutRoot, "sv_0" + std::to_string(i + 1));
        heroes[i] = std::make_unique<MyHero>(i, figure);
    }
}

int MyGame::storedStage() {
    const int stage = std::clamp(SaveData::_stageIndex, 0, LAST_STAGE);
    if (stage != SaveData::_stageIndex) {
        eng::log(eng::LogLevel::Warn, kt::LOG_TAG,
                 "stored stage " + std::to_string(SaveData::_stageIndex) + " is out of range; " +
                     "playing stage " + std::to_string(stage));
        // Writing the value back keeps later reads from meeting the bad one again.
        SaveData::_stageIndex = stage;
        SaveData::_save = true;
    }
    return stage;
}

void MyGame::takeStoredStage() {
    stageIndex = storedStage();
    // The stage is settled first because the wave limit hangs on it: a stored wave 7 is kept on
    // stage 5 but becomes 4 on stage 3.
    const int wave = std::clamp(SaveData::_waveIndex, 0, lastWave(stageIndex));
    if (wave != SaveData::_waveIndex) {
        eng::log(eng::LogLevel::Warn, kt::LOG_TAG,
                 "stored wave " + std::to_string(SaveData::_waveIndex) + " of stage " +
                     std::to_string(stageIndex) + " is out of range; playing wave " +
                     std::to_string(wave));
        SaveData::_waveIndex = wave;
        SaveData::_save = true;
    }
    waveIndex = wave;
}

void MyGame::initStage() {
    GlobalVariable::StageData d;
    GlobalVariable::getStageData(stageIndex, waveIndex, d);
    const bool boss = isBossStage(stageIndex);
    for (int i = 0; i < SLOT_COUNT; ++i) {
        int number;
        if (boss) {
            number = bossMonster(stageIndex);
        } else {
            const float r = eng::random01();
            number = stageCandidates(stageIndex)[static_cast<int>(std::floor(r * 4))];
        }
        // The tables count monsters from 1, kinds count from 0. A slot past the wave's monster
        // count gets 0 hit points, which leaves it dead and hidden.
        monsters[i]->reinit(number - 1, i < d.monsterCount ? d.monsterHp : 0);
        monsters[i]->setScale(boss ? BOSS_SCALE : 1.0f);
    }
    stageGold = d.monsterGold;
    waveTotalHp = d.monsterCount * d.monsterHp;
    if (boss) bossStartTime = nowMillis();
    sound::playBGM(boss ? sound::BGM_BOSS : sound::BGM_NORMAL);
}

// One tap strikes one monster, even where several overlap. A tap on a monster also stops it for a
// moment; one that misses falls to autoTarget's choice through setDamage, which hurts without
// stopping it.
void MyGame::hit(const eng::Vec2& point) {
    const bool crit = static_cast<double>(eng::random01()) <= GlobalVariable::getCritRate();
    double damage = GlobalVariable::getHeroDamage(0);
    if (crit) damage *= GlobalVariable::getCritRatio();

    MyMonster* struck = nullptr;
    for (MyMonster* slot : monsters) {
        if (slot->hit(point, damage)) {
            struck = slot;
            break;
        }
    }
    if (!struck) {
        struck = autoTarget();
        if (!struck) return;  // nothing alive: no counter, sound or number
        struck->setDamage(damage);
    }

    const eng::Vec2 at = struck->getPosition();
    if (GlobalVariable::clickDropGold) {
        // A tap's gold is a tenth of a kill's, or a hundredth against a boss.
        addGold(getDropGoldValue() / (isBossStage(stageIndex) ? 100 : 10), at);
    }
    GlobalVariable::setHitCountOffset(1);
    if (crit) {
        GlobalVariable::setCritCountOffset(1);
        showCritEffect();
    }
    GlobalVariable::setTouchDamageShow(damage, at, crit);
    sound::playSE(sound::SE_HIT);
}

// The first live slot, unless a later one is nearer to the reference point: the first such
// one wins at once.
MyMonster* MyGame::autoTarget() const {
    MyMonster* candidate = nullptr;
    float candidateDistance = 0;
    for (MyMonster* slot : monsters) {
        if (slot->hp <= 0) continue;
        const float distance = slot->getPosition().distance(AUTO_TARGET_POINT);
        if (!candidate) {
            candidate = slot;
            candidateDistance = distance;
        } else if (distance < candidateDistance) {
            // With live slots at distances 300, 400, 250 and 100, the third is returned and the
            // fourth is never looked at.
            return slot;
        }
    }
    return candidate;
}

MyMonster* MyGame::nearestUndoomedMonster(const eng::Vec2& point) const {
    MyMonster* nearest = nullptr;
    float nearestDistance = 0;
    for (MyMonster* slot : monsters) {
        // Both values count: heroes lower the forecast when they aim, while taps lower only hp, so
        // a slot killed by taps can still have a positive forecast.
        if (slot->hpForecast <= 0 || slot->hp <= 0) continue;
        const float distance = slot->getPosition().distanceSquared(point);
        if (!nearest || distance < nearestDistance) {
            nearest = slot;
            nearestDistance = distance;
        }
    }
    return nearest;
}

void MyGame::hitGold(const eng::Vec2& point) {
    for (const auto& coin : golds) coin->hit(point);
}

MyGold* MyGame::getGold() {
    const auto flying = std::find_if(golds.begin(), golds.end(), [](const auto& coin) {
        return coin->state.state == MyGold::FLYING;
    });
    if (flying == golds.end()) return nullptr;
    MyGold* coin = flying->get();
    // Taken before the removals below, which drop the field's own references and could otherwise
    // destroy the coin.
    coin->retain();
    coin->autorelease();  // the caller's reference, once the list lets go
    removeChild(coin, true);
    golds.erase(flying);
    return coin;
}

int MyGame::getMonsterCount() const {
    // A monster still playing its death counts too, so the wave does not end before the animation
    // does.
    return static_cast<int>(std::count_if(monsters.begin(), monsters.end(),
                                          [](const MyMonster* slot) { return slot->isDisplay(); }));
}

// The bonuses multiply: stage gold 100 with heroGold 1, gemGold 0.2, no achievement bonus and the
// item active gives 100 * 1.2 * 1.5 = 180, before the card's 1.3.
double MyGame::getDropGoldValue() const {
    return stageGold * GlobalVariable::heroGold * (1 + GlobalVariable::gemGold) *
           (1 + GlobalVariable::achievementGold) * (GlobalVariable::itemGoldAdding ? 1.5 : 1.0) *
           (SaveData::_isLifelongCardBuy ? 1.3 : 1.0);
}

void MyGame::showCritEffect() {
    // A crit during a shake does not prolong it.
    if (critShakeTime < 0) critShakeTime = CRIT_SHAKE_TIME;
}

void MyGame::setBoom() {
    const double damage = SETBOOM_FACTOR * GlobalVariable::getHeroDps(0);
    for (MyMonster* slot : monsters) {
        if (slot->hp > 0) slot->setDamage(damage);
    }
}

void MyGame::addBullet(MyBullet* b) {
    bullets.emplace_back(b);
    addChild(b, BULLET_Z, "bullet");
}

void MyGame::addGold(double value, const eng::Vec2& position) {
    MyGold* coin = MyGold::create(value, position);
    golds.emplace_back(coin);
    addChild(coin, GOLD_Z, "effect");
}

// Back to the stored stage from its first wave; with isBossBack cleared, wins count as progress
// again.
void MyGame::setBossBattle() {
    isBossBack = false;
    stageIndex = storedStage();
    waveIndex = 0;
    initStage();
}

// With stage 4 stored, the field goes to stage 3, wave 4. While isBossBack is set, nextStage arms
// this same wave again and saves nothing, until setBossBattle is called.
void MyGame::setBossBattleBack() {
    isBossBack = true;
    stageIndex = std::max(storedStage() - 1, 0);
    waveIndex = lastWave(stageIndex);
    initStage();
}

void MyGame::update(float dt) {
    if (isPause) {
        // The start moves along with the clock, in milliseconds, so the time left stays the same.
        bossStartTime += dt * 1000;  // the boss timer stands still
        stopCritShake();             // a pause must not freeze the picture off its place
        return;
    }
    runCritShake(dt);
    // Coins and projectiles run before the chest check, so they keep moving while the chest is
    // pending.
    for (const auto& coin : golds) coin->run(dt);
    runBullets(dt);
    if (chestState == 0) return;  // everything waits for the chest

    if (bossTimedOut()) {
        setBossBattleBack();
        if (setHelpStep) setHelpStep(LOST_BOSS_HELP_STEP);
        return;
    }
    // Heroes run after the projectiles, so a new shot first moves on the next frame.
    for (const auto& hero : heroes) {
        if (hero) hero->run(dt, this);
    }
    for (MyMonster* slot : monsters) {
        // addGold on the slot answers true once for each kill. It is asked before nextStage, since
        // arming a slot again clears its pending coin.
        if (slot->addGold()) addGold(getDropGoldValue(), slot->getPosition());
        slot->run(dt);
    }
    sortSlotsByHeight();
    nextStage();
}

void MyGame::runCritShake(float dt) {
    if (critShakeTime < 0) return;
    critShakeTime -= dt;
    const double left = critShakeTime;
    // In steps of 0.06 the time left runs 0.24, 0.18, 0.12, 0.06: the picture goes to one side,
    // twice to the other, then back to the first, and home once the time falls below 0.
    if (critShakeTime < 0) {
        placeRunningScene({0, 0});
    } else if (left > 0.2 || left <= 0.1) {
        placeRunningScene({5, -5});
    } else {
        placeRunningScene({-5, 5});
    }
}

void MyGame::stopCritShake() {
    if (critShakeTime < 0) return;
    critShakeTime = -1;
    placeRunningScene({0, 0});
}

void MyGame::placeRunningScene(eng::Vec2 position) {
    eng::Director* director = eng::Director::current();
    eng::Scene* scene = director ? director->getRunningScene() : nullptr;
    if (scene) scene->setPosition(position);
}

void MyGame::runBullets(float dt) {
    // Walking from the back, erase returns the place after the gap and the next decrement steps to
    // the projectile before it, so none is skipped or run twice.
    for (auto it = bullets.end(); it != bullets.begin();) {
        --it;
        MyBullet* bullet = it->get();
        bullet->run(dt);
        if (!bullet->isLive) {
            removeChild(bullet, true);
            it = bullets.erase(it);
        }
    }
}

bool MyGame::bossTimedOut() const {
    if (!isBossStage(stageIndex)) return false;
    const auto left = static_cast<float>(BOSS_SECONDS - (nowMillis() - bossStartTime) / 1000);
    return left < 0 && getMonsterCount() > 0;
}

// Higher monsters first, so lower ones get the higher z-orders and are drawn in front.
void MyGame::sortSlotsByHeight() {
    // Mostly they stand in order already, and then the sort would swap nothing (a position
    // that is no number is never in order, and takes the sort).
    bool inOrder = true;
    for (int k = 1; k < SLOT_COUNT && inOrder; ++k) {
        inOrder = monsters[k - 1]->getPositionY() >= monsters[k]->getPositionY();
    }
    if (!inOrder) {
        for (int i = 0; i < SLOT_COUNT; ++i) {
            // Each pass brings the highest remaining monster to i: heights 100, 300, 200 become
            // 200, 300, 100 and then 300, 200, 100. Slots change places in the array, so an index
            // does not name the same monster across frames.
            for (int j = SLOT_COUNT - 1; j > i; --j) {
                if (monsters[j]->getPositionY() > monsters[i]->getPositionY()) {
                    std::swap(monsters[i], monsters[j]);
                }
            }
        }
    }
    for (int k = 0; k < SLOT_COUNT; ++k) monsters[k]->setLocalZOrder(k + SLOT_Z);
}

bool MyGame::nextStage() {
    if (getMonsterCount() > 0) return false;
    for (const auto& coin : golds) coin->hit();
    // A beaten boss takes two visits: the first sets the chest pending and update then stops short
    // of here; once chestState is 1, the second clears it and moves on.
    if (isBossStage(stageIndex) && chestState < 0) {
        chestState = 0;
        GlobalVariable::getChest = true;
        return false;
    }
    if (chestState > 0) chestState = -1;
    if (!isBossBack) {
        if (isBossStage(stageIndex) || waveIndex == lastWave(stageIndex)) {
            // Capped before adding, so LAST_STAGE stays LAST_STAGE and the sum cannot overflow.
            SaveData::_stageIndex = std::min(SaveData::_stageIndex, LAST_STAGE - 1) + 1;
            SaveData::_waveIndex = 0;
        } else {
            SaveData::_waveIndex += 1;
        }
        SaveData::_save = true;
        takeStoredStage();
    }
    initStage();
    return true;
}
