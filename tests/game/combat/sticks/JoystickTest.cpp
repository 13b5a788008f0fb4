/*
 * Checks the two on-screen sticks through three routes: fingers sent to the input layer, pointer
 * callbacks called directly, and stick values set as keys or pads would. The routes share one
 * output, inputVector, whose length is capped at 0.25. Finger positions enter in top-left pixels
 * while the sticks and pointer events work in bottom-left pixels, so finger tests convert through
 * screen(). Finger input takes effect on the next frame, stick values on the next step and
 * callbacks at once.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/sticks/DualJoystickTouchContoller.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/combat/sticks/RightJoystick.h"
#include "tests/game/combat/fighter/FighterFixture.h"

namespace {

using fighter_test::FighterArena;

// Loads the arena and runs one frame, so that the sticks are laid out before a test reads their
// corners. The text in more is appended to a list of objects and has to start with a comma.
struct Sticks {
    explicit Sticks(bool alwaysVisible = true, const std::string& more = "")
        : arena(FighterArena::joysticks(alwaysVisible) + more, true) {
        arena.load();
        arena.t().frame();
    }
    engine::Runtime& rt() { return arena.t().rt(); }
    game::LeftJoystick& left() { return *arena.t().component<game::LeftJoystick>("Left Joystick"); }
    game::RightJoystick& right() {
        return *arena.t().component<game::RightJoystick>("Right Joystick");
    }
    game::DualJoystickTouchContoller& controller() {
        return *arena.t().component<game::DualJoystickTouchContoller>("Joysticks");
    }
    // The centre of a stick's background on screen, bottom-left pixels.
    static engine::Vec2 centre(game::JoystickBase& j) {
        engine::Vec3 c[4];
        // Corners 0 and 2 are opposite, so their mean is the middle of the image wherever its
        // pivot lies.
        j.bgImage->gameObject().getComponent<engine::RectTransform>()->getWorldCorners(c);
        return {(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    }
    // The transform's own position, which need not be the middle of the image; comparing it before
    // and after a drag shows whether the stick moved.
    static engine::Vec2 pivot(game::JoystickBase& j) {
        return j.bgImage->gameObject().transform().position().xy();
    }
    // Input takes top-left pixels.
    engine::Vec2 screen(engine::Vec2 p) { return {p.x, rt().input().screenHeight() - p.y}; }
    FighterArena arena;
};

// Length in the screen plane; z is left out.
float len(engine::Vec3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

TEST(Joystick, AFingerFarOutsideGivesFullDeflectionAndDragsAFloatingStickAlong) {
    for (bool fixed : {false, true}) {
        SCOPED_TRACE(fixed ? "fixed" : "floating");
        Sticks s;
        game::LeftJoystick& j = s.left();
        j.joystickStaysInFixedPosition = fixed;
        const engine::Vec2 start = Sticks::centre(j);
        // Pressing exactly on the centre keeps the starting deflection near zero, so what is
        // measured later comes from the drag alone.
        s.rt().input().fingerDown(1, s.screen(start));
        s.arena.t().frame();
        EXPECT_TRUE(j.IsTouching);
        EXPECT_LT(len(j.inputVector), 0.05f) << "a press at the centre is no deflection";
        const engine::Vec2 before = Sticks::pivot(j);
        s.rt().input().fingerMove(1, s.screen(start + engine::Vec2{200, 60}));
        s.arena.t().frame();
        s.rt().input().fingerMove(1, s.screen(start + engine::Vec2{400, 120}));
        s.arena.t().frame();
        // The finger ends about 418 pixels from the start, yet the output stays at the cap. The
        // uncapped reach remains readable in unNormalizedInput.
        EXPECT_NEAR(len(j.inputVector), 0.25f, 1e-5f);
        EXPECT_GT(len(j.unNormalizedInput), 0.25f);
        // The cap shortens the vector but keeps its direction: from the starting centre, 400 / 418
        // * 0.25 is about 0.24 in x.
        EXPECT_GT(j.inputVector.x, 0.2f);
        const engine::Vec2 after = Sticks::pivot(j);
        if (fixed) {
            EXPECT_EQ(after, before);
        } else {
            EXPECT_GT(after.x, before.x);
            // The left stick keeps to the left half.
            EXPECT_LE(after.x, static_cast<float>(s.rt().input().screenWidth() / 2));
        }
    }
}

TEST(Joystick, ReleaseZeroesTheOutputInTheSameCallback) {
    Sticks s;
    game::RightJoystick& j = s.right();
    const engine::Vec2 c = Sticks::centre(j);
    engine::PointerEvent e;
    // Pointer events are already in bottom-left pixels, so there is no conversion here and +300
    // means upward.
    e.position = c + engine::Vec2{0, 300};
    j.onPointerDown(e);
    ASSERT_NEAR(j.inputVector.y, 0.25f, 1e-5f);
    ASSERT_TRUE(j.IsTouching);
    j.onPointerUp(e);
    // No frame runs between the release and this check, so onPointerUp itself has to clear the
    // output, the touch flag and the knob offset. If that were left to a later update, a fighter
    // could still read the old push.
    EXPECT_EQ(j.inputVector, engine::Vec3{});
    EXPECT_FALSE(j.IsTouching);
    EXPECT_EQ(
        j.joystickKnobImage->gameObject().getComponent<engine::RectTransform>()->anchoredPosition(),
        engine::Vec2{});
}

TEST(Joystick, TheCentreLineBelongsToNeitherStick) {
    struct Case {
        int dx;  // from the centre line
        bool left, right;
    };
    // A touch one pixel to either side belongs to that side, and one on the line itself is claimed
    // by neither, so a finger can never steer both sticks.
    const Case cases[] = {{-1, true, false}, {0, false, false}, {1, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        // With alwaysVisible off the images start hidden, which makes their enabled state show
        // whether a side took the touch.
        Sticks s(false);
        game::DualJoystickTouchContoller& ctl = s.controller();
        EXPECT_FALSE(ctl.leftJoystickBackgroundImage->enabled());
        const float x = static_cast<float>(s.rt().input().screenWidth() / 2 + c.dx);
        s.rt().input().fingerDown(4, {x, 300});
        s.arena.t().frame();
        // Each side stores the id of the finger it follows. Comparing with 4, the id sent above,
        // gives true only for the side that claimed this touch.
        EXPECT_EQ(ctl.leftSideFingerID == 4, c.left);
        EXPECT_EQ(ctl.rightSideFingerID == 4, c.right);
        EXPECT_EQ(ctl.leftJoystickBackgroundImage->enabled(), c.left);
        EXPECT_EQ(ctl.rightJoystickHandleImage->enabled(), c.right);
        s.rt().input().fingerUp(4, {x, 300});
        s.arena.t().frame();
        EXPECT_FALSE(ctl.leftJoystickBackgroundImage->enabled());
        EXPECT_FALSE(ctl.rightJoystickBackgroundImage->enabled());
    }
}

TEST(Joystick, ANewTouchBringsTheStickUnderTheFinger) {
    Sticks s(false);
    game::LeftJoystick& j = s.left();
    const engine::Vec2 finger{400, 500};
    s.rt().input().fingerDown(2, s.screen(finger));
    s.arena.t().frame();
    const engine::Vec2 c = Sticks::centre(j);
    // It is the middle of the image that goes under the finger, within half a pixel, and not its
    // pivot.
    EXPECT_NEAR(c.x, finger.x, 0.5f);
    EXPECT_NEAR(c.y, finger.y, 0.5f);
    // The press landed on the stick it brought: the finger steers it at once.
    EXPECT_TRUE(j.IsTouching);
    // Downward on screen: in bottom-left pixels y falls by 300, so the output points to negative y
    // at the full 0.25.
    s.rt().input().fingerMove(2, s.screen(finger + engine::Vec2{0, -300}));
    s.arena.t().frame();
    EXPECT_NEAR(j.inputVector.y, -0.25f, 1e-5f);
}

TEST(Joystick, KeysAndPadsDriveTheSticksThroughTheInputLayer) {
    Sticks s;
    engine::Input& in = s.rt().input();
    in.setStick(0, {0, 1}, true);      // W held: a whole unit, as a script may send
    in.setStick(1, {-0.1f, 0}, true);  // a pad pushed a little
    s.arena.t().steps(1);
    // Input is capped, not scaled: a whole unit comes out as 0.25, while the slight -0.1 on the
    // other stick passes unchanged. Scaling by a quarter would have turned it into -0.025.
    EXPECT_NEAR(s.left().inputVector.y, 0.25f, 1e-6f);
    EXPECT_TRUE(s.left().IsTouching);
    EXPECT_NEAR(s.right().inputVector.x, -0.1f, 1e-6f);
    // The last argument marks the stick as held. Passing false ends the touch as well as the push,
    // and slot 1 keeps its value.
    in.setStick(0, {}, false);
    s.arena.t().steps(1);
    EXPECT_EQ(s.left().inputVector, engine::Vec3{});
    EXPECT_FALSE(s.left().IsTouching);
    EXPECT_NEAR(s.right().inputVector.x, -0.1f, 1e-6f) << "the other stick is untouched";
}

TEST(Joystick, TheStickKeptInAOnePlayerMatchAnswersBothSetsOfKeys) {
    Sticks s;
    s.arena.t().find("Left Joystick")->setActive(false);
    // Slot 0 normally drives the left stick. With that one inactive, the same slot has to move the
    // remaining right stick.
    s.rt().input().setStick(0, {1, 0}, true);  // W A S D
    s.arena.t().steps(1);
    EXPECT_NEAR(s.right().inputVector.x, 0.25f, 1e-6f);
}

TEST(Joystick, MissingImagesAreReported) {
    FighterArena a(R"({ "name": "Seul", "components": [ { "type": "LeftJoystick" } ] },
                     { "name": "Manettes", "components": [ { "type": "DualJoystickTouchContoller" } ] })",
                   true);
    a.load();
    for (const char* text :
         {"There is no joystick image attached to this script.",
          "There is no joystick handle image attached to this script.",
          "There is no LeftJoystick script attached to the Left Joystick game object.",
          "There is no RightJoystick script attached to Right Joystick game object.",
          "There is no left joystick handle image attached to this script.",
          "There is no right joystick handle attached to this script."}) {
        EXPECT_TRUE(a.t().logged(text)) << text;
    }
    // Without images the stick still answers, and never crashes.
    a.t().rt().input().setStick(0, {0, -1}, true);
    // The output is computed apart from the images, so a stick with none still reports the capped
    // push.
    a.t().steps(2);
    EXPECT_NEAR(a.t().component<game::LeftJoystick>("Seul")->inputVector.y, -0.25f, 1e-6f);
}

}  // namespace
