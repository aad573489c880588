// The effects whose pictures fade in and out: a picture at opacity 0 changes no pixel, so on
// those frames it is hidden and costs no draw, and on every other frame it is shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/director.h"
#include "engine/layout/layout_loader.h"
#include "engine/layout/timeline.h"
#include "headless/headless_app.h"
#include "scenes/PreloadLists.h"
#include "toolkit/findChild.h"

namespace {

const char* const kFadingEffects[] = {
    "Obj_Node_eff/Node_shuaguai.csb",  "Obj_Node_eff/Node_die.csb",
    "Obj_Node_eff/Node_gold.csb",      "Obj_Node_eff/Node_baoxiang.csb",
    "Obj_Node_eff/Node_boooom.csb",    "Obj_Node_eff/Node_kuangbao.csb",
    "Obj_Node_eff/Node_atkup.csb",     "Obj_Node_eff/Node_sanbeisu.csb",
    "Obj_Node_eff/Node_sv_eff_99.csb",
};

// An effect's tree with its timeline run on it, sent from frame to frame by the tests.
struct Effect {
    eng::RefPtr<eng::Node> root;
    eng::RefPtr<eng::Timeline> timeline;
};

class FadingContent : public ::testing::Test {
protected:
    FadingContent() {
        for (const std::string& sheet : preload::sheets())
            app.director().getSpriteFrameCache().addSpriteFramesWithFile(sheet);
    }

    static Effect play(const char* file) {
        Effect effect{eng::layout::createNode(file), eng::layout::createTimeline(file)};
        if (effect.root && effect.timeline) effect.root->runAction(effect.timeline.get());
        return effect;
    }

    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
};

TEST_F(FadingContent, EveryFadingPictureIsShownExactlyOnTheFramesItIsNotTransparent) {
    for (const char* effect : kFadingEffects) {
        SCOPED_TRACE(effect);
        const auto file = eng::layout::loadLayoutFile(effect);
        ASSERT_TRUE(file);
        std::set<std::string> fading;
        for (const auto& track : file->timeline.tracks)
            if (track.property == eng::layout::Property::Opacity) {
                fading.insert(track.nodePath.substr(track.nodePath.rfind('/') + 1));
            }
        ASSERT_FALSE(fading.empty());

        const auto [root, timeline] = play(effect);
        ASSERT_TRUE(root && timeline);
        int hiddenFrames = 0;
        for (int frame = 0; frame <= timeline->getDuration(); ++frame) {
            timeline->gotoFrameAndPause(frame);
            for (const std::string& name : fading) {
                const eng::Node* picture = kt::findChild(root.get(), name);
                ASSERT_TRUE(picture) << name;
                ASSERT_TRUE(picture->getChildren().empty()) << name << ": hiding would hide more";
                EXPECT_EQ(picture->isVisible(), picture->getOpacity() > 0)
                    << name << " at frame " << frame << ", opacity " << int(picture->getOpacity());
                hiddenFrames += !picture->isVisible();
            }
        }
        EXPECT_GT(hiddenFrames, 0);
    }
}

// The monsters' appear and death effects are parked between waves with nothing of them shown:
// the whole group is hidden then, so the walk passes over it, and shown on every frame where one
// of its pictures is.
TEST_F(FadingContent, AParkedEffectIsHiddenWholeExactlyOnTheFramesNoneOfItsPicturesShows) {
    for (const char* effect : {"Obj_Node_eff/Node_shuaguai.csb", "Obj_Node_eff/Node_die.csb"}) {
        SCOPED_TRACE(effect);
        const auto [root, timeline] = play(effect);
        ASSERT_TRUE(root && timeline);
        int shownFrames = 0;
        for (int frame = 0; frame <= timeline->getDuration(); ++frame) {
            timeline->gotoFrameAndPause(frame);
            const auto& pictures = root->getChildren();
            const bool anyShown = std::any_of(pictures.begin(), pictures.end(),
                                              [](const eng::Node* p) { return p->isVisible(); });
            EXPECT_EQ(root->isVisible(), anyShown) << "at frame " << frame;
            shownFrames += root->isVisible();
        }
        EXPECT_GT(shownFrames, 0);
        timeline->gotoFrameAndPause(40);  // where the monster parks it
        EXPECT_FALSE(root->isVisible());
    }
}

}  // namespace
