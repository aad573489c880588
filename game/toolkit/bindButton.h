#pragma once
#include <functional>

#include "engine/ui/widget.h"

namespace kt {

// Calls callback, then plays sound effect clickSound: when a touch on the widget ends inside
// it (onPress false) or when it begins (onPress true). A touch that moves out or is cancelled
// runs nothing. clickSound -2 is the click (effect 32), -1 silence. Replaces the widget's
// earlier touch callback.
void bindButton(eng::ui::Widget* button, std::function<void()> callback, bool onPress = false,
                int clickSound = -2);

// The same, playing soundIfTrue or soundIfFalse by what the callback returns.
void bindButton(eng::ui::Widget* button, std::function<bool()> callback, bool onPress,
                int soundIfTrue, int soundIfFalse);

}  // namespace kt
