#pragma once
#include <string>
#include <vector>

// What the loading screen prepares, one entry a frame, in this order: every sprite sheet into
// the sprite-frame cache, then every layout built once. The loading hints are shown one at a
// time under the progress.
namespace preload {

inline constexpr int kSheetCount = 76;
inline constexpr int kLayoutCount = 124;
inline constexpr int kHintCount = 13;

// 28 effect sheets, 30 monster sheets, 9 interface sheets, 9 hero sheets.
const std::vector<std::string>& sheets();
// The main layout, 15 help layouts, 30 monster layouts, 27 panel layouts, 42 effect layouts,
// 9 hero layouts.
const std::vector<std::string>& layouts();
const std::vector<std::string>& loadingHints();

}  // namespace preload
