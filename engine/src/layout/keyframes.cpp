#include <algorithm>

#include "engine/layout/layout_file.h"

namespace eng::layout {

namespace {

// The key's values as they stand, and its picture where it is kept (nothing is copied).
TrackSample held(const KeyFrame& key) {
    return {key.frame, {key.values[0], key.values[1], key.values[2]}, &key.image};
}

}  // namespace

TrackSample sampleTrack(const Track& track, int frame) {
    static const ImageRef kNoImage;
    const std::vector<KeyFrame>& keys = track.keys;
    if (keys.empty()) return TrackSample{frame, {0, 0, 0}, &kNoImage};
    if (frame <= keys.front().frame) return held(keys.front());
    if (frame >= keys.back().frame) return held(keys.back());
    const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                       [](int f, const KeyFrame& key) { return f < key.frame; });
    const KeyFrame& a = *(next - 1);
    const KeyFrame& b = *next;
    TrackSample result = held(a);
    result.frame = frame;
    if (track.property == Property::Visible || track.property == Property::Image) return result;
    const float t = static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame);
    for (int i = 0; i < 3; ++i) result.values[i] = a.values[i] + (b.values[i] - a.values[i]) * t;
    return result;
}

}  // namespace eng::layout
