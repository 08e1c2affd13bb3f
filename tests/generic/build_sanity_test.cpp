// The build configuration itself: contraction of floating-point expressions stays off.
#include <gtest/gtest.h>

namespace {
volatile double a = 1.0 + 1e-8, b = 1.0 - 1e-8, c = -1.0;
}

TEST(BuildConfiguration, NoFusedMultiplyAdd)
{
    // With contraction a*b + c would be computed exactly (-1e-16); rounded separately it is 0 or -1.1102e-16.
    double r = a * b + c;
    EXPECT_NE(r, -1e-16);
}
