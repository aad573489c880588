/*
 * Feeds JSON text straight to parseLayout, without an app or files on disk, and checks the result,
 * which holds either a layout or an error text. The first tests read valid layouts: node fields
 * with their defaults, timelines, and the lookup of nodes by path. A table of broken texts then
 * pins down the wording and place of each fault. The last tests parse single tracks through a
 * helper and sample them at chosen frames, so they cover the parser and the key frame arithmetic
 * together.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/layout/layout_file.h"

namespace {

using eng::layout::ImageRef;
using eng::layout::NodeKind;
using eng::layout::parseLayout;
using eng::layout::Property;

// The sprite sets nearly every common field, and the button leaves most of them out, so the same
// fields can be checked once as read and once as defaulted.
TEST(LayoutParse, ReadsEveryCommonFieldAndKeepsDefaultsForTheRest) {
    const auto result = parseLayout("a.csb", R"({
        "root": {"kind": "Node", "name": "root", "children": [
            {"kind": "Sprite", "name": "s", "tag": 7, "position": [10, 20.5], "anchor": [0, 1],
             "size": [30, 40], "scale": 2, "rotation": 90, "visible": false,
             "color": [1, 2, 3], "opacity": 128, "z": -3, "image": {"frame": "gold_00.png"}},
            {"kind": "Button", "name": "b", "scale": [1, -1], "normal": {"file": "b.png"},
             "title": "Go", "enabled": false, "touchEnabled": false}
        ]}})");
    // A failed parse has no layout to dereference, so the test must stop here; the parser's
    // message is printed with the failure.
    ASSERT_TRUE(result.layout) << result.error;
    const auto& root = result.layout->root;
    ASSERT_EQ(root.children.size(), 2u);
    const auto& s = root.children[0];
    EXPECT_EQ(s.kind, NodeKind::Sprite);
    EXPECT_EQ(s.tag, 7);
    EXPECT_FLOAT_EQ(s.position.y, 20.5f);
    ASSERT_TRUE(s.anchor && s.size);
    EXPECT_FLOAT_EQ(s.anchor->y, 1);
    EXPECT_FLOAT_EQ(s.size->x, 30);
    // A single number scales both axes, so 2 gives (2, 2). The button below uses the pair form,
    // where each axis has its own value and may be negative.
    EXPECT_FLOAT_EQ(s.scale.x, 2);
    EXPECT_FLOAT_EQ(s.scale.y, 2);
    EXPECT_FLOAT_EQ(s.rotation, 90);
    EXPECT_FALSE(s.visible);
    EXPECT_EQ(s.color.g, 2);
    EXPECT_EQ(s.opacity, 128);
    EXPECT_EQ(s.z, -3);
    EXPECT_EQ(s.image.source, ImageRef::Source::Frame);
    EXPECT_EQ(s.image.name, "gold_00.png");

    const auto& b = root.children[1];
    EXPECT_FLOAT_EQ(b.scale.y, -1);
    EXPECT_EQ(b.normal.source, ImageRef::Source::File);
    EXPECT_TRUE(b.pressed.empty());
    EXPECT_EQ(b.title, "Go");
    EXPECT_FALSE(b.enabled);
    // touchEnabled is optional, which keeps "not given" apart from "false". Both halves need
    // checking, as an unset value must not be dereferenced.
    ASSERT_TRUE(b.touchEnabled.has_value());
    EXPECT_FALSE(*b.touchEnabled);
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.tag, -1);
    // An anchor that is not given stays unset instead of taking a value, so later code can still
    // see that the layout named none.
    EXPECT_FALSE(b.anchor.has_value());
}

// The text gives neither fps nor duration. The animations end at 30 and 50, the events at 20 and
// the image keys at 40, so the position key at 72 sets the duration.
TEST(LayoutParse, TimelineSortsKeysAndTakesItsDurationFromTheLastFrameUsed) {
    const auto result = parseLayout("t.csb", R"({
        "root": {"kind": "Node", "children": [{"kind": "Node", "name": "a", "children": [
            {"kind": "Sprite", "name": "pic", "image": {"file": "p.png"}}]}]},
        "timeline": {
            "animations": [{"name": "animation0", "start": 0, "end": 30},
                           {"name": "animation1", "start": 31, "end": 50}],
            "tracks": [{"node": "a/pic", "property": "image",
                        "keys": [{"frame": 40, "value": {"frame": "x.png"}},
                                 {"frame": 0, "value": {"file": "p.png"}}]},
                       {"node": "pic", "property": "position",
                        "keys": [{"frame": 72, "value": [1, 2]}]}],
            "events": [{"frame": 20, "name": "shoot"}, {"frame": 5, "name": "step"}]
        }})");
    ASSERT_TRUE(result.layout) << result.error;
    const auto& timeline = result.layout->timeline;
    EXPECT_EQ(timeline.fps, 60);
    EXPECT_EQ(timeline.duration, 72);
    // Tracks keep the order of the file, while the keys inside a track and the events are sorted
    // by frame: keys 40, 0 become 0, 40, and the event at 5 comes before the one at 20. Sampling
    // relies on sorted keys to find the two around a frame.
    ASSERT_EQ(timeline.tracks.size(), 2u);
    EXPECT_EQ(timeline.tracks[0].property, Property::Image);
    EXPECT_EQ(timeline.tracks[0].keys[0].frame, 0);
    EXPECT_EQ(timeline.tracks[0].keys[1].image.name, "x.png");
    EXPECT_EQ(timeline.events[0].name, "step");
    EXPECT_EQ(timeline.animations[1].start, 31);
}

TEST(LayoutParse, TrackPathsFindEachNameUnderThePreviousOne) {
    const auto result = parseLayout("p.csb", R"({"root": {"kind": "Node", "children": [
        {"kind": "Node", "name": "a", "children": [{"kind": "Node", "name": "x", "tag": 1}]},
        {"kind": "Node", "name": "b", "children": [{"kind": "Node", "name": "deep", "children": [
            {"kind": "Node", "name": "x", "tag": 2}]}]}]}})");
    ASSERT_TRUE(result.layout) << result.error;
    const auto& root = result.layout->root;
    EXPECT_EQ(eng::layout::findSpec(root, "x")->tag, 1);
    // A name need not be a direct child of the one before it: x lies under deep, which lies under
    // b, and "b/x" still reaches it. The plain "x" above gives the one under a, which comes first
    // in the tree.
    EXPECT_EQ(eng::layout::findSpec(root, "b/x")->tag, 2);
    EXPECT_EQ(eng::layout::findSpec(root, ""), &root);
    // Both names exist, but deep lies under b, so the search below a comes back empty.
    EXPECT_EQ(eng::layout::findSpec(root, "a/deep"), nullptr);
    // Only a wholly empty path means the root; an empty name after a slash matches nothing.
    EXPECT_EQ(eng::layout::findSpec(root, "b/"), nullptr);
}

// what becomes the test's name, text is the layout to parse, and fault is a fragment that the
// error must contain, so the rest of the message may change freely.
struct BadLayout {
    const char* what;
    const char* text;
    const char* fault;
};

class LayoutParseFaults : public ::testing::TestWithParam<BadLayout> {};

// A fault must leave no layout at all, even when it concerns a single key or field.
TEST_P(LayoutParseFaults, NamesWhereAndWhat) {
    const auto result = parseLayout("bad.csb", GetParam().text);
    EXPECT_FALSE(result.layout);
    EXPECT_NE(result.error.find(GetParam().fault), std::string::npos)
        << "error was: " << result.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutParseFaults,
    ::testing::Values(
        BadLayout{"json", "{\n  \"root\": {\n    \"kind\": \"Node\",,\n  }\n}",
                  "malformed JSON at line 3, column 20"},
        BadLayout{"empty", "", "malformed JSON at line 1, column 1"},
        BadLayout{"no root", R"({"timeline": {}})", "file: missing required field \"root\""},
        BadLayout{"no kind", R"({"root": {"name": "r"}})",
                  "node r: missing required field \"kind\""},
        BadLayout{"unknown kind",
                  R"({"root": {"kind": "Node", "children": [{"kind": "Buton", "name": "b1"}]}})",
                  "node (root)/b1: unknown kind \"Buton\""},
        BadLayout{"unnamed child",
                  R"({"root": {"kind": "Node", "name": "r", "children": [{"kind": "Node"},
                      {"kind": "Sprite"}]}})",
                  "node r/#1: missing required field \"image\""},
        BadLayout{"button without picture", R"({"root": {"kind": "Button", "name": "b"}})",
                  "node b: missing required field \"normal\""},
        BadLayout{"field of another kind",
                  R"({"root": {"kind": "Text", "name": "t", "normal": {"file": "x.png"}}})",
                  "node t: unknown field \"normal\" for a Text"},
        BadLayout{"typo", R"({"root": {"kind": "Node", "postion": [1, 2]}})",
                  "unknown field \"postion\""},
        BadLayout{"bad pair", R"({"root": {"kind": "Node", "position": [1]}})",
                  "field \"position\" must be [x, y]"},
        BadLayout{"bad opacity", R"({"root": {"kind": "Node", "opacity": 300}})",
                  "field \"opacity\" must lie in 0..255"},
        BadLayout{"bad image ref",
                  R"({"root": {"kind": "Sprite", "image": {"file": "a", "frame": "b"}}})",
                  "field \"image\" must be {\"file\": name} or {\"frame\": name}"},
        BadLayout{"bad choice", R"({"root": {"kind": "LoadingBar", "image": {"file": "a"},
                  "direction": "up"}})",
                  "field \"direction\" must be one of \"left\", \"right\", not \"up\""},
        BadLayout{"percent", R"({"root": {"kind": "LoadingBar", "image": {"file": "a"},
                  "percent": 101}})",
                  "field \"percent\" must lie in 0..100"},
        BadLayout{"bitmap text size", R"({"root": {"kind": "TextBMFont", "fnt": "d.fnt",
                  "size": [10, 10]}})",
                  "a TextBMFont takes its size from its glyphs"},
        BadLayout{"file node children", R"({"root": {"kind": "FileNode", "file": "x.csb",
                  "children": []}})",
                  "a FileNode takes its children from its file"},
        BadLayout{"version", R"({"version": 2, "root": {"kind": "Node"}})",
                  "field \"version\" is 2; only 1 is known"},
        BadLayout{"track to nowhere", R"({"root": {"kind": "Node"}, "timeline": {"tracks": [
                  {"node": "ghost", "property": "opacity", "keys": [{"frame": 0, "value": 1}]}]}})",
                  "timeline: track #0: no node \"ghost\" in the tree"},
        BadLayout{"unknown property", R"({"root": {"kind": "Node", "children": [{"kind": "Node",
                  "name": "a"}]}, "timeline": {"tracks": [{"node": "a", "property": "skew",
                  "keys": [{"frame": 0, "value": 1}]}]}})",
                  "field \"property\" must be one of"},
        BadLayout{"image track on a node", R"({"root": {"kind": "Node"}, "timeline": {"tracks": [
                  {"node": "", "property": "image", "keys": [{"frame": 0,
                  "value": {"frame": "a"}}]}]}})",
                  "an image track needs a Sprite or an ImageView"},
        BadLayout{"duplicate key", R"({"root": {"kind": "Node"}, "timeline": {"tracks": [
                  {"node": "", "property": "rotation", "keys": [{"frame": 3, "value": 1},
                  {"frame": 3, "value": 2}]}]}})",
                  "two keys at frame 3"},
        BadLayout{"key value type", R"({"root": {"kind": "Node"}, "timeline": {"tracks": [
                  {"node": "", "property": "visible", "keys": [{"frame": 0, "value": 1}]}]}})",
                  "track #0: key #0: field \"value\" must be true or false"},
        BadLayout{"reversed animation", R"({"root": {"kind": "Node"}, "timeline": {
                  "animations": [{"name": "a", "start": 10, "end": 5}]}})",
                  "animation #0: frames must satisfy 0 <= start <= end"},
        BadLayout{"animation twice", R"({"root": {"kind": "Node"}, "timeline": {"animations": [
                  {"name": "a", "start": 0, "end": 5}, {"name": "a", "start": 6, "end": 9}]}})",
                  "animation \"a\" is defined twice"},
        BadLayout{"short duration", R"({"root": {"kind": "Node"}, "timeline": {"duration": 4,
                  "animations": [{"name": "a", "start": 0, "end": 5}]}})",
                  "field \"duration\" is shorter than frame 5"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& c : name) {
            // isalnum is undefined for negative values, which a plain char can hold, hence the
            // cast. Spaces turn into underscores, "no root" into "no_root", and the results must
            // stay different from one another because test names may not repeat.
            if (!isalnum(static_cast<unsigned char>(c))) c = '_';
        }
        return name;
    });

}  // namespace

namespace {

// Wraps a property and its keys in the smallest layout that can hold them. The root is a Sprite
// because an image track is refused on a plain Node, and the empty path makes the track act on
// that root.
eng::layout::Track trackOf(const char* property, const char* keys) {
    const std::string text = std::string(R"({"root": {"kind": "Sprite", "image": {"file": "p.png"}},
        "timeline": {"tracks": [{"node": "", "property": ")") +
                             property + R"(", "keys": )" + keys + "}]}}";
    const auto result = eng::layout::parseLayout("k.csb", text);
    EXPECT_TRUE(result.layout) << result.error;
    // The track is returned by value because the parsed result ends with this function. After a
    // failed parse an empty track goes back, and the failure is already recorded above.
    return result.layout ? result.layout->timeline.tracks.at(0) : eng::layout::Track{};
}

TEST(KeyFrames, NumbersAndColoursMoveLinearlyBetweenKeys) {
    const auto position = trackOf("position", R"([{"frame": 10, "value": [0, 100]},
                                                  {"frame": 20, "value": [50, 0]}])");
    // Frame 12 lies 2/10 of the way from key 10 to key 20, so x = 0 + 0.2 * 50 = 10 and y = 100 -
    // 0.2 * 100 = 80. Frames 0 and 99 lie outside the keys and take the value of the nearest one;
    // nothing is extrapolated.
    const struct {
        int frame;
        float x, y;
    } cases[] = {{0, 0, 100}, {10, 0, 100}, {12, 10, 80}, {15, 25, 50}, {20, 50, 0}, {99, 50, 0}};
    for (const auto& c : cases) {
        const auto key = eng::layout::sampleTrack(position, c.frame);
        EXPECT_FLOAT_EQ(key.values[0], c.x) << "frame " << c.frame;
        EXPECT_FLOAT_EQ(key.values[1], c.y) << "frame " << c.frame;
    }
    const auto color = trackOf("color", R"([{"frame": 0, "value": [255, 0, 100]},
                                            {"frame": 4, "value": [55, 200, 100]}])");
    // Frame 1 of 4 is a quarter of the way: red is 255 - 0.25 * 200 = 205 and green 0.25 * 200 =
    // 50. Each channel moves on its own, so the equal third one stays at 100.
    const auto mid = eng::layout::sampleTrack(color, 1);
    EXPECT_FLOAT_EQ(mid.values[0], 205);
    EXPECT_FLOAT_EQ(mid.values[1], 50);
    EXPECT_FLOAT_EQ(mid.values[2], 100);
}

TEST(KeyFrames, VisibilityAndPicturesHoldTheLastKeyReached) {
    const auto visible = trackOf("visible", R"([{"frame": 0, "value": true},
                                                {"frame": 10, "value": false}])");
    // Visibility is carried in values[0] as 1 or 0 and is not blended: frame 9 is still fully
    // visible, and the change comes exactly on key 10.
    EXPECT_EQ(eng::layout::sampleTrack(visible, 9).values[0], 1.0f);
    EXPECT_EQ(eng::layout::sampleTrack(visible, 10).values[0], 0.0f);
    const auto image = trackOf("image", R"([{"frame": 5, "value": {"frame": "a.png"}},
                                            {"frame": 8, "value": {"frame": "b.png"}}])");
    // Frame 0 comes before the first key at 5, and the first key's picture already applies, so a
    // track has an answer for frames ahead of its keys.
    EXPECT_EQ(eng::layout::sampleTrack(image, 0).image->name, "a.png");
    EXPECT_EQ(eng::layout::sampleTrack(image, 7).image->name, "a.png");
    EXPECT_EQ(eng::layout::sampleTrack(image, 8).image->name, "b.png");
}

}  // namespace
