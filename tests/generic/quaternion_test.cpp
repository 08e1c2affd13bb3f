// Quaternions: Hamilton product, norms, normalisation and member access.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "foundation_log_capture.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_quaternion.h"
#include "generic/tnc_vector.h"

namespace {

// The length is the square root of the quaternion's dot product with itself.
double norm(const TNC_QUATERNION &q)
{
    return std::sqrt(tnc_quaternion_dot_product(&q, &q));
}

// The generator is passed by reference so that successive calls go on through one sequence. C++
// leaves the order of the four draws open, so a given seed may fill the members differently
// between compilers; the tests must hold for any such values.
TNC_QUATERNION random_quaternion(std::mt19937 &rng)
{
    std::uniform_real_distribution<double> d(-2.0, 2.0);
    return tnc_create_quaternion(d(rng), d(rng), d(rng), d(rng));
}

// unit axis, angle => the rotation quaternion
TNC_QUATERNION rotation(TNC_VECTOR axis, double angle)
{
    // The half angle is needed because q v q* applies the quaternion twice. The axis must have
    // length 1, otherwise the result is not a unit quaternion.
    return tnc_create_quaternion(std::cos(angle / 2), std::sin(angle / 2) * axis.x, std::sin(angle / 2) * axis.y,
                                 std::sin(angle / 2) * axis.z);
}

// Compares member by member, so q and -q count as different although they describe the same
// rotation. A tolerance of 0.0 demands equal values but still accepts -0.0 for 0.0.
void expect_quaternion_near(const TNC_QUATERNION &expected, const TNC_QUATERNION &actual, double tolerance)
{
    for (int i = 0; i < TNC_Q_MAX; ++i) {
        EXPECT_NEAR(expected.q[i], actual.q[i], tolerance) << "member " << i;
    }
}

} // namespace

TEST(QuaternionProduct, BasisUnits)
{
    const TNC_QUATERNION one = tnc_create_quaternion(1, 0, 0, 0);
    const TNC_QUATERNION i = tnc_create_quaternion(0, 1, 0, 0);
    const TNC_QUATERNION j = tnc_create_quaternion(0, 0, 1, 0);
    const TNC_QUATERNION k = tnc_create_quaternion(0, 0, 0, 1);
    // The product depends on the order: i times j gives k, j times i gives -k. Members are only 0
    // and 1 in size, so there is no rounding and zero tolerance works.
    expect_quaternion_near(k, tnc_multiply_quaternions(&i, &j), 0.0);
    expect_quaternion_near(tnc_scale_quaternion(k, -1.0), tnc_multiply_quaternions(&j, &i), 0.0);
    expect_quaternion_near(i, tnc_multiply_quaternions(&j, &k), 0.0);
    expect_quaternion_near(j, tnc_multiply_quaternions(&k, &i), 0.0);
    // Each imaginary unit squares to -1, and the real unit changes nothing from either side.
    for (const TNC_QUATERNION *u : {&i, &j, &k}) {
        expect_quaternion_near(tnc_scale_quaternion(one, -1.0), tnc_multiply_quaternions(u, u), 0.0);
        expect_quaternion_near(*u, tnc_multiply_quaternions(&one, u), 0.0);
        expect_quaternion_near(*u, tnc_multiply_quaternions(u, &one), 0.0);
    }
}

TEST(QuaternionProduct, NormIsMultiplicativeAndProductAssociative)
{
    std::mt19937 rng(17);
    // The members lie within 2 of zero, so a norm is at most 4 and a triple product at most 64,
    // which keeps rounding errors far below the tolerances used here.
    for (int n = 0; n < 200; ++n) {
        const TNC_QUATERNION p = random_quaternion(rng), q = random_quaternion(rng), r = random_quaternion(rng);
        const TNC_QUATERNION pq = tnc_multiply_quaternions(&p, &q);
        EXPECT_NEAR(norm(p) * norm(q), norm(pq), 1e-13);
        const TNC_QUATERNION pq_r = tnc_multiply_quaternions(&pq, &r);
        const TNC_QUATERNION qr = tnc_multiply_quaternions(&q, &r);
        const TNC_QUATERNION p_qr = tnc_multiply_quaternions(&p, &qr);
        expect_quaternion_near(pq_r, p_qr, 1e-12);
    }
}

TEST(QuaternionProduct, RotationsAboutOneAxisCompose)
{
    // The axis has unit length, 0.36 + 0.64 = 1, as the rotation helper requires. Angles about one
    // axis simply add: 0.3 - 1.1 = -0.8.
    const TNC_VECTOR axis = {0, 0.6, 0.8};
    const TNC_QUATERNION a = rotation(axis, 0.3), b = rotation(axis, -1.1);
    expect_quaternion_near(rotation(axis, -0.8), tnc_multiply_quaternions(&a, &b), 1e-15);
    // Rotating the vector (1, 0, 0) by 90 degrees about z with q v q* gives (0, 1, 0).
    const TNC_QUATERNION q = rotation(TNC_VECTOR{0, 0, 1}, M_PI / 2);
    // The conjugate stands in for the inverse, which holds only because q has length 1.
    const TNC_QUATERNION conj = tnc_create_quaternion(q.q[0], -q.q[1], -q.q[2], -q.q[3]);
    // A vector enters the product as a quaternion with real part 0, and its image is read back
    // from the imaginary members.
    const TNC_QUATERNION v = tnc_create_quaternion(0, 1, 0, 0);
    const TNC_QUATERNION qv = tnc_multiply_quaternions(&q, &v);
    const TNC_QUATERNION rotated = tnc_multiply_quaternions(&qv, &conj);
    const TNC_VECTOR image = tnc_get_quaternion_imag(rotated);
    EXPECT_NEAR(0.0, image.x, 1e-15);
    EXPECT_NEAR(1.0, image.y, 1e-15);
    EXPECT_NEAR(0.0, image.z, 1e-15);
}

TEST(QuaternionNormalisation, UnitResultAndFloorOnTheNorm)
{
    std::mt19937 rng(23);
    for (int n = 0; n < 100; ++n) {
        const TNC_QUATERNION q = tnc_quaternion_normalize(random_quaternion(rng));
        EXPECT_NEAR(1.0, norm(q), 1e-15);
    }
    // The floor keeps the divisor above zero, so a zero quaternion stays zero and does not turn
    // into NaN.
    const TNC_QUATERNION zero = tnc_quaternion_normalize(tnc_create_quaternion(0, 0, 0, 0));
    for (double m : zero.q) {
        EXPECT_EQ(0.0, m);
    }
    // Squared norm 1e-8 lies under the floor 1e-5: divided by sqrt(1e-5), not by its own norm.
    const TNC_QUATERNION tiny = tnc_quaternion_normalize(tnc_create_quaternion(1e-4, 0, 0, 0));
    // The result is about 0.0316, so a caller cannot count on unit length after normalising a very
    // small quaternion.
    EXPECT_DOUBLE_EQ(1e-4 / 0.0031622776601683794, tiny.q[0]);
    EXPECT_LT(norm(tiny), 1.0);
    // Just above the floor the quaternion becomes a unit one.
    const TNC_QUATERNION small = tnc_quaternion_normalize(tnc_create_quaternion(0, 0, 0, 0.004));
    // The squared norm 0.004 * 0.004 = 1.6e-5 exceeds the floor of 1e-5, so the quaternion's own
    // norm is the divisor.
    EXPECT_NEAR(1.0, small.q[3], 1e-15);
}

TEST(QuaternionMembers, SetGetImagScaleAddDot)
{
    TNC_QUATERNION q = tnc_create_quaternion(0, 0, 0, 0);
    for (int i = 0; i < TNC_Q_MAX; ++i) {
        // Leaves q as (1, 2, 3, 4); four different values show a mixed-up index, and the checks
        // below build on them.
        EXPECT_EQ(TNC_SUCCESS, tnc_set_quaternion_member(&q, i, i + 1.0));
    }
    for (int i = 0; i < TNC_Q_MAX; ++i) {
        EXPECT_EQ(i + 1.0, tnc_get_quaternion_member(q, i));
    }
    // The imaginary part skips member 0, the real one, and maps members 1 to 3 to x, y and z.
    const TNC_VECTOR imag = tnc_get_quaternion_imag(q);
    EXPECT_EQ(2.0, imag.x);
    EXPECT_EQ(3.0, imag.y);
    EXPECT_EQ(4.0, imag.z);
    expect_quaternion_near(tnc_create_quaternion(2, 4, 6, 8), tnc_scale_quaternion(q, 2.0), 0.0);
    const TNC_QUATERNION p = tnc_create_quaternion(1, -1, 1, -1);
    // Each factor scales the quaternion that follows it: 2q - p gives 2 - 1 = 1, 4 + 1 = 5, 6 - 1
    // = 5 and 8 + 1 = 9.
    expect_quaternion_near(tnc_create_quaternion(1, 5, 5, 9), tnc_add_quaternions(2.0, &q, -1.0, &p), 0.0);
    EXPECT_EQ(1 - 2 + 3 - 4, tnc_quaternion_dot_product(&q, &p));
}

#if defined(TNC_EXTRA_CHECKS)
TEST(QuaternionMembersDeathTest, MemberOutsideTheQuaternionStopsCheckedBuilds)
{
    TNC_QUATERNION q = tnc_create_quaternion(1, 2, 3, 4);
    // TNC_Q_MAX is the number of members, so as an index it is the first one past the end.
    EXPECT_DEATH(tnc_set_quaternion_member(&q, TNC_Q_MAX, 1.0), "precondition failed");
    EXPECT_DEATH(tnc_get_quaternion_member(q, -1), "precondition failed");
}
#else
TEST(QuaternionMembers, MemberOutsideTheQuaternionIsRefused)
{
    FoundationLogCapture log;
    TNC_QUATERNION q = tnc_create_quaternion(1, 2, 3, 4);
    const TNC_QUATERNION before = q;
    // A refused write returns -1 and leaves the quaternion as it was, for an index on either side
    // of the range.
    EXPECT_EQ(-1, tnc_set_quaternion_member(&q, TNC_Q_MAX, 9.0));
    EXPECT_EQ(-1, tnc_set_quaternion_member(&q, -1, 9.0));
    expect_quaternion_near(before, q, 0.0);
    EXPECT_EQ(0.0, tnc_get_quaternion_member(q, 4));
    // Two writes and one read were refused, with one error each. The read returns 0.0, which could
    // also be a stored member, so only the log tells them apart.
    EXPECT_EQ(3, log.count_level(TNC_LOG_LEVEL_ERROR));
}
#endif

TEST(QuaternionComparison, MembersAreComparedInOrderWithTolerance)
{
    const TNC_QUATERNION q = tnc_create_quaternion(1, 2, 0, -4);
    // The first pair passes the relative test with a difference of 1e-7; the third has 0 as its
    // reference and is compared absolutely.
    TNC_QUATERNION p = tnc_create_quaternion(1 + 1e-7, 2, 1e-7, -4);
    EXPECT_EQ(TNC_TRUE, tnc_quaternion_identical(1e-5, q, p));
    // A change of 0.1 on -4 is a relative difference of 0.025, far over 1e-5, so one differing
    // member is enough for a false result.
    p.q[3] = -4.1;
    EXPECT_EQ(TNC_FALSE, tnc_quaternion_identical(1e-5, q, p));
    // A negative tolerance is refused by the first member comparison, which stops the test.
    FoundationLogCapture log;
    // Even a quaternion compared with itself gives false here, so that answer alone does not prove
    // a difference.
    EXPECT_EQ(TNC_FALSE, tnc_quaternion_identical(-1.0, q, q));
    ASSERT_EQ(1u, log.messages().size());
    EXPECT_EQ("Program error. Negative tolerance is not allowed.", log.messages()[0].message);
    EXPECT_EQ("tnc_double_identical", log.messages()[0].function);
}
