#pragma once
#include <string>

#include "engine/ui/forward.h"

// Small pieces the main screen's files share.
namespace mainscreen {

// A random integer in 0..n: trunc((n + 1) * r), r from the C library's 48-bit generator.
int randomInteger(int n);

// Normal and pressed pictures of a button, as sheet frames; a button already showing them is
// left alone (the HUD sets them every frame).
void setButtonImages(eng::ui::Button* button, const std::string& normal,
                     const std::string& pressed);

// "MM:SS" and "HH:MM:SS", two digits each.
std::string minutesText(int seconds);
std::string hoursText(int seconds);

// part * 100 / whole for a bar, 0 when there is no whole.
float percentOf(double part, double whole);

}  // namespace mainscreen
