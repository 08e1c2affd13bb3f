// Preconditions of the builds with extra checks.
#include <gtest/gtest.h>

#include "generic/tnc_checks.h"

namespace {

// Counts how often TNC_REQUIRE evaluates its condition: once with TNC_EXTRA_CHECKS, where a false
// condition ends the program, and not at all otherwise, so a condition must not have side effects
// that the program needs.
int g_evaluations = 0;

bool counted(bool value)
{
    ++g_evaluations;
    return value;
}

} // namespace

#if defined(TNC_EXTRA_CHECKS)
TEST(Require, HoldingConditionIsEvaluatedOnceAndPasses)
{
    g_evaluations = 0;
    TNC_REQUIRE(counted(true));
    EXPECT_EQ(1, g_evaluations);
}

TEST(RequireDeathTest, ViolatedConditionStopsTheProgramNamingIt)
{
    EXPECT_DEATH(TNC_REQUIRE(counted(1 == 2)), "precondition failed: counted\\(1 == 2\\)");
}
#else
TEST(Require, ConditionIsNotEvaluated)
{
    g_evaluations = 0;
    TNC_REQUIRE(counted(false));
    TNC_REQUIRE(counted(true));
    EXPECT_EQ(0, g_evaluations);
}
#endif
