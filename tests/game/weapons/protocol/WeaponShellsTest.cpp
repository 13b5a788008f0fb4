#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/reflect/ComponentRegistry.h"
#include "game/combat/sticks/LeftJoystick.h"
#include "game/weapons/protocol/Sword.h"
#include "game/weapons/protocol/WeaponController.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestRuntime.h"

using testing_support::TempAssets;
using testing_support::TestRuntime;

namespace {

// Every registered weapon controller that has no behaviour of its own yet: all of them but the
// sword and its hammer. Found from the registry, so a weapon added later is covered too.
std::vector<std::string> shellWeapons() {
    std::vector<std::string> out;
    auto& r = engine::ComponentRegistry::instance();
    for (const std::string& n : r.names()) {
        std::unique_ptr<engine::Component> c = r.find(n)->create();
        if (n == "Arc" || n == "Shuriken") continue;  // built: see tests/game/weapons/projectile
        if (dynamic_cast<game::WeaponController*>(c.get()) && !dynamic_cast<game::Sword*>(c.get()))
            out.push_back(n);
    }
    return out;
}

// A Blue weapon on a still body, a stick the test holds itself, and the shared effects source.
std::string scene(const std::string& weapon) {
    return R"J({ "objects": [
  { "name": "SoundEffect", "components": [ { "type": "AudioSource", "playOnAwake": false } ] },
  { "name": "Stick", "components": [ { "type": "LeftJoystick", "enabled": false } ] },
  { "name": "Arme", "position": [1, 2], "components": [
      { "type": "Rigidbody2D", "gravityScale": 0 },
      { "type": ")J" +
           weapon + R"J(" } ] }
] })J";
}

TEST(WeaponShells, EveryWeaponWithoutItsBehaviourYetRunsTheSharedProtocolAndMovesNothing) {
    TempAssets assets;
    TestRuntime t{{.assetRoot = assets.root(), .physics = true, .seed = 2}};  // registers the types
    const std::vector<std::string> weapons = shellWeapons();
    EXPECT_EQ(weapons.size(), 26u);
    for (const std::string& w : weapons) {
        SCOPED_TRACE(w);
        assets.writeScene("shell_" + w, scene(w));  // scenes are read once per run
        t.load("shell_" + w);
        engine::GameObject* arme = t.rt().find("Arme");
        auto* c = arme->getComponent<game::WeaponController>();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->source.get(), t.component<engine::AudioSource>("SoundEffect"));
        ASSERT_NE(c->leftJoystick.get(), nullptr);

        game::LeftJoystick& stick = *t.component<game::LeftJoystick>("Stick");
        stick.inputVector = {0, 0.25f, 0};
        stick.IsTouching = true;
        t.steps(101);
        EXPECT_FALSE(c->PowerhitReady) << "not armed before the round is 100 steps old";
        t.steps(1);
        EXPECT_TRUE(c->PowerhitReady);
        EXPECT_EQ(c->direction, (engine::Vec2{0, 1}));

        stick.inputVector = {0, 0, 0};
        stick.IsTouching = false;
        t.steps(1);
        EXPECT_FALSE(c->PowerhitReady) << "released";
        EXPECT_FALSE(c->directionChosen) << "a release is used in its own step";
        EXPECT_EQ(c->timeFirsAtt, 103);

        // No behaviour yet: the weapon's body stays where the scene put it.
        const engine::Vec2 p = arme->getComponent<engine::Rigidbody2D>()->position();
        EXPECT_EQ(p, (engine::Vec2{1, 2}));
    }
}

}  // namespace
