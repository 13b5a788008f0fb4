#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/ContactProbe.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::GameObject;
using engine::Vec2;

namespace physics_test {
namespace {

class Sync : public PhysicsTest {};

TEST_F(Sync, WritingTheTransformTeleportsTheBody) {
    start();
    GameObject* g = dynamicBox("Box", {0, 0});
    body(g)->setGravityScale(0);
    body(g)->setVelocity({1, 0});
    steps(5);
    g->transform().setPosition({10, 3, 0});
    g->transform().setRotation(45);
    steps(1);
    EXPECT_NEAR(body(g)->position().x, 10.02f, 1e-4f)
        << "teleported, then moved on by its velocity";
    EXPECT_NEAR(body(g)->position().y, 3, 1e-5f);
    EXPECT_NEAR(body(g)->rotation(), 45, 1e-4f);
    EXPECT_EQ(body(g)->velocity(), Vec2(1, 0)) << "a teleport keeps the velocity";
    body(g)->setPosition({-4, 0});
    EXPECT_EQ(body(g)->position(), Vec2(-4, 0)) << "the body's own setter takes effect at once";
}

TEST_F(Sync, PosesAreWrittenBackAfterEachStep) {
    start();
    GameObject* g = dynamicBox("Box", {0, 10});
    g->transform().setLocalPosition({0, 10, 3});
    for (int i = 0; i < 20; ++i) {
        body(g)->addTorque(5);
        steps(1);
        EXPECT_EQ(g->transform().position().xy(), body(g)->position());
        EXPECT_NEAR(g->transform().rotation(), body(g)->rotation(), 1e-4f);
    }
    EXPECT_EQ(g->transform().position().z, 3) << "depth is the transform's own";
}

TEST_F(Sync, MovingAParentMovesItsChildBodies) {
    start();
    GameObject* root = object("Perso", {0, 0});
    GameObject* a = object("A", {1, 0}, 0, root);
    a->addComponent<engine::Rigidbody2D>()->setGravityScale(0);
    a->addComponent<engine::BoxCollider2D>();
    GameObject* b = object("B", {-1, 2}, 0, root);
    b->addComponent<engine::Rigidbody2D>()->setGravityScale(0);
    b->addComponent<engine::BoxCollider2D>();
    steps(1);
    root->transform().setPosition({5, 5, 0});
    root->transform().setRotation(90);
    steps(1);
    EXPECT_NEAR(body(a)->position().x, 5, 1e-4f);
    EXPECT_NEAR(body(a)->position().y, 6, 1e-4f);
    EXPECT_NEAR(body(b)->position().x, 3, 1e-4f);
    EXPECT_NEAR(body(b)->position().y, 4, 1e-4f);
    EXPECT_NEAR(body(b)->rotation(), 90, 1e-4f);
}

TEST_F(Sync, ABodyUnderAMovingBodyKeepsItsOwnPose) {
    start();
    GameObject* torso = dynamicBox("Torso", {0, 10});
    GameObject* head = object("Head", {0, 2}, 0, torso);
    head->addComponent<engine::Rigidbody2D>()->setBodyType(kKinematic);
    head->addComponent<engine::BoxCollider2D>();
    for (int i = 0; i < 30; ++i) {
        steps(1);
        EXPECT_NEAR(head->transform().position().y, 12, 1e-4f)
            << "the falling torso does not drag it";
        EXPECT_NEAR(body(head)->position().y, 12, 1e-4f);
    }
    EXPECT_LT(body(torso)->position().y, 9);
}

// A pooled projectile: deactivated it leaves the simulation, placed and reactivated it comes
// back at rest where it was put, and flies again when pushed.
TEST_F(Sync, DeactivatedBodiesLeaveAndReturn) {
    ContactProbe::registerOnce();
    start();
    GameObject* target = box("Target", {5, 0}, {1, 4}, nullptr);
    GameObject* shot = dynamicBox("Shot", {0, 0}, {0.2f, 0.2f});
    body(shot)->setGravityScale(0);
    body(shot)->setVelocity({20, 0});
    steps(3);
    shot->setActive(false);
    EXPECT_FALSE(body(shot)->body()->IsEnabled());
    steps(20);
    EXPECT_EQ(world().overlapPoint(body(shot)->position()), nullptr) << "not found while inactive";
    shot->transform().setPosition({5, 0, 0});  // inside the target: ignored while inactive
    steps(2);
    shot->transform().setPosition({0, 1, 0});
    shot->setActive(true);
    EXPECT_EQ(body(shot)->position(), Vec2(0, 1));
    EXPECT_EQ(body(shot)->velocity(), Vec2(0, 0));
    body(shot)->addRelativeForce({5, 0}, engine::ForceMode2D::Impulse);
    steps(60);
    EXPECT_LT(body(shot)->position().x, 4.5f) << "stopped by the target";
    EXPECT_GT(body(shot)->position().x, 4);
    (void)target;
}

// Only what moved costs a teleport or a rebuilt shape: resting bodies, and transforms written
// with the values they already had, leave Box2D alone.
TEST_F(Sync, OnlyWhatMovedIsTeleportedOrReshaped) {
    start();
    ground();
    GameObject* doll = dynamicBox("Doll", {0, 0.5f});
    GameObject* arm = object("Arm", {0.4f, 0}, 0, doll);
    arm->addComponent<engine::BoxCollider2D>()->setSize({0.2f, 0.6f});
    GameObject* post = box("Post", {5, 1}, {0.5f, 2}, nullptr);
    steps(50);  // settled and asleep
    const auto before = world().syncCounts();
    for (int i = 0; i < 20; ++i) {
        // What an animation or a layout pass does every frame: the same values again.
        arm->transform().setLocalPosition(arm->transform().localPosition());
        post->transform().setPosition(post->transform().position());
        doll->transform().setPosition(doll->transform().position());
        steps(1);
    }
    EXPECT_EQ(world().syncCounts().teleports, before.teleports);
    EXPECT_EQ(world().syncCounts().reshapes, before.reshapes);

    struct Case {
        const char* what;
        std::function<void()> change;
        int teleports, reshapes;
    };
    const Case cases[] = {
        {"body moved",
         [&] {
             doll->transform().setPosition({1, 0.5f, 0});
         },
         1, 0},
        {"static collider moved",
         [&] {
             post->transform().setPosition({6, 1, 0});
         },
         1, 0},
        {"child collider moved on its body",
         [&] {
             arm->transform().setLocalPosition({0.3f, 0.1f, 0});
         },
         0, 1},
        {"body scaled",
         [&] {
             doll->transform().setLocalScale({2, 2, 1});
         },
         0, 2},
        {"static collider scaled",
         [&] {
             post->transform().setLocalScale({1, 2, 1});
         },
         0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto was = world().syncCounts();
        c.change();
        steps(1);
        EXPECT_EQ(world().syncCounts().teleports - was.teleports, c.teleports);
        EXPECT_EQ(world().syncCounts().reshapes - was.reshapes, c.reshapes);
    }
    EXPECT_NEAR(body(doll)->position().x, 1, 0.1f) << "the teleport took effect";
    EXPECT_NEAR(post->getComponent<engine::BoxCollider2D>()->bounds().size().y, 4, 0.05f)
        << "the rebuilt shape follows the scale";
}

}  // namespace
}  // namespace physics_test
