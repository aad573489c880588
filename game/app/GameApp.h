#pragma once
#include "engine/application.h"

// The application delegate: one per process, made when the host loads the library.
class GameApp : public eng::ApplicationDelegate {
public:
    // Registers the library's natives with the host, as loading the library does on the phone.
    GameApp();

    void initSurfaceAttributes(eng::SurfaceAttributes& attributes) override;
    bool applicationDidFinishLaunching() override;
    // Only the frame loop stops and starts again: sound, clock and save are the natives' job.
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
