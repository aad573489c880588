#include "engine/layout/timeline.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/layout/layout_loader.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/sprite.h"
#include "engine/ui/image_view.h"

namespace eng {
namespace {

// Frame times are float sums: this much short of a whole frame counts as reaching it.
constexpr double kFrameTolerance = 1e-4;

// std::lround (halves away from zero) clamped to a byte.
[[gnu::noinline]] uint8_t outsideByte(float value) {
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

// The same without the library call for the values a byte takes, where truncation is floor and
// the sum never passes 255; any other value (NaN too) goes through lround itself. Inline: a
// moving opacity makes one every frame.
[[gnu::always_inline]] inline uint8_t toByte(float value) {
    if (!(value >= 0 && value < 255.5f)) return outsideByte(value);
    const int whole = static_cast<int>(value);
    return static_cast<uint8_t>(whole + (value - static_cast<float>(whole) >= 0.5f ? 1 : 0));
}

}  // namespace

Timeline* Timeline::create(std::shared_ptr<const layout::LayoutFile> file) {
    return createObject<Timeline>(std::move(file));
}

bool Timeline::init(std::shared_ptr<const layout::LayoutFile> file) {
    if (!file) return false;
    file_ = std::move(file);
    fps_ = file_->timeline.fps;
    end_ = getDuration();
    setIdle(true);
    setEndless();
    return true;
}

int Timeline::getDuration() const {
    return file_->timeline.duration;
}
const std::string& Timeline::getFileName() const {
    return file_->fileName;
}

const layout::Animation* Timeline::findAnimation(const std::string& animation) const {
    for (const layout::Animation& a : file_->timeline.animations) {
        if (a.name == animation) return &a;
    }
    return nullptr;
}

std::vector<std::string> Timeline::getAnimationNames() const {
    std::vector<std::string> names;
    for (const layout::Animation& a : file_->timeline.animations) names.push_back(a.name);
    return names;
}

bool Timeline::play(const std::string& animation, bool loop) {
    if (const layout::Animation* a = findAnimation(animation)) {
        startRange(a->start, a->end, a->start, loop);
        return true;
    }
    log(LogLevel::Error, "engine",
        "timeline of \"" + file_->fileName + "\": no animation \"" + animation + "\"");
    return false;
}

// Not playing, its step does nothing: the node's frame work may pass it over.
void Timeline::setPlaying(bool playing) {
    playing_ = playing;
    setIdle(!playing);
}

void Timeline::pause() {
    setPlaying(false);
}

void Timeline::resume() {
    if (positioned_ && (loop_ || current_ < end_)) setPlaying(true);
}

void Timeline::gotoFrameAndPause(int frame) {
    ++generation_;
    setPlaying(false);
    positioned_ = true;
    frameTime_ = 0;
    current_ = std::clamp(frame, 0, getDuration());
    apply();
}

void Timeline::gotoFrameAndPlay(int frame, bool loop) {
    startRange(0, getDuration(), std::clamp(frame, 0, getDuration()), loop);
}

void Timeline::startRange(int start, int end, int first, bool loop) {
    ++generation_;
    start_ = start;
    end_ = end;
    loop_ = loop;
    setPlaying(true);
    positioned_ = true;
    frameTime_ = 0;
    const unsigned generation = generation_;
    enterFrame(first);
    if (generation == generation_) apply();
}

void Timeline::fireFrameEvents(int frame) {
    const auto& events = file_->timeline.events;
    auto it = std::lower_bound(events.begin(), events.end(), frame,
                               [](const layout::FrameEvent& e, int f) { return e.frame < f; });
    const unsigned generation = generation_;
    for (; it != events.end() && it->frame == frame && generation == generation_; ++it) {
        const auto callback = onFrameEvent_;
        callback(it->name, frame);
    }
}

void Timeline::step(float dt) {
    if (!playing_ || !target_) return;
    const double time = frameTime_ + static_cast<double>(dt) * speed_ * fps_;
    // Truncation is std::floor for the times a playing timeline carries (never negative); any
    // other time goes through floor itself, out of line: this step calls nothing but in its
    // tail, so it saves no registers.
    const double reached = time + kFrameTolerance;
    if (!(reached >= 0 && reached < 1e15)) return advanceFloored(time, reached);
    advance(time, static_cast<long>(reached));
}

[[gnu::noinline]] void Timeline::advanceFloored(double time, double reached) {
    advance(time, static_cast<long>(std::floor(reached)));
}

// Kept out of line, so that the step of one frame saves no registers for it.
[[gnu::noinline]] void Timeline::enterFrames(long frames) {
    const long length = end_ - start_ + 1;
    if (loop_ && frames > 2 * length) frames = length + frames % length;  // after a long frame

    // Only a callback can stop or let go of the timeline during its step.
    const RefPtr<Timeline> keep(onLastFrame_ || onFrameEvent_ ? this : nullptr);
    const unsigned generation = generation_;
    const auto stale = [&] { return generation != generation_ || !target_; };
    for (long i = 0; i < frames; ++i) {
        if (current_ < end_ || loop_) {
            enterFrame(current_ < end_ ? current_ + 1 : start_);
            if (stale()) return;
            if (current_ < end_) continue;
        }
        // On the last frame: reached now, or placed there by play or goto.
        if (!loop_) setPlaying(false);
        if (onLastFrame_) {
            const auto callback = onLastFrame_;
            callback();
            if (stale()) return;
        }
        if (!loop_) break;
    }
    show();
}

void Timeline::setUnseen(bool unseen) {
    unseen_ = unseen;
    if (!unseen && owed_) apply();
}

// Every binding is set every frame, over what game code may have changed.
void Timeline::apply() {
    owed_ = false;
    if (!target_) return;
    if (sampled_.holds(current_)) return setBindings<true>();
    setBindings<false>();
}

// The bindings go group by group: each setter writes its own property's fields and marks the
// node the same whatever was set before it, so only two tracks of one node and one property
// could tell the order, and those keep the order of the file within their group. The virtual
// colour and opacity setters are called only for a new value: the same value changes nothing.
// Within the frames every cursor holds (`kHeld`) no cursor is asked whether it holds the frame,
// and no picture can have changed; otherwise those that do not are read anew, and the frames
// they all hold now are kept.
template <bool kHeld>
void Timeline::setBindings() {
    const int frame = current_;
    int first = INT_MIN, last = INT_MAX;  // what every cursor holds (!kHeld)
    Binding* b = bindings_.data();
    Source* source = sources_.data();  // b's, kept up with it where it is read (!kHeld)
    const auto next = [&] {
        ++b;
        if constexpr (!kHeld) ++source;
    };
    // The sample at the frame, `values` of them read; true when it may differ from the last.
    const auto sample = [&](int values) {
        if constexpr (!kHeld) {
            layout::TrackCursor& cursor = source->cursor;
            const bool anew = !cursor.holds(frame);
            if (anew) layout::sampleTrackAnew(*source->track, frame, cursor, b->motion);
            first = std::max(first, cursor.frames.from);
            last = std::min(last, cursor.frames.last());
            if (anew) return true;
        }
        if (!b->motion.moving) return false;
        b->motion.interpolate(frame, values);  // again at the same frame, the same numbers
        return true;
    };
    const auto groupEnd = [this](layout::Property p) { return groupEnds_[static_cast<int>(p)]; };
    for (Binding* end = groupEnd(layout::Property::Position); b != end; next()) {
        sample(2);
        b->node->setPosition(b->motion.values[0], b->motion.values[1]);
    }
    for (Binding* end = groupEnd(layout::Property::Scale); b != end; next()) {
        sample(2);
        b->node->setScale(b->motion.values[0], b->motion.values[1]);
    }
    for (Binding* end = groupEnd(layout::Property::Rotation); b != end; next()) {
        sample(1);
        b->node->setRotation(b->motion.values[0]);
    }
    for (Binding* end = groupEnd(layout::Property::Opacity); b != end; next()) {
        if (sample(1)) b->shown[0] = toByte(b->motion.values[0]);
        if (b->node->getOpacity() != b->shown[0]) b->node->setOpacity(b->shown[0]);
    }
    for (Binding* end = groupEnd(layout::Property::Color); b != end; next()) {
        if (sample(3)) {
            for (int i = 0; i < 3; ++i) b->shown[i] = toByte(b->motion.values[i]);
        }
        const Color3B color{b->shown[0], b->shown[1], b->shown[2]};
        if (b->node->getColor() != color) b->node->setColor(color);
    }
    for (Binding* end = groupEnd(layout::Property::Visible); b != end; next()) {
        if (sample(1)) b->shown[0] = b->motion.values[0] > 0.5f;
        b->node->setVisible(b->shown[0] != 0);
    }
    if constexpr (kHeld) return;
    // A picture is set only when its key changes (the last key it was compared to is kept).
    ShownImage* shown = shownImages_.data();
    for (Binding* end = groupEnd(layout::Property::Image); b != end; next(), ++shown) {
        sample(1);
        const layout::ImageRef* key = source->cursor.image;
        if (shown->key == key) continue;
        shown->key = key;
        if (shown->name != key->name) {
            showImage(*shown, *key);
            shown->name = key->name;
        }
    }
    sampled_.hold(first, last);
}

void Timeline::bind() {
    bindings_.clear();
    sources_.clear();
    sampled_ = {};
    boundShape_.clear();
    bool complete = true;
    for (const layout::Track& track : file_->timeline.tracks) {
        Node* node = layout::findNode(target_, track.nodePath);
        if (!node) {
            log(LogLevel::Warn, "engine",
                "timeline of \"" + file_->fileName + "\": no node \"" + track.nodePath +
                    "\" under \"" + target_->getName() + "\"; its track is skipped");
            complete = false;
            continue;
        }
        bindings_.push_back(Binding{node, {}, {}});
        sources_.push_back(Source{&track, {}});
    }
    // Into groups by property, each in the order of its tracks (an insertion sort: it is
    // stable and needs no buffer), the bindings moved as their sources are.
    const auto byProperty = [](const Source& a, const Source& b) {
        return a.track->property < b.track->property;
    };
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        const auto into =
            std::upper_bound(sources_.begin(), sources_.begin() + i, sources_[i], byProperty) -
            sources_.begin();
        std::rotate(sources_.begin() + into, sources_.begin() + i, sources_.begin() + i + 1);
        std::rotate(bindings_.begin() + into, bindings_.begin() + i, bindings_.begin() + i + 1);
    }
    for (int p = 0; p < layout::kPropertyCount; ++p) {
        const auto property = static_cast<layout::Property>(p);
        const auto end =
            std::partition_point(sources_.begin(), sources_.end(),
                                 [&](const Source& s) { return s.track->property <= property; });
        groupEnds_[p] = bindings_.data() + (end - sources_.begin());
    }
    static_assert(static_cast<int>(layout::Property::Image) == layout::kPropertyCount - 1,
                  "the picture group is the last");
    const Binding* firstImage = groupEnds_[static_cast<int>(layout::Property::Image) - 1];
    shownImages_.assign(
        static_cast<std::size_t>(groupEnds_[layout::kPropertyCount - 1] - firstImage),
        ShownImage{});
    for (ShownImage& shown : shownImages_) {
        Node* node = firstImage[&shown - shownImages_.data()].node;
        shown.sprite = dynamic_cast<Sprite*>(node);
        if (!shown.sprite) shown.view = dynamic_cast<ui::ImageView*>(node);
    }
    if (complete) boundShape_.take(target_);
}

void Timeline::showImage(const ShownImage& shown, const layout::ImageRef& image) {
    const bool frame = image.source == layout::ImageRef::Source::Frame;
    if (shown.sprite) {
        frame ? shown.sprite->setSpriteFrame(image.name) : shown.sprite->setTexture(image.name);
    } else if (shown.view) {
        shown.view->loadTexture(image.name, frame ? ui::TextureType::Frame : ui::TextureType::File);
    }
}

void Timeline::holdBoundNodes() {
    holders_.clear();
    for (const Binding& b : bindings_) {
        if (b.node != target_) holders_.emplace_back(b.node);
    }
}

// Run again on the tree it was bound to, unchanged, the timeline keeps its bindings; a picture
// is shown again as by new bindings.
void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    if (boundShape_.matches(target_)) {
        for (ShownImage& image : shownImages_) {
            image.name.clear();
            image.key = nullptr;
        }
        sampled_ = {};  // the pictures are compared again
    } else {
        bind();
    }
    holdBoundNodes();
    if (positioned_) apply();
}

void Timeline::stop() {
    holders_.clear();
    Action::stop();
}

Timeline* Timeline::clone() const {
    return Timeline::create(file_);
}

Timeline* Timeline::reverse() const {
    log(LogLevel::Error, "engine", "a timeline has no reverse");
    return nullptr;
}

}  // namespace eng
