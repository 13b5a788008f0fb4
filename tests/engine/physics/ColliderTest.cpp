#include <gtest/gtest.h>

#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/ContactProbe.h"
#include "tests/engine/physics/PhysicsFixture.h"

using engine::GameObject;
using engine::Vec2;

namespace physics_test {
namespace {

class Colliders : public PhysicsTest {
protected:
    GameObject* ball(Vec2 at, float radius = 0.25f) {
        GameObject* g = object("Ball", at);
        g->addComponent<engine::Rigidbody2D>();
        g->addComponent<engine::CircleCollider2D>()->setRadius(radius);
        return g;
    }
};

struct ScaleCase {
    const char* name;
    engine::Vec3 scale;
    float restY;  // where a 0.25 ball comes to rest on a 1x1 block centred at y = -0.5
};

// A block scaled at run time collides at its new size: a ball dropped on it rests on the new top,
// and one dropped where only the old shape was falls past.
TEST_F(Colliders, ScaledAtRunTimeCollidesAtTheNewSize) {
    const ScaleCase cases[] = {{"taller", {1, 3, 1}, 1.25f},
                               {"mirrored and taller", {-2, -2, 1}, 0.75f},
                               {"shrunk", {1, 0.5f, 1}, 0.0f}};
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        GameObject* block = box("Block", {0, -0.5f}, {1, 1}, nullptr);
        steps(1);
        block->transform().setLocalScale(c.scale);
        GameObject* b = ball({0, 3});
        GameObject* edge = ball({0.9f, 3});
        steps(100);
        EXPECT_NEAR(body(b)->position().y, c.restY, 0.03f);
        const bool wide = std::abs(c.scale.x) > 1.5f;
        EXPECT_EQ(body(edge)->position().y > -1, wide) << "only a wider block catches it";
    }
}

TEST_F(Colliders, AGrowingTriggerKeepsItsContactsAndFindsNewOnes) {
    ContactProbe::registerOnce();
    ContactProbe::events().clear();
    start();
    GameObject* blast = object("Blast", {0, 0});
    blast->addComponent<engine::Rigidbody2D>()->setBodyType(kKinematic);
    auto* circle = blast->addComponent<engine::CircleCollider2D>();
    circle->setRadius(0.5f);
    circle->setTrigger(true);
    auto* probe = blast->addComponent<ContactProbe>();
    GameObject* nearBox = dynamicBox("Near", {0.6f, 0}, {0.3f, 0.3f});
    GameObject* farBox = dynamicBox("Far", {2.2f, 0}, {0.3f, 0.3f});
    body(nearBox)->setGravityScale(0);
    body(farBox)->setGravityScale(0);
    steps(1);
    EXPECT_EQ(ContactProbe::events(), (std::vector<std::string>{"tenter:Blast:Near"}));
    for (int i = 1; i <= 10; ++i) {
        blast->transform().setLocalScale({1 + 0.4f * i, 1 + 0.4f * i, 1});
        steps(1);
    }
    EXPECT_EQ(ContactProbe::events(),
              (std::vector<std::string>{"tenter:Blast:Near", "tenter:Blast:Far"}))
        << "growing does not make the touching box leave and enter again";
    EXPECT_GE(probe->triggerStays, 9);
}

TEST_F(Colliders, SizeOffsetAndRadiusChangeAtRunTime) {
    start();
    // Changed a little each step, like a piston, so the ball is pushed rather than swallowed.
    GameObject* block = box("Block", {0, -0.5f}, {4, 1}, nullptr);
    auto* shape = block->getComponent<engine::BoxCollider2D>();
    GameObject* b = ball({0, 0.3f});
    steps(20);
    for (int i = 1; i <= 10; ++i) {
        shape->setSize({4, 1 + 0.1f * i});
        steps(1);
    }
    steps(20);
    EXPECT_NEAR(body(b)->position().y, 0.75f, 0.03f);
    for (int i = 1; i <= 10; ++i) {
        shape->setOffset({0, 0.05f * i});
        steps(1);
    }
    steps(20);
    EXPECT_NEAR(body(b)->position().y, 1.25f, 0.03f);
    for (int i = 1; i <= 10; ++i) {
        b->getComponent<engine::CircleCollider2D>()->setRadius(0.25f + 0.025f * i);
        steps(1);
    }
    steps(20);
    EXPECT_NEAR(body(b)->position().y, 1.5f, 0.03f);
    shape->setOffset({5, 0});
    steps(60);
    EXPECT_LT(body(b)->position().y, -2) << "the block moved out from under it";
}

TEST_F(Colliders, StaticCollidersFollowTheirObject) {
    start();
    GameObject* shelf = box("Shelf", {0, -0.5f}, {2, 1}, nullptr);
    GameObject* left = ball({0, 0.3f});
    steps(20);
    shelf->transform().setPosition({5, -0.5f, 0});
    GameObject* moved = ball({5, 2});
    steps(60);
    EXPECT_LT(body(left)->position().y, -2) << "nothing left where the shelf was";
    EXPECT_NEAR(body(moved)->position().y, 0.25f, 0.03f) << "caught where it is now";
    rt().destroy(moved);
    shelf->transform().setRotation(90);  // now 1 wide, 2 tall
    GameObject* side = ball({5.8f, 3});
    GameObject* top = ball({5, 4});
    steps(80);
    EXPECT_LT(body(side)->position().y, -2) << "turned, it is narrower";
    EXPECT_NEAR(body(top)->position().y, 0.75f, 0.05f) << "and taller";
}

TEST_F(Colliders, ChildCollidersShapeTheBodyWhereTheyAre) {
    start();
    ground(0);
    GameObject* root = object("Cart", {0, 2});
    auto* rb = root->addComponent<engine::Rigidbody2D>();
    GameObject* leg = object("Leg", {0, -1}, 0, root);
    leg->addComponent<engine::BoxCollider2D>()->setSize({0.5f, 0.5f});
    steps(60);
    EXPECT_NEAR(rb->position().y, 1.25f, 0.03f) << "standing on the leg 1 below its origin";
    EXPECT_FALSE(rb->isAwake()) << "asleep by now: the longer leg must wake it";
    for (int i = 1; i <= 10; ++i) {
        leg->transform().setLocalPosition({0, -1 - 0.1f * i});
        steps(1);
    }
    steps(40);
    EXPECT_NEAR(rb->position().y, 2.25f, 0.05f) << "a longer leg";
    EXPECT_EQ(leg->getComponent<engine::BoxCollider2D>()->attachedRigidbody(), rb);
}

TEST_F(Colliders, ConcavePolygonsAndEdgesCollideWhereTheyAre) {
    start();
    // An L: a floor from x = -2 to 2 and a wall on the left; a ball over the open right part
    // lands on the floor, one over the wall lands on its top.
    GameObject* l = object("L", {0, 0});
    l->addComponent<engine::PolygonCollider2D>()->setPoints(
        {{-2, 0}, {2, 0}, {2, 0.5f}, {-1, 0.5f}, {-1, 3}, {-2, 3}});
    GameObject* onFloor = ball({1, 2});
    GameObject* onWall = ball({-1.5f, 5});
    // A V of two segments catches a ball in its notch.
    GameObject* v = object("V", {10, 0});
    v->addComponent<engine::EdgeCollider2D>()->setPoints({{-2, 2}, {0, 0}, {2, 2}});
    GameObject* inV = ball({10.5f, 4});
    steps(100);
    EXPECT_NEAR(body(onFloor)->position().y, 0.75f, 0.03f);
    EXPECT_NEAR(body(onWall)->position().y, 3.25f, 0.03f);
    EXPECT_NEAR(body(inV)->position().x, 10, 0.05f);
    EXPECT_LT(body(inV)->position().y, 0.5f);
    EXPECT_GT(body(inV)->position().y, 0.2f);
}

TEST_F(Colliders, DegenerateShapesCollideWithNothingAndDoNotStop) {
    start();
    GameObject* flat = box("Flat", {0, 0}, {1, 1}, nullptr);
    flat->transform().setLocalScale({0, 0, 0});
    GameObject* b = ball({0, 1});
    steps(40);
    EXPECT_LT(body(b)->position().y, -1);
    flat->transform().setLocalScale({4, 1, 1});
    GameObject* second = ball({0, 2});
    steps(60);
    EXPECT_NEAR(body(second)->position().y, 0.75f, 0.03f);
}

TEST_F(Colliders, BadShapesInSceneFilesAreLoadErrors) {
    start();
    struct Case {
        const char* component;
        const char* message;
    };
    const Case cases[] = {
        {R"({ "type": "CircleCollider2D", "radius": -1 })", "radius above 0"},
        {R"({ "type": "BoxCollider2D", "size": [1, -2] })", "height above 0"},
        {R"({ "type": "PolygonCollider2D", "points": [[0, 0], [1, 0]] })", "at least 3 points"},
        {R"({ "type": "EdgeCollider2D", "points": [[0, 0]] })", "at least 2 points"},
        {R"({ "type": "BoxCollider2D", "material": { "friction": 0.2, "bounciness": 3 } })",
         "bounciness"},
        {R"({ "type": "Rigidbody2D", "mass": 0 })", "mass above 0"},
        {R"({ "type": "HingeJoint2D", "breakForce": "lots" })", "Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        assets.writeScene(
            "bad",
            std::string(R"({ "scene": "bad", "objects": [ { "name": "Thing", "components": [ )") +
                c.component + " ] } ] }");
        try {
            runtime->load("bad");
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("objects[0].components[0]"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace physics_test
