/*
 * Draws a win table by building a throwaway scene and saving a picture of it. drawHeatMap sizes
 * the picture from the number of labels, starts a headless runtime of that size, centres a camera
 * on it, fills the scene through Canvas, runs one step and saves the last frame. Layout is
 * reckoned in pixels with y growing downwards, and Canvas turns that into world units with y up.
 * Camera and Canvas must use the same kPx, or the drawing no longer fills the picture.
 */
#include "tools/lab/HeatMap.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/EngineModules.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace lab {

namespace {

// The picture is laid out in pixels; the camera shows one world unit as kPx pixels, y up, with
// the top-left corner of the picture at the origin.
constexpr float kPx = 10;
// In pixels: the side of a cell, the column for row labels, the space above the grid and the space
// below it for the legend.
constexpr int kCell = 44, kLabelW = 130, kTop = 120, kLegendH = 130;

engine::Color rateColour(double rate) {
    if (rate < 0) return {0.82f, 0.83f, 0.86f, 1};  // never met
    const engine::Color lose{0.87f, 0.27f, 0.27f, 1}, even{0.97f, 0.97f, 0.97f, 1},
        win{0.20f, 0.49f, 0.90f, 1};
    auto mix = [](engine::Color a, engine::Color b, float t) {
        return engine::Color{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
                             1};
    };
    const float t = static_cast<float>(rate);
    // Two straight ramps that meet at 0.5: a rate of 0.25 gives 0.5 on the first, halfway from red
    // to white, and 0.75 gives 0.5 on the second, halfway from white to blue.
    return t < 0.5f ? mix(lose, even, t * 2) : mix(even, win, (t - 0.5f) * 2);
}

class Canvas {
public:
    // Keeps only a reference, so the runtime must outlive the canvas.
    Canvas(engine::Runtime& rt) : rt_(rt) {}
    void rect(float x, float y, float w, float h, engine::Color c, int order = 0) {
        auto* g = rt_.createObject("cell");
        // x and y are the top-left corner but an object is placed by its centre: x 131, y 121 and
        // a size of 42 give (152, 142) in pixels, so (15.2, -14.2) in the world.
        g->transform().setLocalPosition({(x + w / 2) / kPx, -(y + h / 2) / kPx, 0});
        g->transform().setLocalScale({w / kPx, h / kPx, 1});
        auto* s = g->addComponent<engine::SpriteRenderer>();
        s->color = c;
        s->sortingOrder = order;
    }
    // Text centred on (x, y), `px` pixels high.
    void text(const std::string& t, float x, float y, float px, engine::Color c,
              engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter, float degrees = 0) {
        auto* g = rt_.createObject("label");
        g->transform().setLocalPosition({x / kPx, -y / kPx, 0});
        if (degrees != 0) g->transform().setLocalRotation(degrees);
        auto* m = g->addComponent<engine::TextMesh>();
        m->text = t;
        m->color = c;
        m->anchor = anchor;
        m->fontSize = 10;
        m->characterSize = px / kPx;
        // Above the rectangles, whose order is 0 unless given, so a cell does not cover its own
        // number.
        m->sortingOrder = 10;
    }

private:
    engine::Runtime& rt_;
};

}  // namespace

bool drawHeatMap(const WinTable& table, const std::string& title, const std::string& rowAxis,
                 const std::string& columnAxis, const std::string& pngPath) {
    const int n = static_cast<int>(table.labels.size());
    // The minimum leaves room for title and legend: 3 contenders need 130 + 132 + 40 = 302 and get
    // 760, while 20 need 1050 and get that.
    const int width = std::max(kLabelW + n * kCell + 40, 760);
    const int height = kTop + n * kCell + kLegendH;

    auto assets = std::make_shared<engine::Assets>(engine::defaultAssetRoot());
    engine::SceneLoader::registerLoaders(*assets);
    engine::Runtime rt(assets, std::make_unique<engine::VirtualClock>());
    engine::PresentationOptions po;
    po.headless = true;
    po.width = width;
    po.height = height;
    engine::installPresentation(rt, po);

    auto* camObj = rt.createObject("Main Camera");
    camObj->transform().setLocalPosition({width / 2.0f / kPx, -height / 2.0f / kPx, -10});
    auto* cam = camObj->addComponent<engine::Camera>();
    // Half the picture's height in world units: 10 contenders make it 690 pixels high, which gives
    // 34.5.
    cam->orthographicSize = height / 2.0f / kPx;
    cam->backgroundColor = {0.12f, 0.14f, 0.18f, 1};

    Canvas c(rt);
    const engine::Color ink{0.93f, 0.94f, 0.96f, 1}, dim{0.62f, 0.66f, 0.72f, 1};
    c.text(title, width / 2.0f, 30, 24, ink);
    c.text(rowAxis + " (rows) against " + columnAxis + " (columns): the row's win rate in %",
           width / 2.0f, 62, 15, dim);
    const float gridX = kLabelW, gridY = kTop;
    for (int i = 0; i < n; ++i) {
        const auto& l = table.labels[static_cast<size_t>(i)];
        c.text(l, gridX - 8, gridY + i * kCell + kCell / 2.0f, 13, ink,
               engine::TextAnchor::MiddleRight);
        // Column labels start just above the grid and are turned by 60 degrees, so names longer
        // than a cell is wide do not run into each other.
        c.text(l, gridX + i * kCell + kCell / 2.0f, gridY - 8, 12, ink,
               engine::TextAnchor::MiddleLeft, 60);
        for (int j = 0; j < n; ++j) {
            // Cells are read as [row][column], so the table needs as many rows and columns as it
            // has labels.
            const auto& cell = table.cells[static_cast<size_t>(i)][static_cast<size_t>(j)];
            const float x = gridX + j * kCell, y = gridY + i * kCell;
            // The inset of one pixel on each side leaves a two-pixel line of background between
            // neighbours.
            c.rect(x + 1, y + 1, kCell - 2, kCell - 2, rateColour(cell.rate()));
            if (cell.rounds) {
                char pct[8];
                // Adding 0.5 before the cut to int rounds to the nearest percent: 0.625 becomes
                // 63.
                std::snprintf(pct, sizeof pct, "%d", static_cast<int>(cell.rate() * 100 + 0.5));
                c.text(pct, x + kCell / 2.0f, y + kCell / 2.0f, 15, {0.1f, 0.1f, 0.12f, 1});
            }
        }
    }
    // Legend: the colour scale, and what the diagonal and grey cells mean.
    const float ly = gridY + n * kCell + 34, lx = gridX, lw = 240;
    for (int k = 0; k < 24; ++k) {
        // Dividing by 23 makes the first of the 24 swatches exactly 0 and the last exactly 1. Each
        // is half a pixel wider than its step of 10, so no gap shows between them.
        c.rect(lx + k * lw / 24, ly, lw / 24 + 0.5f, 16, rateColour(k / 23.0));
    }
    c.text("0%", lx, ly + 30, 12, dim);
    c.text("50%", lx + lw / 2, ly + 30, 12, dim);
    c.text("100%", lx + lw, ly + 30, 12, dim);
    c.text("diagonal: the Blue side's rate in mirror rounds", lx + lw + 24, ly + 2, 12, dim,
           engine::TextAnchor::MiddleLeft);
    c.text("grey: never met; a timed-out round is won by neither", lx + lw + 24, ly + 22, 12, dim,
           engine::TextAnchor::MiddleLeft);

    // The step produces the frame saved below, so everything must be in the scene by now.
    rt.stepFixed(1);
    auto* pres = rt.module<engine::Presentation>();
    if (!pres || !pres->lastFrameScreenshot(pngPath)) {
        std::fprintf(stderr, "ragduel-lab: could not write %s\n", pngPath.c_str());
        return false;
    }
    return true;
}

}  // namespace lab
