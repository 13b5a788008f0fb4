#include "engine/render/Presentation.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/SdlEventPump.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/PngWriter.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace engine {

void registerPresentationLoaders(Assets& assets) {
    Sprite::registerLoader(assets);
}

Presentation::Presentation(Runtime& rt, const PresentationOptions& options)
    : rt_(rt), options_(options) {
    if (options_.width <= 0) options_.width = 1280;
    if (options_.height <= 0) options_.height = 720;
    rt.input().setScreenSize(options_.width, options_.height);
    registerPresentationLoaders(rt.assets());
    glyphs_ = std::make_unique<GlyphCache>(options_.fontPath);  // LoadError on a bad font
    drawer_ = std::make_unique<SceneDrawer>();
    if (!options_.headless) {
        try {
            openWindow();
        } catch (...) {
            releaseDevices();
            throw;
        }
    }
}

Presentation::~Presentation() {
    releaseDevices();
}

void Presentation::releaseDevices() {
    if (overlayFont_) TTF_CloseFont(static_cast<TTF_Font*>(overlayFont_));
    overlayFont_ = nullptr;
    if (glyphs_) glyphs_->releaseTextures();
    pump_.reset();
    if (windowRenderer_) SDL_DestroyRenderer(windowRenderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    windowRenderer_ = offscreenRenderer_ = nullptr;
    window_ = nullptr;
    offscreen_ = nullptr;
    if (videoStarted_)
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    videoStarted_ = false;
}

void Presentation::openWindow() {
    // A touch must arrive as a finger only, never also as a mouse click.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() +
                                 "); run with --headless where there is no display");
    }
    videoStarted_ = true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::info(std::string("no gamepad support: ") + SDL_GetError());
    }
    if (!mayHaveGpu()) {
        // Without a GPU device OpenGL could only be emulated on the CPU (see below): never
        // load it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        createWindow();
        windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    } else {
        createWindow();
        windowRenderer_ =
            SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (windowRenderer_ && rendersOnTheCpu(windowRenderer_)) {
        // OpenGL emulated on the CPU (a display without a GPU driver, a virtual X server)
        // draws our flat shapes no faster than SDL's own software renderer, and its shader
        // compiler keeps some 90 MB resident. Start again without it.
        Log::info("no hardware OpenGL on this display; drawing with the software renderer");
        SDL_DestroyRenderer(windowRenderer_);
        windowRenderer_ = nullptr;
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        createWindow();
    }
    if (!windowRenderer_) windowRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!windowRenderer_)
        throw std::runtime_error(std::string("cannot draw to the window (") + SDL_GetError() + ")");
    pump_ = std::make_unique<SdlEventPump>();
    syncScreenSize();
}

void Presentation::createWindow() {
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options_.width, options_.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_)
        throw std::runtime_error(std::string("cannot open a window (") + SDL_GetError() + ")");
}

bool Presentation::mayHaveGpu() {
    if (std::strcmp(SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "", "x11") != 0)
        return true;  // only the X11 desktop is known to fall back to CPU OpenGL
    std::error_code ec;
    for (const char* node : {"/dev/dri", "/dev/nvidia0", "/dev/nvidiactl"}) {
        if (std::filesystem::exists(node, ec)) return true;
    }
    return false;
}

bool Presentation::rendersOnTheCpu(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name) return false;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    // The renderer's context is current: ask the driver who it is.
    using GetString = const unsigned char* (*)(unsigned);
    constexpr unsigned kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    const std::string n(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
        if (n.find(soft) != std::string::npos) return true;
    }
    return false;
}

void Presentation::syncScreenSize() {
    if (!windowRenderer_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(windowRenderer_, &w, &h);
    if (w > 0 && h > 0) rt_.input().setScreenSize(w, h);
}

Vec2 Presentation::screenSize() const {
    return {static_cast<float>(rt_.input().screenWidth()),
            static_cast<float>(rt_.input().screenHeight())};
}

void Presentation::beginFrame(Runtime& rt) {
    pollDevices(rt);
    if (!sink_)
        sticks_.update(rt.input(), pump_ ? pump_->pads() : std::array<StickMapper::Pad, 2>{});
}

void Presentation::pollDevices(Runtime& rt) {
    if (sink_) sink_->newFrame();
    if (!pump_) return;
    if (!sink_) syncScreenSize();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    Vec2 out = screenSize();
    Vec2 scale{ww > 0 ? out.x / ww : 1, wh > 0 ? out.y / wh : 1};
    SdlEventPump::Outcome o;
    pump_->poll(sink_ ? *sink_ : rt.input(), scale, out, o);
    if (o.quit) rt.requestQuit();
    if (o.toggleFullscreen) {
        fullscreen_ = !fullscreen_;
        SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    if ((o.resized || o.toggleFullscreen) && !sink_) syncScreenSize();
    if (o.pauseChange > 0) paused_ = true;
    if (o.pauseChange < 0) paused_ = false;
    if (o.saveReplay) ++saveRequests_;
}

int Presentation::takeSaveReplayRequests() {
    int n = saveRequests_;
    saveRequests_ = 0;
    return n;
}

void Presentation::redraw() {
    if (!windowRenderer_) return;
    drawFrame();
    drawOverlay();
    SDL_RenderPresent(windowRenderer_);
}

// Program messages in the look of the game's toasts: light text on a dark translucent strip.
void Presentation::drawOverlay() {
    if (!windowRenderer_ || (notice_.empty() && status_.empty())) return;
    const Vec2 size = screenSize();
    const int px = std::max(14, static_cast<int>(size.y / 32));
    if (!overlayFont_) {
        if (!TTF_WasInit() && TTF_Init() != 0) return;
        overlayFont_ = TTF_OpenFont(glyphs_->fontPath().c_str(), px);
        if (!overlayFont_) return;
    }
    auto* font = static_cast<TTF_Font*>(overlayFont_);
    auto draw = [&](const std::string& text, bool bottom) {
        if (text.empty()) return;
        SDL_Surface* surf =
            TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(windowRenderer_, surf);
        const int pad = px / 2;
        SDL_Rect box{0, 0, surf->w + 2 * pad, surf->h + pad};
        if (bottom) {
            box.x = (static_cast<int>(size.x) - box.w) / 2;
            box.y = static_cast<int>(size.y) - box.h - px;
        } else {
            box.x = pad;  // the bottom left corner, below the joystick, clear of the bars
            box.y = static_cast<int>(size.y) - box.h;
        }
        SDL_SetRenderDrawBlendMode(windowRenderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(windowRenderer_, 0, 0, 0, 170);
        SDL_RenderFillRect(windowRenderer_, &box);
        SDL_Rect at{box.x + pad, box.y + pad / 2, surf->w, surf->h};
        if (tex) {
            SDL_RenderCopy(windowRenderer_, tex, nullptr, &at);
            SDL_DestroyTexture(tex);
        }
        SDL_FreeSurface(surf);
    };
    draw(status_, false);
    draw(notice_, true);
}

void Presentation::layoutCanvases() {
    for (Canvas* c : registry_.liveCanvases()) c->layout();
}

void Presentation::render(Runtime& rt) {
    layoutCanvases();
    std::vector<Canvas*> order = uitree::drawOrder(registry_.liveCanvases());
    pointers_.dispatch(rt.input(), order, screenSize());
    std::vector<std::string> shots;
    shots.swap(pendingShots_);
    if (!options_.headless) {
        if (!drawing_) return;  // a shot asked for while nothing is drawn is not taken
        drawFrame();
        drawOverlay();
        for (auto& path : shots) writeShot(path);
        SDL_RenderPresent(windowRenderer_);
    } else if (!shots.empty()) {
        for (auto& path : shots) writeShot(path);
    }
}

void Presentation::sceneUnloading(Runtime&, Scene&) {
    pointers_.reset();
}

bool Presentation::ensureOffscreen() {
    int w = rt_.input().screenWidth(), h = rt_.input().screenHeight();
    if (w <= 0 || h <= 0) return false;
    if (offscreen_ && (offscreen_->w != w || offscreen_->h != h)) {
        glyphs_->releaseTextures();
        if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
        SDL_FreeSurface(offscreen_);
        offscreenRenderer_ = nullptr;
        offscreen_ = nullptr;
    }
    if (!offscreen_) {
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!offscreen_) {
            Log::error(std::string("cannot make the offscreen frame: ") + SDL_GetError());
            return false;
        }
    }
    if (backend_ == HeadlessBackend::SdlSoftware && !offscreenRenderer_) {
        offscreenRenderer_ = SDL_CreateSoftwareRenderer(offscreen_);
        if (!offscreenRenderer_) {
            Log::error(std::string("cannot start the software renderer: ") + SDL_GetError());
            return false;
        }
    }
    return true;
}

void Presentation::setHeadlessBackend(HeadlessBackend b) {
    if (b == backend_) return;
    backend_ = b;
    if (offscreenRenderer_) {
        glyphs_->releaseTextures();
        SDL_DestroyRenderer(offscreenRenderer_);
        offscreenRenderer_ = nullptr;
    }
}

int Presentation::drawFrame() {
    layoutCanvases();
    if (windowRenderer_)
        return drawer_->draw(rt_, registry_, windowRenderer_, screenSize(), glyphs_.get())
            .drawables;
    if (!ensureOffscreen()) return 0;
    if (offscreenRenderer_) {
        int n = drawer_->draw(rt_, registry_, offscreenRenderer_, screenSize(), glyphs_.get())
                    .drawables;
        SDL_RenderFlush(offscreenRenderer_);
        return n;
    }
    return drawer_->draw(rt_, registry_, offscreen_, screenSize(), glyphs_.get()).drawables;
}

std::vector<Renderer*> Presentation::sortedRenderers() {
    return drawer_->sortedRenderers(registry_);
}

FrameImage Presentation::captureFrame() {
    FrameImage img;
    drawFrame();
    drawOverlay();  // a window's shot is what the player sees, program messages included
    SDL_Renderer* r = windowRenderer_ ? windowRenderer_ : offscreenRenderer_;
    int w = 0, h = 0;
    if (r) {
        SDL_GetRendererOutputSize(r, &w, &h);
    } else if (offscreen_) {
        w = offscreen_->w;
        h = offscreen_->h;
    } else {
        return img;
    }
    img.width = w;
    img.height = h;
    img.rgb.resize(static_cast<size_t>(w) * h * 3);
    int ok = r ? SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGB24, img.rgb.data(), w * 3)
               : SDL_ConvertPixels(w, h, offscreen_->format->format, offscreen_->pixels,
                                   offscreen_->pitch, SDL_PIXELFORMAT_RGB24, img.rgb.data(), w * 3);
    if (ok != 0) {
        Log::error(std::string("cannot read the frame back: ") + SDL_GetError());
        img = {};
    }
    return img;
}

bool Presentation::writeShot(const std::string& path) {
    FrameImage img = captureFrame();
    std::string error;
    if (img.width == 0) {
        Log::error(path + ": no frame to write");
        return false;
    }
    if (!PngWriter::write(path, img.width, img.height, img.rgb.data(), error)) {
        Log::error(error);
        return false;
    }
    return true;
}

void Presentation::requestScreenshot(const std::string& path) {
    pendingShots_.push_back(path);
}

bool Presentation::lastFrameScreenshot(const std::string& path) {
    return writeShot(path);
}

std::optional<ScreenRect> Presentation::rectOnScreen(const GameObject& obj) {
    return engine::rectOnScreen(obj);
}

}  // namespace engine
