/*
 * Turns the JSON text of a layout into a LayoutFile, or into an error text that names the place of
 * the fault. parseLayout drives it: the node tree is built first by the recursive parseNode, then
 * the timeline, because each track must find its node in the finished tree. A table of kinds
 * decides which fields a node may carry, and ObjectReader does the type checks and throws Fault at
 * the first problem. The layout reaches the result only after everything has passed, so a
 * half-read one is not returned.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/layout/layout_file.h"

namespace eng::layout {
namespace {

using nlohmann::json;

// Thrown inside the parser only; parseLayout turns it into the result's error text.
struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// One row of the table in kinds(). A field missing from `fields` is refused by parseNode even if a
// reader below knows it, so a new field has to be added in both places.
struct KindInfo {
    NodeKind kind;
    const char* name;
    std::set<std::string> fields;  // every field it takes
};

// Being listed here only gets a field past refuseUnknown. Two kinds are stricter later on:
// readPlacement refuses "size" on a TextBMFont, and readChildren refuses "children" on a FileNode.
const std::set<std::string> kCommonFields = {"kind",    "name",  "tag",      "position", "anchor",
                                             "size",    "scale", "rotation", "visible",  "color",
                                             "opacity", "z",     "children"};
// entry() adds these to each kind for which isWidgetKind is true, so they need not be repeated in
// the table.
const std::set<std::string> kWidgetFields = {"touchEnabled", "enabled", "bright", "swallow"};
// Scroll views always clip, so "clipping" belongs to plain panels alone.
const std::set<std::string> kBackgroundFields = {"backgroundColor", "backgroundOpacity",
                                                 "backgroundImage"};

// Takes `a` by value and extends that copy, so the shared field sets passed in stay unchanged.
// Names present in both sets appear once.
std::set<std::string> with(std::set<std::string> a, const std::set<std::string>& b) {
    a.insert(b.begin(), b.end());
    return a;
}

// A kind's fields: the common ones, and for widgets the widget ones, plus its own.
KindInfo entry(NodeKind kind, const char* name, const std::set<std::string>& own) {
    return KindInfo{kind, name,
                    with(with(kCommonFields, own),
                         isWidgetKind(kind) ? kWidgetFields : std::set<std::string>{})};
}

const std::vector<KindInfo>& kinds() {
    // Built on the first call and kept until the program ends, so the pointers findKind returns
    // into it stay valid.
    static const std::vector<KindInfo> table = {
        entry(NodeKind::Node, "Node", {}),
        entry(NodeKind::Sprite, "Sprite", {"image", "flipX", "flipY"}),
        entry(NodeKind::ImageView, "ImageView", {"image", "flipX", "flipY"}),
        entry(NodeKind::Button, "Button",
              {"normal", "pressed", "disabled", "title", "titleFont", "titleSize", "titleColor",
               "zoomOnPress"}),
        entry(NodeKind::Text, "Text",
              {"text", "font", "fontSize", "textColor", "outlineColor", "outlineWidth", "hAlign",
               "vAlign"}),
        entry(NodeKind::TextBMFont, "TextBMFont", {"fnt", "text"}),
        entry(NodeKind::LoadingBar, "LoadingBar", {"image", "percent", "direction"}),
        entry(NodeKind::Panel, "Panel", with({"clipping"}, kBackgroundFields)),
        entry(NodeKind::ScrollView, "ScrollView",
              with({"direction", "innerSize"}, kBackgroundFields)),
        entry(NodeKind::ListView, "ListView", with({"direction", "itemMargin"}, kBackgroundFields)),
        entry(NodeKind::TextField, "TextField",
              {"text", "placeholder", "placeholderColor", "maxLength", "font", "fontSize",
               "textColor", "hAlign", "vAlign"}),
        entry(NodeKind::FileNode, "FileNode", {"file", "play"}),
        entry(NodeKind::ColorLayer, "ColorLayer", {}),
    };
    return table;
}

// Compares the exact spelling, case included: "Sprite" is found and "sprite" gives null, which
// parseNode reports as an unknown kind.
const KindInfo* findKind(const std::string& name) {
    for (const KindInfo& info : kinds()) {
        if (name == info.name) return &info;
    }
    return nullptr;
}

std::string inQuotes(const std::string& text) {
    return "\"" + text + "\"";
}

// Reads the fields of one JSON object, naming `where` in every fault.
class ObjectReader {
public:
    // Only a reference to the object is kept, so the JSON document must outlive the reader.
    // Checking for an object here lets the other methods look up keys without testing the type
    // again.
    ObjectReader(const json& object, std::string where)
        : object_(object), where_(std::move(where)) {
        if (!object_.is_object()) fail("must be an object");
    }

    // Leaves by exception, so code after a failed check may rely on the condition. A message built
    // from `where_` reads, for example, "node menu/ok: missing required field "kind"".
    [[noreturn]] void fail(const std::string& fault) const { throw Fault(where_ + ": " + fault); }
    [[noreturn]] void failField(const std::string& key, const std::string& fault) const {
        fail("field " + inQuotes(key) + " " + fault);
    }

    bool has(const std::string& key) const { return object_.contains(key); }
    // Throws the library's own exception if the key is absent, so callers test has() or call
    // requireField first.
    const json& at(const std::string& key) const { return object_.at(key); }

    void requireField(const std::string& key) const {
        if (!has(key)) fail("missing required field " + inQuotes(key));
    }

    // Makes a misspelt field an error instead of a silently used default: "opacty" on a node stops
    // the parse. `owner` only completes the message.
    void refuseUnknown(const std::set<std::string>& allowed, const std::string& owner) const {
        for (const auto& item : object_.items()) {
            if (!allowed.count(item.key())) {
                fail("unknown field " + inQuotes(item.key()) + " for " + owner);
            }
        }
    }

    // The fallback stands in for an absent key alone. A key that is present with null or another
    // wrong type is a fault, and the same goes for the other readers with a fallback.
    std::string text(const std::string& key, const std::string& fallback = "") const {
        if (!has(key)) return fallback;
        if (!at(key).is_string()) failField(key, "must be a text");
        return at(key).get<std::string>();
    }

    bool flag(const std::string& key, bool fallback) const {
        if (!has(key)) return fallback;
        if (!at(key).is_boolean()) failField(key, "must be true or false");
        return at(key).get<bool>();
    }

    float number(const std::string& key, float fallback) const {
        if (!has(key)) return fallback;
        return numberOf(at(key), key);
    }

    int integer(const std::string& key, int fallback) const {
        if (!has(key)) return fallback;
        return integerOf(at(key), key);
    }

    // Accepts whole and fractional JSON numbers alike, so 5 and 5.0 both work. `key` only names
    // the field in the message, which lets pairOf use this for array elements.
    float numberOf(const json& value, const std::string& key) const {
        if (!value.is_number()) failField(key, "must be a number");
        const double v = value.get<double>();
        if (!std::isfinite(v)) failField(key, "must be a finite number");
        return static_cast<float>(v);
    }

    int integerOf(const json& value, const std::string& key) const {
        // The library tells integers from floats by how they are written, so 3 passes while 3.0 is
        // refused.
        if (!value.is_number_integer()) failField(key, "must be a whole number");
        const int64_t v = value.get<int64_t>();
        if (v < INT32_MIN || v > INT32_MAX) failField(key, "is out of range");
        return static_cast<int>(v);
    }

    // Has no fallback, so the key must be known to exist; callers check has() first.
    XY pair(const std::string& key) const { return pairOf(at(key), key); }

    XY pairOf(const json& value, const std::string& key) const {
        if (!value.is_array() || value.size() != 2) failField(key, "must be [x, y]");
        return XY{numberOf(value[0], key), numberOf(value[1], key)};
    }

    uint8_t byteOf(const json& value, const std::string& key) const {
        const int v = integerOf(value, key);
        // Checked before narrowing, since a cast alone would turn 256 into 0.
        if (v < 0 || v > 255) failField(key, "must lie in 0..255");
        return static_cast<uint8_t>(v);
    }

    uint8_t byte(const std::string& key, uint8_t fallback) const {
        if (!has(key)) return fallback;
        return byteOf(at(key), key);
    }

    RGB colorOf(const json& value, const std::string& key) const {
        if (!value.is_array() || value.size() != 3) failField(key, "must be [r, g, b]");
        return RGB{byteOf(value[0], key), byteOf(value[1], key), byteOf(value[2], key)};
    }

    RGB color(const std::string& key, RGB fallback) const {
        if (!has(key)) return fallback;
        return colorOf(at(key), key);
    }

    // Takes an object with exactly one member, either "file" or "frame". With both, or with an
    // extra key, the size test fails, so there is no question of which one wins.
    ImageRef imageOf(const json& value, const std::string& key) const {
        const bool file = value.is_object() && value.size() == 1 && value.contains("file");
        const bool frame = value.is_object() && value.size() == 1 && value.contains("frame");
        if (!file && !frame) failField(key, "must be {\"file\": name} or {\"frame\": name}");
        // The object has a single member at this point, so the first one is the name, whichever
        // key it stands under.
        const json& name = value.begin().value();
        if (!name.is_string() || name.get<std::string>().empty()) {
            failField(key, "must name a picture");
        }
        return ImageRef{file ? ImageRef::Source::File : ImageRef::Source::Frame,
                        name.get<std::string>()};
    }

    ImageRef image(const std::string& key) const {
        // An absent picture yields a default ImageRef. A picture that is present cannot have an
        // empty name, because imageOf refuses it.
        if (!has(key)) return {};
        return imageOf(at(key), key);
    }

    // Maps a word to an enum value by a linear search of `names`. An unknown word fails with the
    // full list of allowed ones, so the message follows the table without further upkeep.
    template <typename Enum>
    Enum choice(const std::string& key, Enum fallback,
                const std::vector<std::pair<const char*, Enum>>& names) const {
        if (!has(key)) return fallback;
        const std::string value = text(key);
        for (const auto& [name, e] : names) {
            if (value == name) return e;
        }
        std::string allowed;
        for (const auto& [name, e] : names)
            allowed += (allowed.empty() ? "" : ", ") + inQuotes(name);
        failField(key, "must be one of " + allowed + ", not " + inQuotes(value));
    }

private:
    // Not owned. The nested readers for "play", tracks, keys, animations and events likewise refer
    // into the one document held by parseLayout.
    const json& object_;
    std::string where_;
};

// Builds the path used in fault messages. Under "menu", a child named "ok" becomes "menu/ok", and
// an unnamed third child becomes "menu/#2", counting from 0. It runs before parseNode has checked
// the child, so it must test the types itself.
std::string childWhere(const std::string& parent, const json& child, size_t index) {
    if (child.is_object() && child.contains("name") && child["name"].is_string() &&
        !child["name"].get<std::string>().empty()) {
        return parent + "/" + child["name"].get<std::string>();
    }
    return parent + "/#" + std::to_string(index);
}

// Declared ahead because readChildren and parseNode call each other.
NodeSpec parseNode(const json& value, const std::string& where);

// Where the node sits and how it looks: position, anchor, size, scale, rotation, visibility,
// colour, opacity, z-order.
void readPlacement(const ObjectReader& in, NodeSpec& node) {
    // Fields guarded by has() are assigned only when given; otherwise NodeSpec's own initial value
    // stays in place.
    if (in.has("position")) node.position = in.pair("position");
    if (in.has("anchor")) node.anchor = in.pair("anchor");
    if (in.has("size")) {
        if (node.kind == NodeKind::TextBMFont)
            in.fail("a TextBMFont takes its size from its glyphs");
        node.size = in.pair("size");
        if (node.size->x < 0 || node.size->y < 0) in.failField("size", "must not be negative");
    }
    if (in.has("scale")) {
        const json& scale = in.at("scale");
        // One number scales both axes, so 2 gives {2, 2}; anything else must be an [x, y] pair.
        if (scale.is_number()) {
            const float s = in.numberOf(scale, "scale");
            node.scale = XY{s, s};
        } else {
            node.scale = in.pair("scale");
        }
    }
    node.rotation = in.number("rotation", 0);
    node.visible = in.flag("visible", true);
    node.color = in.color("color", RGB{});
    node.opacity = in.byte("opacity", 255);
    node.z = in.integer("z", 0);
}

// Touch switches of widgets.
void readTouch(const ObjectReader& in, NodeSpec& node) {
    // Because of the guard, the fallback false is not what an absent field yields:
    // node.touchEnabled then keeps its initial value. The three switches below do fall back to
    // true.
    if (in.has("touchEnabled")) node.touchEnabled = in.flag("touchEnabled", false);
    node.enabled = in.flag("enabled", true);
    node.bright = in.flag("bright", true);
    node.swallow = in.flag("swallow", true);
}

// Pictures of sprites, images and buttons, and a button's title.
void readPictures(const ObjectReader& in, NodeSpec& node) {
    // These run for every kind, but refuseUnknown has already rejected fields foreign to the kind.
    // A Sprite therefore simply gets the defaults for the button fields.
    node.image = in.image("image");
    node.flipX = in.flag("flipX", false);
    node.flipY = in.flag("flipY", false);

    node.normal = in.image("normal");
    node.pressed = in.image("pressed");
    node.disabled = in.image("disabled");
    node.title = in.text("title");
    node.titleFont = in.text("titleFont");
    // NodeSpec's initial value serves as the fallback, so the default size is defined in one
    // place, outside this parser.
    node.titleSize = in.number("titleSize", node.titleSize);
    node.titleColor = in.color("titleColor", RGB{});
    node.zoomOnPress = in.flag("zoomOnPress", false);
}

// Text, font, alignment and bitmap font of text nodes.
void readText(const ObjectReader& in, NodeSpec& node) {
    node.text = in.text("text");
    node.font = in.text("font");
    node.fontSize = in.number("fontSize", node.fontSize);
    // Also tests the default, and for every kind of node. An initial fontSize of 0 in NodeSpec
    // would make each node without the field fail, even a plain Node.
    if (node.fontSize <= 0) in.failField("fontSize", "must be above 0");
    node.textColor = in.color("textColor", RGB{});
    if (in.has("outlineColor")) node.outlineColor = in.color("outlineColor", RGB{});
    node.outlineWidth = in.integer("outlineWidth", 0);
    if (node.outlineWidth < 0) in.failField("outlineWidth", "must not be negative");
    node.hAlign = in.choice<HAlign>(
        "hAlign", HAlign::Left,
        {{"left", HAlign::Left}, {"center", HAlign::Center}, {"right", HAlign::Right}});
    node.vAlign = in.choice<VAlign>(
        "vAlign", VAlign::Top,
        {{"top", VAlign::Top}, {"center", VAlign::Center}, {"bottom", VAlign::Bottom}});
    node.fnt = in.text("fnt");
}

// A loading bar's percentage and direction.
void readBar(const ObjectReader& in, NodeSpec& node) {
    node.percent = in.number("percent", node.percent);
    // Both ends are allowed. As with fontSize, the initial value in NodeSpec has to pass this too,
    // or nodes that are not bars would fail.
    if (node.percent < 0 || node.percent > 100) in.failField("percent", "must lie in 0..100");
    // "direction" is shared with scroll and list views, which use other words. Without this test a
    // ScrollView with "vertical" would be refused here before readScrolling saw it.
    if (node.kind == NodeKind::LoadingBar) {
        node.direction =
            in.choice<BarDirection>("direction", BarDirection::Left,
                                    {{"left", BarDirection::Left}, {"right", BarDirection::Right}});
    }
}

// Backgrounds, clipping and the scrolling of panels, scroll and list views.
void readScrolling(const ObjectReader& in, NodeSpec& node) {
    if (in.has("backgroundColor")) node.backgroundColor = in.color("backgroundColor", RGB{});
    node.backgroundOpacity = in.byte("backgroundOpacity", 255);
    node.backgroundImage = in.image("backgroundImage");
    // Comes out false for scroll and list views, since the field is not in their table rows; it
    // does not tell whether those views clip.
    node.clipping = in.flag("clipping", false);
    if (node.kind == NodeKind::ScrollView) {
        node.scrollDirection =
            in.choice<ScrollDirection>("direction", ScrollDirection::Vertical,
                                       {{"vertical", ScrollDirection::Vertical},
                                        {"horizontal", ScrollDirection::Horizontal},
                                        {"both", ScrollDirection::Both}});
    } else if (node.kind == NodeKind::ListView) {
        node.scrollDirection = in.choice<ScrollDirection>(
            "direction", ScrollDirection::Vertical,
            {{"vertical", ScrollDirection::Vertical}, {"horizontal", ScrollDirection::Horizontal}});
    }
    if (in.has("innerSize")) node.innerSize = in.pair("innerSize");
    node.itemMargin = in.number("itemMargin", 0);
}

// A text field's placeholder and length.
void readInput(const ObjectReader& in, NodeSpec& node) {
    node.placeholder = in.text("placeholder");
    // The fallback is the colour NodeSpec starts with, not RGB{} as for the other text colours.
    node.placeholderColor = in.color("placeholderColor", node.placeholderColor);
    node.maxLength = in.integer("maxLength", 0);
    if (node.maxLength < 0) in.failField("maxLength", "must not be negative");
}

// A nested file and the animation it plays.
void readFileNode(const ObjectReader& in, NodeSpec& node, const std::string& where) {
    node.file = in.text("file");
    if (in.has("play")) {
        // "play" is an object of its own, so it gets a second reader whose messages name both the
        // node and the field. Only its shape is checked here; the nested file is not opened to
        // look for the animation.
        ObjectReader play(in.at("play"), "node " + where + ": field \"play\"");
        play.requireField("animation");
        play.refuseUnknown({"animation", "loop"}, "\"play\"");
        node.playAnimation = play.text("animation");
        node.playLoop = play.flag("loop", false);
    }
}

// The fields each kind cannot do without.
void requireKindFields(const ObjectReader& in, NodeSpec& node) {
    // Runs after the readers, as the FileNode case looks at the parsed node.file. Kinds not listed
    // have no required field besides "kind".
    switch (node.kind) {
        case NodeKind::Sprite:
        case NodeKind::LoadingBar:
            in.requireField("image");
            break;
        case NodeKind::Button:
            in.requireField("normal");
            break;
        case NodeKind::TextBMFont:
            in.requireField("fnt");
            break;
        case NodeKind::FileNode:
            in.requireField("file");
            // requireField only proves that the key exists; "file": "" would get past it.
            if (node.file.empty()) in.failField("file", "must name a layout file");
            break;
        default:
            break;
    }
}

// The child nodes, each parsed like its parent.
void readChildren(const ObjectReader& in, NodeSpec& node, const std::string& where) {
    if (in.has("children")) {
        const json& children = in.at("children");
        if (!children.is_array()) in.failField("children", "must be a list of nodes");
        // Refused even when the list is empty, as the test comes before the loop.
        if (node.kind == NodeKind::FileNode) {
            in.fail("a FileNode takes its children from its file");
        }
        // Children keep their order in the file, which also decides which node findByName meets
        // first when names repeat.
        for (size_t i = 0; i < children.size(); ++i) {
            node.children.push_back(parseNode(children[i], childWhere(where, children[i], i)));
        }
    }
}

NodeSpec parseNode(const json& value, const std::string& where) {
    ObjectReader in(value, "node " + where);
    // The kind has to be known first, since it selects the allowed fields and steers the readers
    // below.
    in.requireField("kind");
    const std::string kindText = in.text("kind");
    const KindInfo* info = findKind(kindText);
    if (!info) in.fail("unknown kind " + inQuotes(kindText));
    // Must come before the readers. They look at every field regardless of kind, so this is what
    // turns "percent" on a Sprite into a fault instead of a stored value.
    in.refuseUnknown(info->fields, std::string("a ") + info->name);

    NodeSpec node;
    node.kind = info->kind;
    node.name = in.text("name");
    node.tag = in.integer("tag", -1);
    readPlacement(in, node);
    readTouch(in, node);
    readPictures(in, node);
    readText(in, node);
    readBar(in, node);
    readScrolling(in, node);
    readInput(in, node);
    readFileNode(in, node, where);
    requireKindFields(in, node);
    // Last, so that a fault in the node itself is reported before one in its children.
    readChildren(in, node, where);
    return node;
}

// The property is mandatory, so the Position fallback is never used. The words match those
// propertyName returns; change both together.
Property parseProperty(const ObjectReader& in) {
    static const std::vector<std::pair<const char*, Property>> names = {
        {"position", Property::Position}, {"scale", Property::Scale},
        {"rotation", Property::Rotation}, {"opacity", Property::Opacity},
        {"color", Property::Color},       {"visible", Property::Visible},
        {"image", Property::Image}};
    in.requireField("property");
    return in.choice<Property>("property", Property::Position, names);
}

// The property decides what form "value" must have and how many slots of key.values are filled.
// Slots that are not filled keep KeyFrame's initial value.
KeyFrame parseKey(const json& value, Property property, const std::string& where) {
    ObjectReader in(value, where);
    in.requireField("frame");
    in.requireField("value");
    in.refuseUnknown({"frame", "value"}, "a key frame");
    KeyFrame key;
    key.frame = in.integer("frame", 0);
    if (key.frame < 0) in.failField("frame", "must not be negative");
    const json& v = in.at("value");
    switch (property) {
        case Property::Position: {
            const XY p = in.pairOf(v, "value");
            key.values[0] = p.x;
            key.values[1] = p.y;
            break;
        }
        case Property::Scale: {
            // As in a node's scale, 1.5 means {1.5, 1.5}.
            const XY s = v.is_number() ? XY{in.numberOf(v, "value"), in.numberOf(v, "value")}
                                       : in.pairOf(v, "value");
            key.values[0] = s.x;
            key.values[1] = s.y;
            break;
        }
        case Property::Rotation:
            key.values[0] = in.numberOf(v, "value");
            break;
        case Property::Opacity:
            // Stored as a float, but only whole values from 0 to 255 get this far.
            key.values[0] = in.byteOf(v, "value");
            break;
        case Property::Color: {
            const RGB c = in.colorOf(v, "value");
            key.values[0] = c.r;
            key.values[1] = c.g;
            key.values[2] = c.b;
            break;
        }
        case Property::Visible:
            if (!v.is_boolean()) in.failField("value", "must be true or false");
            // Visibility shares the float slots with the other properties, as 1 for shown and 0
            // for hidden.
            key.values[0] = v.get<bool>() ? 1.0f : 0.0f;
            break;
        case Property::Image:
            // The picture goes into its own member; key.values is left alone.
            key.image = in.imageOf(v, "value");
            break;
    }
    return key;
}

// One track: the node and property it animates and its key frames, in frame order.
Track parseTrack(const json& value, size_t index, const NodeSpec& root) {
    const std::string where = "timeline: track #" + std::to_string(index);
    ObjectReader t(value, where);
    t.requireField("node");
    t.requireField("keys");
    t.refuseUnknown({"node", "property", "keys"}, "a track");
    Track track;
    track.nodePath = t.text("node");
    // Read before the keys, because parseKey needs it to interpret each value.
    track.property = parseProperty(t);
    // An empty path finds the root, so "node": "" animates the root node.
    const NodeSpec* target = findSpec(root, track.nodePath);
    if (!target) t.fail("no node " + inQuotes(track.nodePath) + " in the tree");
    if (track.property == Property::Image && target->kind != NodeKind::Sprite &&
        target->kind != NodeKind::ImageView) {
        t.fail("an image track needs a Sprite or an ImageView");
    }
    const json& keys = t.at("keys");
    // parseTracks takes the last key of the finished track, which needs at least one to exist.
    if (!keys.is_array() || keys.empty()) t.failField("keys", "must be a non-empty list");
    for (size_t k = 0; k < keys.size(); ++k) {
        track.keys.push_back(
            parseKey(keys[k], track.property, where + ": key #" + std::to_string(k)));
    }
    // Keys may be written in any order. Sorting also puts equal frames side by side, so comparing
    // neighbours is enough: frames 10, 0, 10 become 0, 10, 10 and fail at the last pair.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const KeyFrame& a, const KeyFrame& b) { return a.frame < b.frame; });
    for (size_t k = 1; k < track.keys.size(); ++k) {
        if (track.keys[k].frame == track.keys[k - 1].frame) {
            t.fail("two keys at frame " + std::to_string(track.keys[k].frame));
        }
    }
    return track;
}

// The named animations, as frame ranges.
void parseAnimations(const ObjectReader& in, TimelineSpec& timeline, int& lastFrame) {
    if (in.has("animations")) {
        const json& list = in.at("animations");
        if (!list.is_array()) in.failField("animations", "must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            ObjectReader a(list[i], "timeline: animation #" + std::to_string(i));
            a.requireField("name");
            a.requireField("start");
            a.requireField("end");
            a.refuseUnknown({"name", "start", "end"}, "an animation");
            Animation animation{a.text("name"), a.integer("start", 0), a.integer("end", 0)};
            if (animation.name.empty()) a.failField("name", "must not be empty");
            // start may equal end, which makes a range of a single frame.
            if (animation.start < 0 || animation.end < animation.start) {
                a.fail("frames must satisfy 0 <= start <= end");
            }
            // Checks against the animations accepted so far, so the message names the second of
            // two equal names.
            for (const Animation& other : timeline.animations) {
                if (other.name == animation.name) {
                    a.fail("animation " + inQuotes(animation.name) + " is defined twice");
                }
            }
            // `lastFrame` is carried through all three list parsers and ends up as the highest
            // frame in use. parseTimeline relies on that, so a new kind of entry with frames must
            // raise it as well.
            lastFrame = std::max(lastFrame, animation.end);
            timeline.animations.push_back(std::move(animation));
        }
    }
}

// The tracks of key frames, each on a node of the tree.
void parseTracks(const ObjectReader& in, const NodeSpec& root, TimelineSpec& timeline,
                 int& lastFrame) {
    if (in.has("tracks")) {
        const json& list = in.at("tracks");
        if (!list.is_array()) in.failField("tracks", "must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            Track track = parseTrack(list[i], i, root);
            // The keys are sorted by now, so the last one has the highest frame.
            lastFrame = std::max(lastFrame, track.keys.back().frame);
            timeline.tracks.push_back(std::move(track));
        }
    }
}

// The named frame events, in frame order.
void parseEvents(const ObjectReader& in, TimelineSpec& timeline, int& lastFrame) {
    if (in.has("events")) {
        const json& list = in.at("events");
        if (!list.is_array()) in.failField("events", "must be a list");
        for (size_t i = 0; i < list.size(); ++i) {
            ObjectReader e(list[i], "timeline: event #" + std::to_string(i));
            e.requireField("frame");
            e.requireField("name");
            e.refuseUnknown({"frame", "name"}, "an event");
            FrameEvent event{e.integer("frame", 0), e.text("name")};
            if (event.frame < 0) e.failField("frame", "must not be negative");
            lastFrame = std::max(lastFrame, event.frame);
            timeline.events.push_back(std::move(event));
        }
        // Stable, so events on the same frame keep their order in the file. Unlike key frames,
        // several events may share a frame.
        std::stable_sort(
            timeline.events.begin(), timeline.events.end(),
            [](const FrameEvent& a, const FrameEvent& b) { return a.frame < b.frame; });
    }
}

TimelineSpec parseTimeline(const json& value, const NodeSpec& root) {
    ObjectReader in(value, "timeline");
    in.refuseUnknown({"fps", "duration", "animations", "tracks", "events"}, "the timeline");
    TimelineSpec timeline;
    timeline.fps = in.integer("fps", 60);
    if (timeline.fps <= 0) in.failField("fps", "must be above 0");
    int lastFrame = 0;

    parseAnimations(in, timeline, lastFrame);
    parseTracks(in, root, timeline, lastFrame);
    parseEvents(in, timeline, lastFrame);

    // Has to follow the three lists. With an animation ending at 30, a last key at 45 and an event
    // at 40, lastFrame is 45: without "duration" the timeline lasts 45 frames, 60 is accepted and
    // 40 is refused.
    timeline.duration = in.integer("duration", lastFrame);
    if (timeline.duration < lastFrame) {
        in.failField("duration", "is shorter than frame " + std::to_string(lastFrame) +
                                     " that the timeline uses");
    }
    return timeline;
}

void lineAndColumn(const std::string& text, size_t byte, size_t& line, size_t& column) {
    line = 1;
    column = 1;
    // Position 0 is kept from wrapping around, and a position past the end, as with text that
    // breaks off, is cut to the text's length.
    const size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    for (size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
}

// Searches depth first and returns the first match, leaving `node` itself out. A match deep inside
// the first child thus wins over the second child. The pointer leads into the tree and is valid
// only while the tree stays in place.
const NodeSpec* findByName(const NodeSpec& node, const std::string& name) {
    for (const NodeSpec& child : node.children) {
        if (child.name == name) return &child;
        if (const NodeSpec* found = findByName(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

const char* kindName(NodeKind kind) {
    for (const KindInfo& info : kinds()) {
        if (info.kind == kind) return info.name;
    }
    return "?";
}

// A kind not listed here counts as a widget, and entry() then gives it the widget fields. A new
// kind that is not a widget must therefore be added to the first group.
bool isWidgetKind(NodeKind kind) {
    switch (kind) {
        case NodeKind::Node:
        case NodeKind::Sprite:
        case NodeKind::FileNode:
        case NodeKind::ColorLayer:
            return false;
        default:
            return true;
    }
}

const char* propertyName(Property property) {
    // Without a default case, compilers can warn when a new property has no name here.
    switch (property) {
        case Property::Position:
            return "position";
        case Property::Scale:
            return "scale";
        case Property::Rotation:
            return "rotation";
        case Property::Opacity:
            return "opacity";
        case Property::Color:
            return "color";
        case Property::Visible:
            return "visible";
        case Property::Image:
            return "image";
    }
    return "?";
}

// Each part of the path is looked up at any depth below the previous match, so "panel/ok" also
// finds an "ok" nested several levels inside "panel". Only the first "panel" is tried; if it holds
// no "ok", the result is null. The root's own name is not matched, and an empty path gives the
// root.
const NodeSpec* findSpec(const NodeSpec& root, const std::string& path) {
    const NodeSpec* node = &root;
    size_t start = 0;
    while (node && start < path.size()) {
        const size_t slash = path.find('/', start);
        const std::string name =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // An empty part, as in "/a" or "a//b", matches nothing, so unnamed nodes cannot be reached
        // through it.
        node = name.empty() ? nullptr : findByName(*node, name);
        start = slash == std::string::npos ? path.size() : slash + 1;
        // For "a/" the loop would otherwise end with the match for "a", as `start` has reached the
        // end of the path.
        if (slash != std::string::npos && start == path.size()) node = nullptr;  // trailing '/'
    }
    return node;
}

ParseResult parseLayout(const std::string& fileName, const std::string& text) {
    ParseResult result;
    // Declared outside the second try block because all the readers refer into it. The strings are
    // copied into the LayoutFile, so the result does not depend on it afterwards.
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& e) {
        size_t line = 0, column = 0;
        lineAndColumn(text, e.byte, line, column);
        result.error =
            "malformed JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
        return result;
    }
    try {
        ObjectReader in(document, "file");
        in.requireField("root");
        in.refuseUnknown({"version", "root", "timeline"}, "a layout file");
        const int version = in.integer("version", 1);
        if (version != 1)
            in.failField("version", "is " + std::to_string(version) + "; only 1 is known");
        LayoutFile layout;
        layout.fileName = fileName;
        const json& root = in.at("root");
        // Picks the name for messages before parseNode has checked anything, hence the type tests.
        // An unnamed root appears as "(root)".
        const std::string rootName =
            root.is_object() && root.contains("name") && root["name"].is_string()
                ? root["name"].get<std::string>()
                : "";
        layout.root = parseNode(root, rootName.empty() ? "(root)" : rootName);
        // Needs layout.root complete, since tracks are resolved against it. Without a timeline in
        // the file, layout.timeline keeps its initial value.
        if (in.has("timeline")) layout.timeline = parseTimeline(in.at("timeline"), layout.root);
        result.layout = std::move(layout);
    } catch (const Fault& fault) {
        result.error = fault.what();
    } catch (const json::exception& e) {
        result.error = std::string("unreadable content: ") + e.what();
    }
    return result;
}

}  // namespace eng::layout
