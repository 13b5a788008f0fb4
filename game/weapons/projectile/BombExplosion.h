#pragma once
#include "engine/assets/Asset.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

namespace game {

class DestroyInTime;

// A thrown bomb or a rocket on its fuse. Its DestroyInTime counts the fuse; striking anything
// but the arena floor triples the time already burnt, so a hit goes off sooner. When the fuse
// switches it off, it plays its blast and lights its `Explosion` where it went off.
class BombExplosion : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Explosion;
    engine::Ref<DestroyInTime> fuse;  // its own DestroyInTime when the scene leaves it empty
    engine::Ref<engine::AudioSource> source;
    engine::Asset<engine::AudioClip> PowerAbilityEXPLOSE;

    static constexpr int kShortFuse = 3;

    static void describe(engine::Fields<BombExplosion>& f);
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onCollisionEnter(const engine::Collision2D& c) override;

private:
    bool lit_ = false;  // switched on in play, so a switch-off is a blast
};

}  // namespace game
