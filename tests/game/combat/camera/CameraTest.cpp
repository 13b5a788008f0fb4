#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "game/combat/camera/cameraDualJoystick.h"
#include "game/combat/camera/camerafollow.h"
#include "game/match/settings/GameManager.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using game::cameraDualJoystick;
using Match = game::cameraDualJoystick::Match;

TEST(Camera, SizeGrowsWithTheDistanceBetweenTheFighters) {
    struct Case {
        Match m;
        float d, want;
    };
    for (Case c : {Case{Match::DuelTwo, 16.9f, 11.69f}, Case{Match::DuelTwo, 20.9f, 12.69f},
                   Case{Match::DuelTwo, 0, 11.69f - 16.9f * 0.25f},
                   Case{Match::DuelOne, 16.9f, 11.69f}, Case{Match::DuelOne, 21.9f, 12.69f},
                   Case{Match::SurvivalTwo, 16.9f, 11.69f}, Case{Match::SurvivalTwo, 26.9f, 12.69f},
                   // the closest two-player survival zoom stops at TwoPlayerFocusValue
                   Case{Match::SurvivalTwo, 0, 10.5f}, Case{Match::SurvivalOne, 40, 9.25f}}) {
        EXPECT_NEAR(cameraDualJoystick::sizeFor(c.m, c.d, 9.25f, 10.5f), c.want, 1e-4)
            << static_cast<int>(c.m) << " at " << c.d;
    }
}

class CameraScene : public ::testing::Test {
protected:
    void SetUp() override {
        assets.writeScene("cam", R"({ "scene": "cam", "objects": [
          { "name": "J1", "position": [-8.45, -6] },
          { "name": "J2", "position": [8.45, -6] },
          { "name": "Main Camera", "position": [3, 4, -10], "components": [
              { "type": "Camera" },
              { "type": "cameraDualJoystick", "Joueur": "J1", "Joueur2": "J2", "tailleCamera": 9,
                "TwoPlayerFocusValue": 10.5 } ] },
          { "name": "Suiveur", "position": [0, 0, -10], "components": [
              { "type": "camerafollow", "Joueur": "J1", "delay": 2 } ] } ] })");
    }
    struct Run {
        testing_support::TestRuntime t;
        game::GameManager* gm;
    };
    std::unique_ptr<Run> start(bool survival, bool onePlayer, bool two) {
        auto r = std::unique_ptr<Run>(
            new Run{testing_support::TestRuntime({.assetRoot = assets.root()}), nullptr});
        r->gm = r->t.rt().createObject("GameManager")->addComponent<game::GameManager>();
        r->gm->Survival = survival;
        r->gm->OnePlayer = onePlayer;
        r->gm->TwoPlayerSurvival = two;
        r->t.load("cam");
        return r;
    }
    testing_support::TempAssets assets;
};

TEST_F(CameraScene, StartsAtItsSceneSizeThenFramesBothFighters) {
    auto r = start(false, false, false);
    auto* cam = r->t.component<engine::Camera>("Main Camera");
    auto* c = r->t.component<cameraDualJoystick>("Main Camera");
    EXPECT_FLOAT_EQ(cam->orthographicSize, 9);
    EXPECT_FLOAT_EQ(c->SmouthCamera, 9);
    ASSERT_TRUE(c->SkinChoose);
    r->t.frames(240);
    engine::Vec3 p = r->t.find("Main Camera")->transform().position();
    EXPECT_NEAR(p.x, 0, 0.01);  // midway
    EXPECT_NEAR(p.y, -6, 0.01);
    EXPECT_NEAR(cam->orthographicSize, 11.69f, 1e-3);  // 16.9 apart
    EXPECT_NEAR(c->Zoom.x, p.x + 8.45f, 1e-3);
    EXPECT_NEAR(c->Zoom.y, p.y + 6, 1e-3);
    EXPECT_EQ(c->Zoom.z, 0);
    // The camera's children keep their place on screen: its scale follows the zoom.
    engine::Vec3 s = r->t.find("Main Camera")->transform().localScale();
    EXPECT_NEAR(s.x, 11.69f / 9, 1e-4);
    EXPECT_NEAR(s.y, 11.69f / 9, 1e-4);
}

TEST_F(CameraScene, EachMatchAimsAtItsOwnPoint) {
    struct Case {
        bool survival, onePlayer, two;
        float x, size;
    };
    // J1 at -8.45, J2 at 8.45.
    for (Case c : {Case{false, true, false, (5 * -8.45f + 8.45f) / 6, 11.69f},
                   Case{true, true, false, -8.45f, 9}, Case{true, false, true, 0, 11.69f}}) {
        auto r = start(c.survival, c.onePlayer, c.two);
        r->t.frames(300);
        EXPECT_NEAR(r->t.find("Main Camera")->transform().position().x, c.x, 0.02)
            << c.survival << c.onePlayer << c.two;
        EXPECT_NEAR(r->t.component<engine::Camera>("Main Camera")->orthographicSize, c.size, 1e-3);
    }
}

TEST_F(CameraScene, FollowSpeedIsThreeTimesTheGapEachStep) {
    auto r = start(false, false, false);
    r->t.steps(1);
    auto* f = r->t.component<game::camerafollow>("Suiveur");
    EXPECT_NEAR(f->xpos, (2 - 8.45f - 0) * 3, 1e-4);
    EXPECT_NEAR(f->ypos, (-6 - 0) * 3, 1e-4);
    engine::Vec3 p = r->t.find("Suiveur")->transform().position();
    EXPECT_NEAR(p.x, f->xpos * 0.02f, 1e-4);
    r->t.steps(400);
    p = r->t.find("Suiveur")->transform().position();
    EXPECT_NEAR(p.x, -6.45f, 1e-3);
    EXPECT_NEAR(p.y, -6, 1e-3);
}
