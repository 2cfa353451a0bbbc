/*
 * Pins down the integer cell conversions, the range tests and the quadratic curve helpers by
 * feeding them literal values. Conversions and curve ends are compared exactly, while computed
 * curve points go through a small tolerance. The curve tests build on each other: single points
 * first, then the control point chosen by default, then whole point lists that use both.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/core/CurveExtensions.hpp"
#include "framework/core/MathExtensions.hpp"

namespace {

using ore::CurveExtensions;
using ore::MathExtensions;

// The tolerance is absolute and applied per component, which suits the small coordinates used
// here.
void ExpectNear(const glm::vec3& got, const glm::vec3& want) {
    EXPECT_NEAR(got.x, want.x, 1e-5f);
    EXPECT_NEAR(got.y, want.y, 1e-5f);
    EXPECT_NEAR(got.z, want.z, 1e-5f);
}

TEST(MathExtensions, CellTuplesAndVectors) {
    const glm::ivec3 cell(2, -3, 7);
    EXPECT_EQ(MathExtensions::ToInt3Tuple(cell), std::make_tuple(2, -3, 7));
    EXPECT_EQ(MathExtensions::ToVector3Int(MathExtensions::ToInt3Tuple(cell)), cell);
    EXPECT_EQ(MathExtensions::ToInt2Tuple(glm::ivec2(4, 5)), std::make_tuple(4, 5));
    EXPECT_EQ(MathExtensions::ToVector2Int({4, 5}), glm::ivec2(4, 5));
}

// IsBetween leaves out both ends and IsBetweenAndEqual takes both in, so 5 and 10 give opposite
// answers for the range 5 to 10.
TEST(MathExtensions, RangeEnds) {
    EXPECT_FALSE(MathExtensions::IsBetween(5, 5, 10));
    EXPECT_FALSE(MathExtensions::IsBetween(10, 5, 10));
    EXPECT_TRUE(MathExtensions::IsBetween(6, 5, 10));
    EXPECT_TRUE(MathExtensions::IsBetweenAndEqual(5, 5, 10));
    EXPECT_TRUE(MathExtensions::IsBetweenAndEqual(10, 5, 10));
    EXPECT_FALSE(MathExtensions::IsBetweenAndEqual(11, 5, 10));
    EXPECT_TRUE(MathExtensions::IsBetween(0.5f, 0.0f, 1.0f));
    EXPECT_FALSE(MathExtensions::IsBetween(1.0, 0.0, 1.0));
    // The type is spelled out because the arguments mix long long and int, from which one template
    // type cannot be deduced. The value 2^40 would not survive a narrowing to 32 bits.
    EXPECT_TRUE(MathExtensions::IsBetweenAndEqual<int64_t>(1LL << 40, 0, 1LL << 40));
}

TEST(CurveExtensions, PointCountAndExactEnds) {
    const glm::vec3 start(0, 0, 0);
    const glm::vec3 end(10, 0, 0);
    const glm::vec3 control(5, 4, 0);
    // Counts below two still give three points, so a caller can rely on a start, a middle and an
    // end.
    for (int segments : {0, 1, -3}) {
        const auto points = CurveExtensions::GetQuadraticBezierPoints(start, end, control, segments);
        ASSERT_EQ(points.size(), 3u) << segments;
        EXPECT_EQ(points.front(), start);
        ExpectNear(points[1],
                   glm::vec3(5, 2, 0));  // the curve's middle, halfway to the control point's height
        EXPECT_EQ(points.back(), end);
    }
    const auto points = CurveExtensions::GetQuadraticBezierPoints(glm::vec3(1, 2, 3), glm::vec3(-4, 8, 0.5f),
                                                                  glm::vec3(0, 12, 0), 20);
    // A count of n segments gives n + 1 points, so 20 segments put index 10 at parameter 0.5.
    ASSERT_EQ(points.size(), 21u);
    EXPECT_EQ(points.front(), glm::vec3(1, 2, 3));
    EXPECT_EQ(points.back(), glm::vec3(-4, 8, 0.5f));
    // The argument order differs: the control point comes last in the list function but between
    // the two ends here.
    ExpectNear(points[10], CurveExtensions::CalculateBezierPoint(
                               0.5f, glm::vec3(1, 2, 3), glm::vec3(0, 12, 0), glm::vec3(-4, 8, 0.5f)));
}

TEST(CurveExtensions, ParameterIsClamped) {
    const glm::vec3 p0(1, 1, 1), p1(2, 5, 2), p2(3, 1, 9);
    EXPECT_EQ(CurveExtensions::CalculateBezierPoint(1.5f, p0, p1, p2), p2);
    EXPECT_EQ(CurveExtensions::CalculateBezierPoint(-1.0f, p0, p1, p2), p0);
    ExpectNear(CurveExtensions::CalculateBezierPoint(0.5f, p0, p1, p2), 0.25f * p0 + 0.5f * p1 + 0.25f * p2);
}

TEST(CurveExtensions, DefaultControlPointBendsByExchangedAxes) {
    // The control point is the midpoint plus half the difference with x and z exchanged: (5, 0, 0)
    // + (0, 0, 5).
    ExpectNear(CurveExtensions::CalculateDefaultControlPoint({0, 0, 0}, {10, 0, 0}), {5, 0, 5});
    ExpectNear(CurveExtensions::CalculateDefaultControlPoint({0, 0, 0}, {0, 0, 10}), {5, 0, 5});
    ExpectNear(CurveExtensions::CalculateDefaultControlPoint({0, 0, 0}, {4, 0, 4}),
               {4, 0, 4});  // on the line
    ExpectNear(CurveExtensions::CalculateDefaultControlPoint({2, 3, 4}, {2, 3, 4}), {2, 3, 4});
    // Without a control point the default one shapes the curve.
    const auto points = CurveExtensions::GetQuadraticBezierPoints({0, 0, 0}, {10, 0, 0}, std::nullopt, 2);
    // With the default control point (5, 0, 5), the middle has z = 0.5 * 5 = 2.5.
    ExpectNear(points[1], {5, 0, 2.5f});
}

}  // namespace
