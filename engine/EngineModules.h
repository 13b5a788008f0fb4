#pragma once
#include <string>

namespace engine {

class Runtime;

struct PresentationOptions {
    bool headless = true;  // no window, no audio device; offscreen software rendering
    int width = 1280, height = 720;
    std::string fontPath;  // empty: the default font found at run time
    std::string title = "ragduel";
};

// Plugs the platform layers into a runtime: physics, then presentation (rendering, UI, input
// devices, audio, animation). The program and the test harness both go through here.
void installPhysics(Runtime& rt);
void installPresentation(Runtime& rt, const PresentationOptions& options);

}  // namespace engine
