#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/layout/timeline.h"
#include "engine/sprite.h"
#include "node_look.h"
#include "ui_fixture.h"

namespace {

namespace layout = eng::layout;

// A timeline may set its tracks in any order it likes as long as nobody can tell: the nodes must
// end every frame as if each track, in the order of the file, had set its sample on its node.
// interleaved.csb mixes every property in the file's order, with two position tracks on "pic"
// (the later one must win), two visibility tracks on "mark" and two opacity tracks on the root.
using TimelineOrder = UiTest;

uint8_t toByte(float value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// Every track of the file, in its order, sampled afresh and set on the node it names.
void setInFileOrder(eng::Node* root, const layout::LayoutFile& file, int frame) {
    for (const layout::Track& track : file.timeline.tracks) {
        eng::Node* node = layout::findNode(root, track.nodePath);
        const layout::TrackSample s = layout::sampleTrack(track, frame);
        const float* v = s.values;
        switch (track.property) {
            case layout::Property::Position:
                node->setPosition(v[0], v[1]);
                break;
            case layout::Property::Scale:
                node->setScale(v[0], v[1]);
                break;
            case layout::Property::Rotation:
                node->setRotation(v[0]);
                break;
            case layout::Property::Opacity:
                node->setOpacity(toByte(v[0]));
                break;
            case layout::Property::Color:
                node->setColor(eng::Color3B(toByte(v[0]), toByte(v[1]), toByte(v[2])));
                break;
            case layout::Property::Visible:
                node->setVisible(v[0] > 0.5f);
                break;
            case layout::Property::Image:
                static_cast<eng::Sprite*>(node)->setSpriteFrame(s.image->name);
                break;
        }
    }
}

// The look, with the numbers compared bit for bit.
struct Bits {
    NodeLook look;
    uint32_t x, y, sx, sy, r;
    bool operator==(const Bits&) const = default;
};
std::vector<Bits> bitsOf(const eng::Node* root) {
    std::vector<NodeLook> looks;
    addLooks(root, looks);
    std::vector<Bits> bits;
    for (const NodeLook& l : looks) {
        bits.push_back({l, std::bit_cast<uint32_t>(l.position.x),
                        std::bit_cast<uint32_t>(l.position.y), std::bit_cast<uint32_t>(l.scale.x),
                        std::bit_cast<uint32_t>(l.scale.y), std::bit_cast<uint32_t>(l.rotation)});
    }
    return bits;
}

TEST_F(TimelineOrder, NodesEndEachFrameAsIfEveryTrackWereSetInTheOrderOfTheFile) {
    const auto file = layout::loadLayoutFile("interleaved.csb");
    ASSERT_TRUE(file);
    struct Tree {
        eng::Node* root;
        eng::Node* pic;
        eng::Node* mark;
        eng::Node* dot;
    };
    using Script = std::function<void(const Tree&, eng::Timeline&, int frame)>;
    const struct {
        const char* name;
        Script script;  // run before each frame
    } cases[] = {
        {"played through once", [](const Tree&, eng::Timeline&, int) {}},
        {"game code sets every bound property but the pictures between frames",
         [](const Tree& t, eng::Timeline& timeline, int f) {
             if (f == 0) timeline.play("all", true);  // a stopped timeline sets nothing
             if (f % 2 == 0) return;
             t.pic->setPosition(-9, 9);
             t.pic->setRotation(33);
             t.mark->setVisible(f % 4 == 1);
             t.dot->setScale(7, 0.25f);
             t.root->setOpacity(1);
             t.root->setColor(eng::Color3B(9, 9, 9));
         }},
        {"gotos back and forth, looping",
         [](const Tree&, eng::Timeline& timeline, int f) {
             if (f == 0) timeline.play("all", true);
             if (f == 8) timeline.gotoFrameAndPause(35);
             if (f == 10) timeline.gotoFrameAndPlay(2, true);
             if (f == 30) timeline.gotoFrameAndPause(13);
             if (f == 31) timeline.play("all", true);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Node* root = layout::createNode("interleaved.csb");
        const Tree tree{root, layout::findNode(root, "pic"), layout::findNode(root, "mark"),
                        layout::findNode(root, "mark/dot")};
        eng::Timeline* timeline = layout::createTimeline("interleaved.csb");
        const eng::RefPtr<eng::Timeline> keep(timeline);
        scene->addChild(root);
        root->runAction(timeline);
        timeline->play("all", false);
        for (int frame = 0; frame < 60; ++frame) {
            c.script(tree, *timeline, frame);
            app.step();
            eng::Node* expected = layout::createNode("interleaved.csb");
            setInFileOrder(expected, *file, timeline->getCurrentFrame());
            ASSERT_TRUE(bitsOf(root) == bitsOf(expected))
                << "at frame " << timeline->getCurrentFrame() << " after " << frame + 1
                << " frames";
        }
        root->removeFromParent();
    }
}

}  // namespace
