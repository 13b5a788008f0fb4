#pragma once

namespace engine {
class Runtime;
}

namespace app {

// The quit buttons lead to the farewell page. On the phone the host closes the application
// from there; on the desktop nothing would, and the program would sit on a page with no way
// out. So on the desktop the program ends once that page has been up for a moment.
class QuitPage {
public:
    static constexpr const char* kScene = "Attention";
    static constexpr double kShownSeconds = 1.5;  // real time, so slow motion cannot stretch it

    // Called after every frame.
    void afterFrame(engine::Runtime& rt);

private:
    double shownAt_ = -1;  // unscaled time the page was first seen, -1 while it is not up
};

}  // namespace app
