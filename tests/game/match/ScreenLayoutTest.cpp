#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Presentation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTree.h"
#include "game/match/settings/GameManager.h"
#include "tests/support/TestRuntime.h"

using testing_support::TestRuntime;

namespace {

struct Size {
    int w, h;
};

struct Control {
    std::string path;
    engine::ScreenRect rect;  // window pixels, origin top-left
    engine::Collider2D* collider = nullptr;
    bool pressable = true;  // false for the HUD's read-only pieces
};

std::string pathOf(const engine::GameObject& g) {
    std::string p = g.name;
    for (const engine::GameObject* q = g.parentObject(); q; q = q->parentObject())
        p = q->name + "/" + p;
    return p;
}

// A world rectangle through the main camera, in window pixels.
engine::ScreenRect onScreen(const engine::Camera& cam, engine::Vec2 lo, engine::Vec2 hi, Size s) {
    engine::Vec3 a = cam.worldToScreen(engine::Vec3(lo));
    engine::Vec3 b = cam.worldToScreen(engine::Vec3(hi));
    float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x);
    float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
    return {x0, float(s.h) - y1, x1 - x0, y1 - y0};
}

// Everything a player can press on the current screen: every active collider outside the
// fight's physics (the menu's sprites, the buttons over the camera), every UI button, and the
// named controls of the fight's HUD.
std::vector<Control> controls(TestRuntime& t, Size s, const std::vector<std::string>& hud) {
    std::vector<Control> out;
    engine::Camera* cam = engine::Camera::main(t.rt());
    t.rt().forEachObject([&](engine::GameObject& g) {
        if (!g.activeInHierarchy()) return;
        auto* col = g.getComponent<engine::Collider2D>();
        const bool fightBody = g.layer() != 0 && g.layer() != 5;
        if (col && col->enabled() && !fightBody && cam) {
            auto b = col->bounds();
            out.push_back({pathOf(g), onScreen(*cam, b.min, b.max, s), col, true});
            return;
        }
        const bool named = std::find(hud.begin(), hud.end(), g.name) != hud.end();
        const bool button = g.getComponent<engine::Button>() != nullptr;
        if (button || named) {
            if (auto r = engine::rectOnScreen(g)) out.push_back({pathOf(g), *r, nullptr, button});
        }
    });
    return out;
}

bool overlap(const engine::ScreenRect& a, const engine::ScreenRect& b) {
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > 1 && h > 1;
}

std::string label(Size s) {
    return std::to_string(s.w) + "x" + std::to_string(s.h);
}

// Each control inside the window, large enough for a thumb, pressable where it is drawn (its
// collider is where its picture is), and clear of every other control.
void checkScreen(TestRuntime& t, Size s, const std::string& page,
                 const std::vector<std::string>& hud = {}) {
    SCOPED_TRACE(page + " at " + label(s));
    std::vector<Control> cs = controls(t, s, hud);
    ASSERT_GE(cs.size(), 3u);
    for (const Control& c : cs) {
        EXPECT_GE(c.rect.x, -0.5f) << c.path;
        EXPECT_GE(c.rect.y, -0.5f) << c.path;
        EXPECT_LE(c.rect.x + c.rect.width, s.w + 0.5f) << c.path;
        EXPECT_LE(c.rect.y + c.rect.height, s.h + 0.5f) << c.path;
        if (c.pressable) {
            EXPECT_GE(std::min(c.rect.width, c.rect.height), 36.0f) << c.path << " is too small";
        }
        if (c.collider) {
            engine::Collider2D* hit =
                engine::Physics2D::overlapPoint(c.collider->bounds().center());
            EXPECT_EQ(hit, c.collider) << c.path << " does not answer a tap on its centre";
        }
    }
    for (size_t i = 0; i < cs.size(); ++i) {
        for (size_t j = i + 1; j < cs.size(); ++j) {
            EXPECT_FALSE(overlap(cs[i].rect, cs[j].rect))
                << cs[i].path << " overlaps " << cs[j].path;
        }
    }
    const auto dir = std::filesystem::temp_directory_path() / "ragduel-layout";
    std::filesystem::create_directories(dir);
    auto* p = t.rt().module<engine::Presentation>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->lastFrameScreenshot((dir / (page + "_" + label(s) + ".png")).string()));
}

game::GameManager& gm(TestRuntime& t) {
    return *t.component<game::GameManager>("GameManager");
}

class ScreenLayout : public ::testing::TestWithParam<Size> {
protected:
    TestRuntime t{{.assetRoot = {},
                   .physics = true,
                   .presentation = true,
                   .width = GetParam().w,
                   .height = GetParam().h}};
    void openMenu() {
        t.load("Menu");
        t.frames(10);
    }
};

TEST_P(ScreenLayout, MenuPagesKeepEveryButtonOnScreenAndApart) {
    openMenu();
    checkScreen(t, GetParam(), "title");
    gm(t).Player1_OnClicked();
    t.frames(5);
    checkScreen(t, GetParam(), "one-player");
    gm(t).Player2_OnClicked();
    t.frames(5);
    checkScreen(t, GetParam(), "two-players");
}

TEST_P(ScreenLayout, SurvivalPageWithAndWithoutTheSecondPlayer) {
    openMenu();
    gm(t).Fight_OnClicked();
    t.frames(5);
    checkScreen(t, GetParam(), "survival");
    gm(t).touchObject(*t.find("AddPlayer"));
    t.frames(5);
    checkScreen(t, GetParam(), "survival-two");
}

TEST_P(ScreenLayout, FightHudAndRoundEndStayOnScreenAndApart) {
    openMenu();
    gm(t).Player2_OnClicked();
    gm(t).HealthBar = true;
    t.rt().loadSceneNow("duel");
    t.frames(30);
    const std::vector<std::string> hud = {"Fond Joystick", "BarreGauche", "BarreDroite",
                                          "ScoreGauche",   "ScoreDroite", "Nom"};
    checkScreen(t, GetParam(), "fight", hud);
    // The round end while the native layer holds the game: the restart button and the prize
    // notice are both up.
    engine::GameObject* restart = t.find("Canvas")->findChild("RestartBtn");
    ASSERT_NE(restart, nullptr);
    restart->setActive(true);
    ASSERT_TRUE(gm(t).SkinWinAffiche);
    gm(t).SkinWinAffiche->getComponent<engine::Image>()->setEnabled(true);
    t.frames(2);
    checkScreen(t, GetParam(), "round-end",
                {"Fond Joystick", "BarreGauche", "BarreDroite", "ScoreGauche", "ScoreDroite", "Nom",
                 "SkinSuccess"});
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLayout,
                         ::testing::Values(Size{800, 600}, Size{1280, 720}, Size{2560, 1080},
                                           Size{720, 1280}),
                         [](const auto& info) { return label(info.param); });

}  // namespace
