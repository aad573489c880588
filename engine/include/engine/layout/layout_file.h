#pragma once
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The parsed content of one layout file (format: assets/README.md, "Layouts"). Plain data:
// building nodes from it is the loader's job, so a cached file can be built any number of times.
namespace eng::layout {

struct XY {
    float x = 0;
    float y = 0;
};

struct RGB {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
};

// A picture: an image file of the content folder or a frame of a loaded sprite sheet.
struct ImageRef {
    enum class Source { None, File, Frame };
    Source source = Source::None;
    std::string name;
    bool empty() const { return source == Source::None; }
};

enum class NodeKind {
    Node,
    Sprite,
    ImageView,
    Button,
    Text,
    TextBMFont,
    LoadingBar,
    Panel,
    ScrollView,
    ListView,
    TextField,
    FileNode,
    ColorLayer,
};
const char* kindName(NodeKind kind);
bool isWidgetKind(NodeKind kind);

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };
enum class BarDirection { Left, Right };  // the side the bar grows from
enum class ScrollDirection { Vertical, Horizontal, Both };

// One node of the tree. Fields a kind does not use keep their defaults (the parser refuses
// fields that do not belong to the node's kind).
struct NodeSpec {
    NodeKind kind = NodeKind::Node;
    std::string name;
    int tag = -1;
    XY position;
    std::optional<XY> anchor;  // unset: the kind's own default
    std::optional<XY> size;    // unset: the kind's own (picture size, measured text, ...)
    XY scale{1, 1};
    float rotation = 0;  // degrees, clockwise
    bool visible = true;
    RGB color;
    uint8_t opacity = 255;
    int z = 0;

    // Widgets
    std::optional<bool> touchEnabled;  // unset: the kind's own default
    bool enabled = true;
    bool bright = true;
    bool swallow = true;

    // Sprite, ImageView, LoadingBar
    ImageRef image;
    bool flipX = false;
    bool flipY = false;

    // Button
    ImageRef normal, pressed, disabled;
    std::string title;
    std::string titleFont;
    float titleSize = 24;
    RGB titleColor;
    bool zoomOnPress = false;

    // Text, TextBMFont, TextField
    std::string text;
    std::string font;
    float fontSize = 24;
    RGB textColor;
    std::optional<RGB> outlineColor;
    int outlineWidth = 0;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    std::string fnt;  // TextBMFont

    // LoadingBar
    float percent = 100;
    BarDirection direction = BarDirection::Left;

    // Panel, ScrollView, ListView
    std::optional<RGB> backgroundColor;
    uint8_t backgroundOpacity = 255;
    ImageRef backgroundImage;
    bool clipping = false;
    ScrollDirection scrollDirection = ScrollDirection::Vertical;
    std::optional<XY> innerSize;  // ScrollView
    float itemMargin = 0;         // ListView

    // TextField
    std::string placeholder;
    RGB placeholderColor{166, 166, 166};
    int maxLength = 0;  // in characters; 0: no limit

    // FileNode
    std::string file;
    std::string playAnimation;  // run the nested file's timeline and play this, when set
    bool playLoop = false;

    std::vector<NodeSpec> children;
};

enum class Property { Position, Scale, Rotation, Opacity, Color, Visible, Image };
constexpr int kPropertyCount = 7;
const char* propertyName(Property property);

struct KeyFrame {
    int frame = 0;
    float values[3] = {0, 0,
                       0};  // position/scale x y, rotation, opacity, colour r g b, visible 0/1
    ImageRef image;         // Property::Image
};

struct Track {
    std::string nodePath;  // names separated by '/', each found under the previous; "" the root
    Property property = Property::Position;
    std::vector<KeyFrame> keys;  // ascending frames, no two alike
};

struct Animation {
    std::string name;
    int start = 0;
    int end = 0;
};

struct FrameEvent {
    int frame = 0;
    std::string name;
};

struct TimelineSpec {
    int fps = 60;
    int duration = 0;  // last frame of the timeline
    std::vector<Animation> animations;
    std::vector<Track> tracks;
    std::vector<FrameEvent> events;  // ascending frames
};

struct LayoutFile {
    std::string fileName;
    NodeSpec root;
    TimelineSpec timeline;
};

struct ParseResult {
    std::optional<LayoutFile> layout;
    std::string error;  // "<fault>" when layout is empty; the caller adds the file name
};

// Parses the text of `fileName`; every fault names where it is (JSON line and column, or the
// path of the node in the tree) and what is wrong.
ParseResult parseLayout(const std::string& fileName, const std::string& text);

// The value of a track at a frame: linear between keys for numbers and colours; visibility and
// pictures hold the last key reached; before the first key the first one holds.
struct TrackSample {
    int frame = 0;
    float values[3] = {0, 0, 0};
    const ImageRef* image = nullptr;  // of the key in force (Property::Image); never null
};
TrackSample sampleTrack(const Track& track, int frame);

// Frames from .. from + span, tested with one unsigned comparison; a fresh one holds only
// INT_MIN, a frame no timeline shows (frames are clamped to 0 .. duration).
struct FrameSpan {
    int from = INT_MIN;
    unsigned span = 0;
    bool holds(int frame) const {
        return static_cast<unsigned>(frame) - static_cast<unsigned>(from) <= span;
    }
    void hold(int first, int last) {
        from = first;
        span = static_cast<unsigned>(last) - static_cast<unsigned>(first);
    }
    int last() const { return static_cast<int>(static_cast<unsigned>(from) + span); }
};

// What a caller that samples a track frame after frame reads each frame: the values of the
// last sample, and how they move from there. Kept apart from the cursor, so that the many tracks
// a frame sets lie in few cache lines.
struct TrackMotion {
    float values[3] = {0, 0, 0};
    bool moving = false;  // the values go from `base` by `change` over `length` frames
    int start = 0;
    float length = 1;  // a whole number of frames, kept as the float t divides by
    float base[3] = {0, 0, 0}, change[3] = {0, 0, 0};
    // The moving sample at a frame the cursor holds: a + (b - a) * t, in this order of
    // operations; the first `count` values (a property with fewer leaves the others as they were).
    void interpolate(int frame, int count = 3) {
        const float t = at(frame);
        for (int i = 0; i < count; ++i) values[i] = base[i] + change[i] * t;
    }
    float at(int frame) const {  // t, from 0 at `start` to 1 after `length` frames
        return static_cast<float>(frame - start) / length;
    }
};

// Where a track stood when last sampled: the frames that give the very same values and picture
// (before the first key, after the last, a visibility or picture key until the next, between
// two keys alike; a moving sample is interpolated again within them), the picture, and the key
// the next search starts from (frames mostly move on by one). Within those frames the track
// itself is not read again.
struct TrackCursor {
    FrameSpan frames;
    const ImageRef* image = nullptr;  // of the key in force; never null once sampled
    std::size_t key = 0;              // the key in force, or the first
    bool holds(int frame) const { return frames.holds(frame); }
};
// Samples `frame` into the cursor and the motion; `motion.values` and `cursor.image` are what
// sampleTrack gives for that frame.
void sampleTrackAnew(const Track& track, int frame, TrackCursor& cursor, TrackMotion& motion);

// Finds the node of a track path in a parsed tree (same rule as at run time).
const NodeSpec* findSpec(const NodeSpec& root, const std::string& path);

}  // namespace eng::layout
