#pragma once

namespace mainscreen {

// Puts the main screen's factory into the scene manager's table (menu type 1).
void registerScene();

}  // namespace mainscreen
