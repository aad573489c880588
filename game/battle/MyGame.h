#pragma once
#include <array>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "battle/BattlePools.h"
#include "battle/MyBullet.h"
#include "battle/MyGold.h"
#include "battle/MyHero.h"
#include "battle/MyMonster.h"
#include "engine/geometry.h"
#include "engine/ref.h"
#include "toolkit/KtScene.h"

// The battle: ten monster slots, the hired heroes, the coins on the ground and the projectiles
// in flight, the stage and wave, the boss timer and the chest after a boss. The main screen
// embeds it in its layout (it is never run as a scene of its own) and drives it through the
// operations and public fields below.
class MyGame : public kt::KtScene {
public:
    static constexpr int SLOT_COUNT = 10;
    static constexpr float BOSS_SECONDS = 30;
    static constexpr float BOSS_SCALE = 1.6666666f;
    static constexpr int LOST_BOSS_HELP_STEP = 16;
    static constexpr eng::Vec2 AUTO_TARGET_POINT{360, 340};
    // Stages beyond this are played as this one; stage + 1 never overflows.
    static constexpr int LAST_STAGE = std::numeric_limits<int>::max() - 1;

    // Opens a help step of the main screen; it sets this hook, the battle calls it with
    // LOST_BOSS_HELP_STEP when a boss fight runs out of time.
    static std::function<void(int helpStep)> setHelpStep;

    static MyGame* create();
    bool init() override;

    // Hands the battle the hero figures "sv_01".."sv_08" of the main layout.
    void initHeros(eng::Node* layoutRoot);
    void update(float dt) override;
    // A tap at point, or at (0, 0) for the automatic and skill hits.
    void hit(const eng::Vec2& point);
    void hitGold(const eng::Vec2& point);
    // The next coin flying to the counter, taken off the field (autoreleased), or null.
    MyGold* getGold();
    int getMonsterCount() const;
    double getDropGoldValue() const;
    void showCritEffect();
    void setBoom();
    void addBullet(MyBullet* b);
    void setBossBattle();
    void setBossBattleBack();
    void initStage();
    bool nextStage();

    // The live slot nearest to point whose projectiles in flight do not already doom it;
    // null when every slot is dead or doomed.
    MyMonster* nearestUndoomedMonster(const eng::Vec2& point) const;

    static bool isBossStage(int stage) { return stage % 5 == 4; }
    static int lastWave(int stage) { return stage > 4 ? 9 : 4; }
    // The monster number (1..30) of a boss stage.
    static int bossMonster(int stage);
    // The candidates (monster numbers) of a normal stage.
    static const std::array<int, 4>& stageCandidates(int stage);

    std::array<MyMonster*, SLOT_COUNT> monsters{};
    std::array<std::unique_ptr<MyHero>, MyHero::COUNT> heroes;
    std::vector<eng::RefPtr<MyGold>> golds;
    std::vector<eng::RefPtr<MyBullet>> bullets;
    int stageIndex = 0;
    int waveIndex = 0;
    bool isBossBack = false;
    double bossStartTime = 0;  // wall-clock milliseconds
    double stageGold = 0;
    double waveTotalHp = 0;
    float critShakeTime = -1;
    int chestState = -1;  // -1 none, 0 boss beaten and chest pending, 1 chest collected
    bool isPause = false;

private:
    BattlePools pools;  // what the coin, projectile and effect factories hand out again

    void addGold(double value, const eng::Vec2& position);
    MyMonster* autoTarget() const;
    void runCritShake(float dt);
    void stopCritShake();
    static void placeRunningScene(eng::Vec2 position);
    void runBullets(float dt);
    bool bossTimedOut() const;
    void sortSlotsByHeight();
    // The stored stage, brought into range when a damaged save left it outside.
    static int storedStage();
    // The stored stage and wave, brought into range, become the field's.
    void takeStoredStage();
};
