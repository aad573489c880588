// A long fight on the main screen: damage numbers, coins and attack effects are made again and
// again from the ones that have played, and each one shown is what a new one would be.
#include <set>
#include <string>
#include <vector>

#include "battle/MyGame.h"
#include "battle/MyGold.h"
#include "battle/MyMonster.h"
#include "engine/layout/timeline.h"
#include "engine/ui/text_bmfont.h"
#include "mainscreen/MainScreenFixture.h"
#include "rules/GlobalVariable.h"
#include "save/SaveData.h"
#include "support/nodes.h"
#include "toolkit/LayoutAnimation.h"
#include "toolkit/findChild.h"

namespace {

constexpr const char* kNumberFile = "Obj_Node_eff/Node_num.csb";

// A number built new from its layout, played up to the frame the shown one is at, with the
// shown one's text and place: what the shown number must look like.
std::string freshNumberLike(eng::Node* shown, const kt::LayoutAnimation& shownTimeline) {
    eng::RefPtr<eng::Node> fresh = kt::loadLayoutNode(kNumberFile);
    kt::LayoutAnimation timeline(kNumberFile, fresh.get());
    timeline.get()->setTag(10);
    const bool crit = shownTimeline.get()->getStartFrame() > 0;
    const char* label = crit ? "BitmapFontLabel_4" : "BitmapFontLabel_1";
    dynamic_cast<eng::ui::TextBMFont*>(kt::findChild(fresh.get(), label))
        ->setString(textOf(shown, label));
    timeline.play(crit ? "animation1" : "animation0", false);
    timeline.gotoFrameAndPause(shownTimeline.getCurrentFrame());
    fresh->setPosition(shown->getPosition());
    eng::Node* parent = shown->getParent();
    parent->addChild(fresh.get(), 1);
    std::string description = describeTree(fresh.get());
    parent->removeChild(fresh.get());
    return description;
}

// Counts the lives of objects seen over frames: one more each time an object shows up that was
// not there the frame before.
class Lives {
public:
    template <class Items>
    void see(const Items& items) {
        std::set<const void*> now;
        for (const auto& item : items) {
            const void* object = &*item;
            now.insert(object);
            objects_.insert(object);
            if (!before_.count(object)) ++lives_;
        }
        before_ = std::move(now);
    }
    int lives() const { return lives_; }
    int objects() const { return static_cast<int>(objects_.size()); }

private:
    std::set<const void*> before_, objects_;
    int lives_ = 0;
};

class PooledNumbersTest : public PlayedGameTest {};

TEST_F(PooledNumbersTest, ALongFightShowsReusedNumbersCoinsAndEffectsAsNewOnes) {
    SaveData::_heroLv_00 = 40;  // kills often: coins keep coming
    enterMainScreen();
    frames(1);
    Lives numbers, coins, effects;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        if (frame % 7 == 0) {
            // Numbers of every length, normal and critical, as the hits of a long run make them.
            GlobalVariable::setTouchDamageShow(frame * 997.0, {300, 600}, frame % 3 == 0);
        }
        if (frame % 20 == 0) tapField({360, 600});
        frames(1);
        const auto& shown = screen().damageNodes;
        numbers.see(shown);
        coins.see(screen().golds);
        std::vector<eng::Node*> attacks;
        for (eng::Node* child : screen().heroNode->getChildren())
            if (child->getName() == "effect") attacks.push_back(child);
        effects.see(attacks);
        if (frame % 60 != 59) continue;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE("frame " + std::to_string(frame) + ", number " + std::to_string(i));
            ASSERT_EQ(describeTree(shown[i].get()),
                      freshNumberLike(shown[i].get(), screen().damageTimelines[i]));
        }
    }
    // Far fewer objects than lives: the spent ones came back.
    for (const Lives* kind : {&numbers, &coins, &effects}) {
        EXPECT_GT(kind->objects(), 0);
        EXPECT_GT(kind->lives(), 3 * kind->objects());
    }
}

}  // namespace
