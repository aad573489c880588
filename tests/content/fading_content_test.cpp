// The effects whose pictures fade in and out: a picture at opacity 0 changes no pixel, so on
// those frames it is hidden and costs no draw, and on every other frame it is shown.
#include <gtest/gtest.h>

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

TEST(FadingContent, EveryFadingPictureIsShownExactlyOnTheFramesItIsNotTransparent) {
    eng::headless::HeadlessApp app{{SOLVARN_ASSETS_DIR}};
    for (const std::string& sheet : preload::sheets())
        app.director().getSpriteFrameCache().addSpriteFramesWithFile(sheet);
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

        eng::RefPtr<eng::Node> root = eng::layout::createNode(effect);
        eng::RefPtr<eng::Timeline> timeline = eng::layout::createTimeline(effect);
        ASSERT_TRUE(root && timeline);
        root->runAction(timeline.get());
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

}  // namespace
