#include <algorithm>
#include <climits>

#include "engine/layout/layout_file.h"

namespace eng::layout {

namespace {

const ImageRef kNoImage;  // the picture of a track without keys

// The key's values as they stand, and its picture where it is kept (nothing is copied).
void hold(const KeyFrame& key, TrackCursor& cursor, TrackMotion& motion) {
    for (int i = 0; i < 3; ++i) motion.values[i] = key.values[i];
    cursor.image = &key.image;
}

bool alike(const KeyFrame& a, const KeyFrame& b) {
    return a.values[0] == b.values[0] && a.values[1] == b.values[1] && a.values[2] == b.values[2];
}

// The key before `frame` (first < frame < last): mostly the cursor's key or the next one, as
// frames move on by one.
std::size_t keyBefore(const std::vector<KeyFrame>& keys, int frame, std::size_t start) {
    const std::size_t last = keys.size() - 1;
    if (start < last && keys[start].frame <= frame) {
        if (frame < keys[start + 1].frame) return start;
        if (start + 1 < last && frame < keys[start + 2].frame) return start + 1;
    }
    const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                       [](int f, const KeyFrame& key) { return f < key.frame; });
    return static_cast<std::size_t>(next - keys.begin()) - 1;
}

}  // namespace

// The cursor does not hold the frame: the track is read.
void sampleTrackAnew(const Track& track, int frame, TrackCursor& cursor, TrackMotion& motion) {
    const std::vector<KeyFrame>& keys = track.keys;
    motion.moving = false;
    if (keys.empty()) {
        for (float& value : motion.values) value = 0;
        cursor.image = &kNoImage;
        cursor.frames.hold(INT_MIN, INT_MAX), cursor.key = 0;
        return;
    }
    if (frame <= keys.front().frame) {
        hold(keys.front(), cursor, motion);
        cursor.frames.hold(INT_MIN, keys.front().frame), cursor.key = 0;
        return;
    }
    if (frame >= keys.back().frame) {
        hold(keys.back(), cursor, motion);
        cursor.frames.hold(keys.back().frame, INT_MAX), cursor.key = keys.size() - 1;
        return;
    }
    const std::size_t key = keyBefore(keys, frame, cursor.key);
    const KeyFrame& a = keys[key];
    const KeyFrame& b = keys[key + 1];
    // Frames from a (after the first key, which holds on its own) up to b's frame take this path.
    cursor.frames.hold(std::max(a.frame, keys.front().frame + 1), b.frame - 1);
    cursor.key = key;
    cursor.image = &a.image;
    if (track.property == Property::Visible || track.property == Property::Image) {
        for (int i = 0; i < 3; ++i) motion.values[i] = a.values[i];
        return;
    }
    motion.start = a.frame;
    motion.length = static_cast<float>(b.frame - a.frame);
    const float t = motion.at(frame);
    for (int i = 0; i < 3; ++i) {
        motion.base[i] = a.values[i];
        motion.change[i] = b.values[i] - a.values[i];
        motion.values[i] = motion.base[i] + motion.change[i] * t;
    }
    // Between two keys alike the sum gives the same number for every t in [0, 1).
    motion.moving = !alike(a, b);
}

TrackSample sampleTrack(const Track& track, int frame) {
    TrackCursor cursor;
    TrackMotion motion;
    sampleTrackAnew(track, frame, cursor, motion);  // for any frame, INT_MIN too
    return {frame, {motion.values[0], motion.values[1], motion.values[2]}, cursor.image};
}

}  // namespace eng::layout
