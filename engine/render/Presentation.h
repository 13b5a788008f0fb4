#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/core/Math.h"
#include "engine/core/Module.h"
#include "engine/input/StickMapper.h"
#include "engine/render/RenderRegistry.h"
#include "engine/ui/PointerDispatcher.h"
#include "engine/ui/UiRect.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class GlyphCache;
class SceneDrawer;
class SdlEventPump;
class Input;
class GameObject;
class Assets;
class Renderer;

// A captured frame: RGB bytes, rows top to bottom.
struct FrameImage {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    // Channels of one pixel (x from the left, y from the top).
    const uint8_t* at(int x, int y) const {
        return rgb.data() + (static_cast<size_t>(y) * width + x) * 3;
    }
};

// What the player sees and touches. Windowed: an SDL window (resizable, high-DPI aware,
// vsync) whose events feed Input; F11 toggles fullscreen; closing it asks the runtime to
// quit; losing focus or going to the background pauses (the frame driver asks isPaused()).
// Headless: no window; frames are drawn with SDL's software renderer on an offscreen surface,
// and only when a screenshot wants one, since a headless run is a simulation first. Every
// frame, windowed or not, canvases are placed (their elements laid out again only when
// something they depend on changed) and pointer events delivered to the UI.
class Presentation : public Module {
public:
    Presentation(Runtime& rt, const PresentationOptions& options);
    ~Presentation() override;

    void beginFrame(Runtime& rt) override;
    void render(Runtime& rt) override;
    void sceneUnloading(Runtime& rt, Scene& scene) override;

    bool headless() const { return options_.headless; }
    bool isPaused() const { return paused_; }
    Vec2 screenSize() const;
    RenderRegistry& registry() { return registry_; }
    PointerDispatcher& pointers() { return pointers_; }
    GlyphCache& glyphs() { return *glyphs_; }

    // The next render draws the frame and writes it to `path` as PNG (a failure is logged).
    void requestScreenshot(const std::string& path);
    // Draws the current state and writes it now (for --screenshot at exit): the state has not
    // changed since the last frame, so this is that frame. False (logged) on failure.
    bool lastFrameScreenshot(const std::string& path);
    // Draws the current state and returns its pixels.
    FrameImage captureFrame();
    // How headless frames are drawn: the engine's span rasterizer (the default; several times
    // faster) or SDL's software renderer through SDL_RenderGeometry, as the window is drawn.
    enum class HeadlessBackend { Rasterizer, SdlSoftware };
    void setHeadlessBackend(HeadlessBackend b);
    HeadlessBackend headlessBackend() const { return backend_; }
    // Draws the current state to the output without presenting it; returns the number of
    // drawables (the benchmark's unit of work).
    int drawFrame();
    // The world drawables in the order the next frame draws them.
    std::vector<Renderer*> sortedRenderers();

    // Where a UI element's rectangle is on screen; none for an object outside any canvas.
    std::optional<ScreenRect> rectOnScreen(const GameObject& obj);

    // Replays: the devices feed `sink` instead of the game (whose input comes from the
    // recording), the window's size no longer changes the game's screen size, and the
    // keyboard no longer drives the sticks. Null gives the devices back to the game.
    void detachDevices(Input* sink) { sink_ = sink; }
    // Drains the window's events now, outside a frame (a paused replay viewer still answers).
    void pollDevices(Runtime& rt);
    // Windowed frames are drawn and presented only while this is on (a replay fast-forwarding
    // draws nothing).
    void setDrawing(bool on) { drawing_ = on; }
    // Draws the last state again and presents it (a paused viewer).
    void redraw();
    // The number of F8 presses since the last call.
    int takeSaveReplayRequests();
    // Program messages drawn over the window, not part of the scene: a notice at the bottom
    // centre and a status line at the bottom left. Empty hides them.
    void setNotice(std::string text) { notice_ = std::move(text); }
    void setStatus(std::string text) { status_ = std::move(text); }

private:
    void openWindow();
    void createWindow();
    // True for OpenGL that a CPU rasteriser emulates (Mesa's llvmpipe and kin).
    static bool rendersOnTheCpu(SDL_Renderer* r);
    // False on an X11 display of a machine without a GPU device node.
    static bool mayHaveGpu();
    void releaseDevices();
    bool ensureOffscreen();
    void layoutCanvases();
    bool writeShot(const std::string& path);
    void syncScreenSize();
    void drawOverlay();

    Runtime& rt_;
    PresentationOptions options_;
    RenderRegistry registry_;
    PointerDispatcher pointers_;
    StickMapper sticks_;
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<SceneDrawer> drawer_;
    std::unique_ptr<SdlEventPump> pump_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* windowRenderer_ = nullptr;
    SDL_Surface* offscreen_ = nullptr;
    SDL_Renderer* offscreenRenderer_ = nullptr;
    HeadlessBackend backend_ = HeadlessBackend::Rasterizer;
    bool videoStarted_ = false;
    bool fullscreen_ = false;
    bool paused_ = false;
    std::vector<std::string> pendingShots_;
    Input* sink_ = nullptr;
    bool drawing_ = true;
    int saveRequests_ = 0;
    std::string notice_, status_;
    void* overlayFont_ = nullptr;  // TTF_Font, opened on first use
};

// Adds the presentation's asset loaders (sprites) to an asset store. installPresentation does
// this itself; a runtime without the presentation needs it to load scenes with sprites.
void registerPresentationLoaders(Assets& assets);

}  // namespace engine
