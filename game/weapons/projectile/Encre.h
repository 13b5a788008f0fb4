#pragma once
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/Fields.h"

namespace engine {
class AudioSource;
class Collision2D;
class DistanceJoint2D;
class GameObject;
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace game {

class Pinceau;
class PlayerDirection;

// The brush's ink blob. It flies trailing an ink line from the brush; the first fighter part it
// hits is linked to the brush by the brush's distance joint and pulled along the wielder's
// direction; a wall or any other solid body hardens the line into a steel bar; a blob that meets
// nothing sets, in its 30th step, as a coloured bar that falls and damages like a weapon.
class Encre : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> encreOrigin;  // the brush tip the line starts from
    engine::Ref<engine::GameObject> traitFin;     // the line's end: the blob, or a linked body
    std::vector<engine::Ref<engine::GameObject>> Solid;  // the bar pieces
    float angleRot = 0;
    engine::Ref<engine::LineRenderer> Trait;
    engine::Ref<engine::DistanceJoint2D> joint;  // the brush's
    engine::Ref<PlayerDirection> Dir;            // the wielder's controller
    engine::Ref<engine::Rigidbody2D> CorpsGrab;
    float Dist = 0;
    int time = 0;  // steps since the throw
    bool HasTouch = false;
    bool PlayerOneOrTwo = false;
    engine::Ref<engine::AudioSource> source;
    engine::Asset<engine::AudioClip> PowerAbilityCaisse;
    engine::Asset<engine::AudioClip> PowerAbilityLink;
    engine::Asset<engine::AudioClip> PowerAbilitySolid;

    // The step in which an untouched blob sets as a bar.
    static constexpr int kSetStep = 30;
    // Contacts before this step are the brush's own swing and do not count.
    static constexpr int kFirstContactStep = 4;
    // A coloured bar lives this many steps beyond its set lifetime, a steel bar this many.
    static constexpr int kBarExtraLife = 30;
    static constexpr int kSteelExtraLife = 80;
    static constexpr float kPullGain = 100.f / 7.f;
    static constexpr engine::Color kBlue{0, 1, 1, 1};
    static constexpr engine::Color kRed{1, 1, 0, 1};
    static constexpr engine::Color kSteel{0, 0, 0, 1};

    static void describe(engine::Fields<Encre>& f);
    void onEnable() override;
    void onDisable() override;
    void fixedUpdate() override;
    void lateUpdate() override;
    void onCollisionEnter(const engine::Collision2D& c) override;

    // Set by the brush at its creation: where the line starts, the joint, the wielder, the side.
    void bindBrush(Pinceau& brush);
    bool linked() const { return CorpsGrab.get() != nullptr; }

private:
    void showBlob(bool on);
    // Places the first free bar piece along the line; false when every piece is in use.
    bool makeBar(bool steel);
    void unlink();
    void end();
    long long enabledStep_ = -1;
};

}  // namespace game
