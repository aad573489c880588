#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <memory>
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

// Opacity and colour are made from each sample as std::lround makes them (halves away from
// zero), clamped to a byte: tracks through exact halves, both ends of a byte and every quarter
// between, read at each frame (in order, where the apply only interpolates again, and by goto).
using TimelineRounding = UiTest;

TEST_F(TimelineRounding, OpacityAndColourRoundEverySampleAsLroundDoes) {
    const struct {
        int from, to, frames;
    } cases[] = {{0, 1, 2}, {254, 255, 2}, {3, 2, 2}, {0, 255, 1020}, {255, 0, 1020}, {17, 18, 64}};
    for (const auto& c : cases) {
        const std::string from = std::to_string(c.from), to = std::to_string(c.to);
        const std::string last = std::to_string(c.frames);
        const std::string text = R"({"root": {"kind": "Node", "name": "root"},
            "timeline": {"fps": 60, "duration": )" +
                                 last + R"(, "tracks": [
              {"node": "", "property": "opacity", "keys": [{"frame": 0, "value": )" +
                                 from + R"(}, {"frame": )" + last + R"(, "value": )" + to + R"(}]},
              {"node": "", "property": "color", "keys": [{"frame": 0, "value": [)" +
                                 from + ", " + to + R"(, 255]}, {"frame": )" + last +
                                 R"(, "value": [)" + to + ", " + from + R"(, 0]}]}]}})";
        SCOPED_TRACE(from + " to " + to + " over " + last + " frames");
        layout::ParseResult parsed = layout::parseLayout("rounding.csb", text);
        ASSERT_TRUE(parsed.layout) << parsed.error;
        const auto file = std::make_shared<const layout::LayoutFile>(std::move(*parsed.layout));
        const auto& tracks = file->timeline.tracks;
        eng::Node* node = eng::Node::create();
        scene->addChild(node);
        eng::Timeline* timeline = eng::Timeline::create(file);
        node->runAction(timeline);
        for (int pass = 0; pass < 2; ++pass) {
            timeline->gotoFrameAndPlay(0);
            for (int frame = 0; frame <= c.frames; ++frame) {
                if (pass == 1) timeline->gotoFrameAndPause(c.frames - frame);
                const int f = timeline->getCurrentFrame();
                const layout::TrackSample colour = layout::sampleTrack(tracks[1], f);
                ASSERT_EQ(node->getOpacity(), toByte(layout::sampleTrack(tracks[0], f).values[0]))
                    << "at frame " << f;
                ASSERT_TRUE(node->getColor() == eng::Color3B(toByte(colour.values[0]),
                                                             toByte(colour.values[1]),
                                                             toByte(colour.values[2])))
                    << "at frame " << f;
                if (pass == 0) app.step();
            }
        }
        node->removeFromParent();
    }
}

}  // namespace
