// Floating damage numbers: one monster under automatic hits makes a number every 0.2 s at the
// same point, and each must stay readable beside the next.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ref.h"
#include "mainscreen/MainScreenFixture.h"
#include "rules/GlobalVariable.h"
#include "support/nodes.h"
#include "toolkit/findChild.h"

namespace {

constexpr int kAutomaticHitFrames = 12;  // 0.2 s

bool overlapVertically(const eng::Rect& a, const eng::Rect& b) {
    return a.getMinY() < b.getMaxY() && b.getMinY() < a.getMaxY();
}

class DamageNumberTest : public MainScreenTest, public testing::WithParamInterface<bool> {
protected:
    // The label of the newest number that shows our damage.
    eng::Node* newestLabel(const char* name) {
        const std::string text = GlobalVariable::doubleToString(123456);
        for (auto it = screen().damageNodes.rbegin(); it != screen().damageNodes.rend(); ++it) {
            eng::Node* label = kt::findChild(it->get(), name);
            if (label && label->isVisible() && textOf(label) == text) return label;
        }
        return nullptr;
    }
    bool showing(eng::Node* number) {
        const auto& shown = screen().damageNodes;
        return std::any_of(shown.begin(), shown.end(),
                           [number](const auto& held) { return held.get() == number; });
    }
};

TEST_P(DamageNumberTest, TwoNumbersInARowDoNotCoverEachOther) {
    const bool crit = GetParam();
    const char* labelName = crit ? "BitmapFontLabel_4" : "BitmapFontLabel_1";
    finishTutorial();
    enterMainScreen();
    frames(1);

    // The battle's own hits add numbers of their own; ours carry a damage no tap here makes.
    constexpr double kDamage = 123456;
    GlobalVariable::setTouchDamageShow(kDamage, {360, 640}, crit);
    frames(1);
    eng::Node* first = newestLabel(labelName);
    frames(kAutomaticHitFrames - 1);
    GlobalVariable::setTouchDamageShow(kDamage, {360, 640}, crit);
    frames(1);
    eng::Node* second = newestLabel(labelName);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, second);
    // Held here too, so a number the screen lets go is still there to compare with.
    const eng::RefPtr<eng::Node> firstNumber(first->getParent());
    const eng::RefPtr<eng::Node> secondNumber(second->getParent());

    int checked = 0;
    while (showing(firstNumber.get()) && showing(secondNumber.get())) {
        const eng::Rect older = worldRect(first);
        const eng::Rect newer = worldRect(second);
        ASSERT_FALSE(overlapVertically(older, newer))
            << "frame " << checked << ": the older number spans y " << older.getMinY() << ".."
            << older.getMaxY() << ", the newer one " << newer.getMinY() << ".." << newer.getMaxY();
        frames(1);
        ++checked;
    }
    EXPECT_GT(checked, 20) << "both numbers were up for a while";
}

INSTANTIATE_TEST_SUITE_P(NormalAndCritical, DamageNumberTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "Critical" : "Normal";
                         });

}  // namespace
