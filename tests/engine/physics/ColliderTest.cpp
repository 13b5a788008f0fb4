#include <gtest/gtest.h>

#include <cmath>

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
        // Values Box2D would stop on, or that overflow inside its solver.
        {R"({ "type": "CircleCollider2D", "radius": 3e38 })", "radius above 0, at most"},
        {R"({ "type": "CircleCollider2D", "radius": 0 })", "radius above 0"},
        {R"({ "type": "BoxCollider2D", "size": [0, 1] })", "width above 0"},
        {R"({ "type": "BoxCollider2D", "offset": [3e38, 0] })", "an offset"},
        {R"({ "type": "EdgeCollider2D", "points": [[0, 0], [1, 3e38]] })", "points[1]"},
        {R"({ "type": "Rigidbody2D", "mass": 3e38 })", "mass above 0, at most"},
        {R"({ "type": "Rigidbody2D", "velocity": [1e30, 0] })", "a velocity"},
        {R"({ "type": "Rigidbody2D", "gravityScale": -1e30 })", "a gravity scale"},
        {R"({ "type": "HingeJoint2D", "limits": { "min": 30, "max": -30 } })", "min at most max"},
        {R"({ "type": "HingeJoint2D", "limits": { "min": -3e38, "max": 0 } })", "limits.min"},
        {R"({ "type": "HingeJoint2D", "motor": { "motorSpeed": 0, "maxMotorTorque": -1 } })",
         "motor.maxMotorTorque"},
        {R"({ "type": "HingeJoint2D", "anchor": [0, 3e38] })", "an anchor"},
        {R"({ "type": "WheelJoint2D", "suspension": { "frequency": -2 } })",
         "suspension.frequency"},
        {R"({ "type": "FixedJoint2D", "frequency": 1e30 })", "a frequency"},
        {R"({ "type": "DistanceJoint2D", "distance": 3e38 })", "a distance"},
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

TEST_F(Colliders, AnOutlineOfTooManyPointsIsALoadError) {
    start();
    std::string points;
    for (int i = 0; i < 300; ++i) {
        const float a = i * 6.2831853f / 300;
        points += (i ? ", [" : "[") + std::to_string(std::cos(a)) + ", " +
                  std::to_string(std::sin(a)) + "]";
    }
    assets.writeScene("bad", R"({ "scene": "bad", "objects": [ { "name": "Thing", "components": [
        { "type": "PolygonCollider2D", "points": [)" +
                                 points + "] } ] } ] }");
    try {
        runtime->load("bad");
        ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("objects[0].components[0].points: expected at most"),
                  std::string::npos)
            << e.what();
    }
}

// A file may ask for only so many physics parts, counting what its template instances bring:
// thousands of stacked colliders would otherwise load and then step for ever.
TEST_F(Colliders, AFileAskingForTooManyCollidersIsRefusedWithTheLimit) {
    start();
    auto stack = [](int n) {
        std::string children;
        for (int i = 0; i < n; ++i) {
            children += std::string(i ? "," : "") + R"({ "name": "B", "components": [
                { "type": "BoxCollider2D", "size": [1, 1] } ] })";
        }
        return children;
    };
    assets.writeTemplate("pile", R"({ "template": "pile", "object": { "name": "Pile",
        "children": [)" + stack(400) +
                                     "] } }");
    assets.writeTemplate("heap", R"({ "template": "heap", "object": { "name": "Heap",
        "children": [)" + stack(1001) +
                                     "] } }");
    struct Case {
        std::string objects;
        std::string where;
    };
    const Case cases[] = {
        {R"({ "template": "heap" })", "heap.json: object.children[1000].components[0]"},
        {R"({ "template": "pile" }, { "template": "pile" }, { "template": "pile" })",
         "objects[2].template"},
        {R"({ "name": "Top", "children": [)" + stack(1001) + "] }",
         "objects[0].children[1000].components[0]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        assets.writeScene("big", R"({ "scene": "big", "objects": [ )" + c.objects + " ] }");
        try {
            runtime->load("big");
            ADD_FAILURE() << "loaded";
        } catch (const std::exception& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.where + ": more than 1000 colliders in one file"),
                      std::string::npos)
                << what;
        }
    }
    // Two piles are within the limit.
    assets.writeScene("big", R"({ "scene": "big", "objects": [
        { "template": "pile" }, { "template": "pile" } ] })");
    EXPECT_NO_THROW(runtime->load("big"));
}

}  // namespace
}  // namespace physics_test
