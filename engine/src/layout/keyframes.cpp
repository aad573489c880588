#include <algorithm>

#include "engine/layout/layout_file.h"

namespace eng::layout {

KeyFrame sampleTrack(const Track& track, int frame) {
    const std::vector<KeyFrame>& keys = track.keys;
    if (keys.empty()) return KeyFrame{frame, {0, 0, 0}, {}};
    if (frame <= keys.front().frame) return keys.front();
    if (frame >= keys.back().frame) return keys.back();
    const auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                       [](int f, const KeyFrame& key) { return f < key.frame; });
    const KeyFrame& a = *(next - 1);
    const KeyFrame& b = *next;
    KeyFrame result = a;
    result.frame = frame;
    if (track.property == Property::Visible || track.property == Property::Image) return result;
    const float t = static_cast<float>(frame - a.frame) / static_cast<float>(b.frame - a.frame);
    for (int i = 0; i < 3; ++i) result.values[i] = a.values[i] + (b.values[i] - a.values[i]) * t;
    return result;
}

}  // namespace eng::layout
