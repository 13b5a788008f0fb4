#include <gtest/gtest.h>

#include "game/launch/limbs/LimbHit.h"

namespace {

struct Case {
    float force;
    bool intro;
    int alpha, score;
    bool bone;
};

TEST(LimbHit, StrengthScoreAndBonesFollowTheJointForce) {
    // maxForce 1000 throughout.
    const Case cases[] = {
        {200.0f, false, 51, 0, false},     // exactly 200 scores nothing
        {201.0f, false, 51, 20, false},    // just above scores its tenth
        {860.0f, false, 219, 86, false},   // alpha 219 is not a broken bone
        {863.0f, false, 220, 86, true},    // 220 is
        {1000.0f, false, 255, 200, true},  // full strength: a fifth of the force
        {4321.0f, false, 255, 864, true},
        {863.0f, true, 220, 0, true},  // a decorative doll breaks bones but scores nothing
        {4321.0f, true, 255, 0, true},
        {0.0f, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        const game::LimbHit h = game::LimbHit::of(c.force, 1000, c.intro);
        EXPECT_EQ(h.alpha, c.alpha) << c.force;
        EXPECT_EQ(h.score, c.score) << c.force;
        EXPECT_EQ(h.bone, c.bone) << c.force;
    }
}

}  // namespace
