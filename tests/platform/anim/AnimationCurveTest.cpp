/*
 * Checks curve evaluation from a table, then key insertion and the two ways of setting tangents.
 * Each table row pairs a curve with one time and the value expected there, and a single
 * parameterised test runs them all. The later tests build small curves by hand and query them
 * directly.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/anim/AnimationCurve.h"

namespace {

struct CurveCase {
    const char* what;
    AnimationCurve curve;
    float time;
    float expected;
};

// GoogleTest finds this by its name and prints the case's description instead of the raw bytes of
// the struct.
void PrintTo(const CurveCase& c, std::ostream* os) { *os << c.what; }

class CurveEvaluation : public ::testing::TestWithParam<CurveCase> {};

TEST_P(CurveEvaluation, GivesTheExpectedValue) {
    const CurveCase& c = GetParam();
    EXPECT_NEAR(c.curve.Evaluate(c.time), c.expected, 1e-4f) << c.what;
}

// As an outgoing tangent it holds the key's value until the next key, so at 0.99 the curve still
// gives 1.
const float kInf = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Keys, CurveEvaluation,
    ::testing::Values(
        CurveCase{"linear, half way", AnimationCurve::Linear(0, 2, 1, 4), 0.5f, 3},
        CurveCase{"linear, a quarter", AnimationCurve::Linear(0.1f, 0, 0.5f, 8), 0.2f, 2},
        CurveCase{"before the first key holds it", AnimationCurve::Linear(0.1f, 5, 0.5f, 8), 0, 5},
        CurveCase{"after the last key holds it", AnimationCurve::Linear(0, 1, 1, 3), 7, 3},
        // Flat tangents: 3t^2 - 2t^3.
        CurveCase{"ease in-out, a quarter", AnimationCurve::EaseInOut(0, 0, 1, 1), 0.25f, 0.15625f},
        CurveCase{"ease in-out, half way", AnimationCurve::EaseInOut(0, 0, 2, 10), 1, 5},
        CurveCase{"hermite with slopes reproduces a line",
                  AnimationCurve({Keyframe(0, 0, 2, 2), Keyframe(1, 2, 2, 2)}), 0.3f, 0.6f},
        CurveCase{"a key in the middle is passed through",
                  AnimationCurve({Keyframe(0, 1), Keyframe(0.2f, 3), Keyframe(1, -1)}), 0.2f, 3},
        CurveCase{"infinite tangent steps", AnimationCurve({Keyframe(0, 1, 0, kInf), Keyframe(1, 0)}), 0.99f, 1},
        CurveCase{"one key is a constant", AnimationCurve({Keyframe(3, 7)}), 0, 7},
        CurveCase{"no key is zero", AnimationCurve(), 1, 0}));

TEST(AnimationCurve, KeysStaySortedAndDuplicatesAreRefused) {
    AnimationCurve c;
    // AddKey returns the index where the key landed, or -1 when that time is already taken, in
    // which case the old value stays.
    EXPECT_EQ(c.AddKey(1, 10), 0);
    EXPECT_EQ(c.AddKey(0, 0), 0);
    EXPECT_EQ(c.AddKey(0.5f, 5), 1);
    EXPECT_EQ(c.AddKey(0.5f, 99), -1);
    ASSERT_EQ(c.length(), 3);
    EXPECT_FLOAT_EQ(c[1].value, 5);
    EXPECT_FLOAT_EQ(c.lastTime(), 1);
}

TEST(AnimationCurve, LinearTangentsMakeStraightSegments) {
    AnimationCurve c({Keyframe(0, 0), Keyframe(1, 10), Keyframe(3, 0)});
    // Easing gives 10 * 0.15625 = 1.5625 here, well below the straight line's 2.5.
    EXPECT_NE(c.Evaluate(0.25f), 2.5f) << "flat tangents ease";
    c.SetLinearTangents();
    EXPECT_NEAR(c.Evaluate(0.25f), 2.5f, 1e-4f);
    EXPECT_NEAR(c.Evaluate(2), 5, 1e-4f);
}

TEST(AnimationCurve, SmoothTangentUsesTheNeighboursSlope) {
    AnimationCurve c({Keyframe(0, 0), Keyframe(1, 1), Keyframe(2, 2)});
    // The neighbours give (2 - 0) / (2 - 0) = 1 for both sides.
    c.SmoothTangents(1);
    EXPECT_FLOAT_EQ(c[1].inTangent, 1);
    EXPECT_FLOAT_EQ(c[1].outTangent, 1);
}

}  // namespace
