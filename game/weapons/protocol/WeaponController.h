#pragma once
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class AudioSource;
class GameObject;
class Rigidbody2D;
}  // namespace engine

namespace game {

class GameManager;
class LeftJoystick;
class PlayerDirection;
class RightJoystick;

// The control protocol every weapon shares: read the fighter's stick (or the computer's
// direction), arm the special attack once the round is 100 steps old and the stick is pushed,
// fire it when the stick is let go, wait out a cool-down, lean the weapon toward the stick,
// and remember the last direction. A weapon derives from this and describes these fields with
// `f.base<WeaponController>()`. Left as it is, the weapon wakes with the shared look-ups and
// steps through the shared input, arming and release, firing `fire()` along the last input; a
// weapon whose rules order the steps differently (the sword) overrides the fixed step and
// calls the steps it uses, in its own order.
class WeaponController : public engine::Behaviour {
public:
    engine::Ref<GameManager> SkinChoose;
    engine::Ref<GameManager> gManag;
    engine::Ref<engine::GameObject> Manager;
    engine::Ref<engine::GameObject> Camera;  // kept for the scenes that set it; not read
    bool PlayerOneOrTwo = false;  // false: the Blue fighter's weapon; true: the Red fighter's
    engine::Ref<LeftJoystick> leftJoystick;
    engine::Ref<RightJoystick> rightJoystick;
    engine::Ref<PlayerDirection> DirPlayer;  // the Red fighter's controller ("bout2")
    engine::Vec2 direction;
    int timeFirsAtt = 0;
    bool PowerhitReady = false;
    bool directionChosen = false;
    bool JoystickOnZero = false;
    engine::Ref<engine::AudioSource> source;

    // A special attack needs the round to be older than this many steps.
    static constexpr int kFirstAttackSteps = 100;
    // A tested vector longer than this arms the special attack.
    static constexpr float kArmLength = 0.2f;

    static void describe(engine::Fields<WeaponController>& f);
    void awake() override;
    void fixedUpdate() override;

    // The shared set-up: the effects source, the match settings, the Red controller.
    void bindShared();
    // This step's raw input: the stick in use (updating JoystickOnZero) or, for a computer
    // fighter (the Red one in a one-player match, either in a demo), its controller's unit
    // direction on the stick's 0.25 scale.
    engine::Vec2 readInput();
    // Arms on a vector longer than 0.2 once timeFirsAtt passes 100; a vector of length exactly
    // 0 with the finger off the stick releases (directionChosen). Does not count timeFirsAtt.
    void armAndRelease(engine::Vec2 tested);
    // Counts a cool-down down; true while it has run out (arming may be evaluated).
    static bool coolDownTick(int& Cooldown);
    // The steering force: the weapon leans toward the stick.
    void steer(engine::Rigidbody2D& body, engine::Vec2 input, float maniment) const;
    // The unit vector of v, or zero for a zero vector.
    static engine::Vec2 normalised(engine::Vec2 v);

protected:
    bool onePlayer() const;
    bool leftUser() const;
    // The special attack, on the step a release is chosen; `aim` is the last non-zero input
    // (the stick's scale, length up to 0.25). Nothing until a weapon gives it its attack.
    virtual void fire(engine::Vec2 aim) { (void)aim; }
    // The last non-zero input of the shared step.
    engine::Vec2 lastInput() const { return lastInput_; }
    // The input step of a weapon with a cool-down: this step's input (returned raw, and
    // normalised into `direction`), arming and release only once `Cooldown` has run out, and
    // timeFirsAtt counted.
    engine::Vec2 cooldownStep(int& Cooldown);
    // What a ready indicator shows for the weapon's side: yellow for Red, cyan for Blue.
    engine::Color sideReadyColour() const {
        return PlayerOneOrTwo ? engine::Color{1, 1, 0, 1} : engine::Color{0, 1, 1, 1};
    }

private:
    engine::Vec2 lastInput_;
    // The Blue fighter's own controller: a Blue fighter driven by the computer (a watched demo,
    // the balance lab) aims its weapon the way the Red computer does.
    engine::Ref<PlayerDirection> ownController_;
};

}  // namespace game
