#pragma once

// The start-up screens in the scene manager's factory table.
namespace startup {

// Fills in the logo, loading, help and opening screens; the other entries stay as they are.
void registerScenes();

}  // namespace startup
