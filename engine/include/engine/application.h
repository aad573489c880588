#pragma once

namespace eng {

// What the drawing surface should have; the delegate fills it before the surface is made.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
};

// The game's application delegate, called by the host program (desktop game or headless
// runner) on the drawing thread.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    virtual void initSurfaceAttributes(SurfaceAttributes& attributes) { (void)attributes; }
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace eng
