// Cholesky factorisation, substitution and shape tests.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "foundation_log_capture.h"
#include "generic/tnc_linear_algebra.h"
#include "generic/tnc_types.h"

namespace {

// Checks a Cholesky factorisation A = L L^T, the substitutions that use L, and two matrix shape
// tests, all on square matrices stored row by row in flat arrays. Solving A y = b needs three
// calls in order: factor A into L, solve L z = b forward, then solve L^T y = z backward. Failed
// factorisations are checked by their return value and by the error they log, which
// FoundationLogCapture records.
const char *const k_negative_pivot = "Initialization error : Cholesky factorization attempts square root of negative "
                                     "number. Contact Orvento Tire Support";
const double k_nan = std::numeric_limits<double>::quiet_NaN();

// order n, generator => symmetric positive definite B B^T + n I
std::vector<double> random_spd(int n, std::mt19937 &rng)
{
    std::uniform_real_distribution<double> d(-1.0, 1.0);
    std::vector<double> b(n * n), a(n * n, 0.0);
    for (double &e : b) {
        e = d(rng);
    }
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            for (int k = 0; k < n; ++k) {
                a[n * i + j] += b[n * i + k] * b[n * j + k];
            }
        }
        // B B^T alone may be singular or nearly so; adding n to the diagonal raises every
        // eigenvalue to at least n, up to rounding, which keeps the pivots well away from zero.
        a[n * i + i] += n;
    }
    return a;
}

// A, n, b => y solving A y = b by factorisation, forward and backward substitution
std::vector<double> solve(const std::vector<double> &a, int n, const std::vector<double> &b)
{
    std::vector<double> l(n * n, 0.0), z(n), y(n);
    // EXPECT is used because ASSERT can only return from a function without a result.
    EXPECT_EQ(TNC_SUCCESS, cholesky_positive_definite(a.data(), l.data(), n));
    FB_substitution(l.data(), n, b.data(), z.data(), TNC_FB_FORWARD);
    FB_substitution(l.data(), n, z.data(), y.data(), TNC_FB_BACKWARD);
    return y;
}

} // namespace

TEST(Cholesky, FactorOfATwoByTwoMatrix)
{
    const double a[] = {4, 2, 2, 3};
    double l[] = {0, 0, 0, 0};
    EXPECT_EQ(TNC_SUCCESS, cholesky_positive_definite(a, l, 2));
    // Worked by hand: sqrt(4) = 2, then 2 / 2 = 1, then sqrt(3 - 1 * 1) = sqrt(2).
    EXPECT_EQ(2.0, l[0]);
    EXPECT_EQ(0.0, l[1]);
    EXPECT_EQ(1.0, l[2]);
    EXPECT_EQ(std::sqrt(2.0), l[3]);
}

TEST(Cholesky, ReadsOnlyTheLowerTriangleAndWritesOnlyOnAndBelowTheDiagonal)
{
    // The NaN sits above the diagonal and would spread into L if it were read. The -9 in L marks a
    // slot that must stay untouched, so a caller who needs a full lower triangular matrix has to
    // zero L first.
    const double a[] = {4, k_nan, 2, 3};
    double l[] = {0, -9, 0, 0};
    EXPECT_EQ(TNC_SUCCESS, cholesky_positive_definite(a, l, 2));
    EXPECT_EQ(-9.0, l[1]);
    EXPECT_EQ(1.0, l[2]);
}

TEST(Cholesky, NegativePivotFailsKeepingTheRowsWritten)
{
    FoundationLogCapture log;
    // The first column gives 1 and 2, then the second pivot is 1 - 2 * 2 = -3 and the
    // factorisation stops with the first column still in L.
    const double a[] = {1, 2, 2, 1};
    double l[] = {0, 0, 0, 0};
    EXPECT_EQ(-1, cholesky_positive_definite(a, l, 2));
    EXPECT_EQ(1.0, l[0]);
    EXPECT_EQ(2.0, l[2]);
    ASSERT_EQ(1u, log.messages().size());
    EXPECT_EQ(TNC_LOG_LEVEL_ERROR, log.messages()[0].level);
    EXPECT_EQ(k_negative_pivot, log.messages()[0].message);
    EXPECT_EQ("cholesky_positive_definite", log.messages()[0].function);
}

// A zero or NaN pivot used to pass as success and fill L with infinities and NaNs.
TEST(Cholesky, ZeroOrNanPivotFails)
{
    struct Case {
        const char *name;
        double a[9];
    };
    // The singular case reaches a second pivot of 1 - 1 * 1 = 0. A NaN compares false with
    // everything, so a plain test for a negative pivot would let it through, and an infinite pivot
    // is positive yet must be refused too.
    const Case cases[] = {
        {"zero matrix", {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"singular", {1, 1, 0, 1, 1, 0, 0, 0, 1}},
        {"nan on the diagonal", {1, 0, 0, 0, k_nan, 0, 0, 0, 1}},
        {"nan below the diagonal", {1, 0, 0, k_nan, 2, 0, 0, 0, 1}},
        {"infinite diagonal", {1, 0, 0, 0, 1, 0, 0, 0, INFINITY}},
    };
    for (const Case &c : cases) {
        // A new capture for each case keeps the count of errors to that case alone.
        FoundationLogCapture log;
        double l[9] = {0};
        EXPECT_EQ(-1, cholesky_positive_definite(c.a, l, 3)) << c.name;
        EXPECT_EQ(1, log.count_level(TNC_LOG_LEVEL_ERROR)) << c.name;
        ASSERT_FALSE(log.messages().empty());
        EXPECT_EQ("cholesky_positive_definite", log.messages()[0].function);
    }
}

TEST(Cholesky, RandomSymmetricPositiveDefiniteSystems)
{
    std::mt19937 rng(2024);
    std::uniform_real_distribution<double> d(-5.0, 5.0);
    for (int n = 1; n <= 12; ++n) {
        for (int trial = 0; trial < 10; ++trial) {
            const std::vector<double> a = random_spd(n, rng);
            std::vector<double> l(n * n, 0.0);
            ASSERT_EQ(TNC_SUCCESS, cholesky_positive_definite(a.data(), l.data(), n));
            // This relies on l starting as zeros, since the factorisation does not write above the
            // diagonal.
            EXPECT_EQ(TNC_TRUE, is_matrix_lower_triangular(l.data(), n));
            // The largest magnitude in A makes the tolerances below relative to the size of the
            // matrix.
            double scale = 0.0;
            for (double e : a) {
                scale = std::fmax(scale, std::fabs(e));
            }
            // L L^T reproduces A.
            for (int i = 0; i < n; ++i) {
                for (int j = 0; j < n; ++j) {
                    double s = 0.0;
                    for (int k = 0; k < n; ++k) {
                        s += l[n * i + k] * l[n * j + k];
                    }
                    EXPECT_NEAR(a[n * i + j], s, 1e-13 * scale);
                }
            }
            // Forward then backward substitution solves A y = r.
            std::vector<double> r(n);
            for (double &e : r) {
                e = d(rng);
            }
            const std::vector<double> y = solve(a, n, r);
            for (int i = 0; i < n; ++i) {
                double s = 0.0;
                for (int k = 0; k < n; ++k) {
                    s += a[n * i + k] * y[k];
                }
                EXPECT_NEAR(r[i], s, 1e-12 * scale * 5.0);
            }
        }
    }
}

TEST(Substitution, ForwardAndBackwardOfTheTwoByTwoFactor)
{
    const double l[] = {2, 0, 1, std::sqrt(2.0)};
    const double b[] = {4, 5};
    double z[2], x[2];
    // z[0] = 4 / 2 = 2 and z[1] = (5 - 1 * 2) / sqrt(2).
    FB_substitution(l, 2, b, z, TNC_FB_FORWARD);
    EXPECT_EQ(2.0, z[0]);
    EXPECT_NEAR(3.0 / std::sqrt(2.0), z[1], 1e-15);
    // Backward runs from the last row and uses the transpose of L: x[1] = (3 / sqrt(2)) / sqrt(2)
    // = 1.5, then x[0] = (2 - 1 * 1.5) / 2 = 0.25.
    FB_substitution(l, 2, z, x, TNC_FB_BACKWARD);
    // ((4, 2), (2, 3)) x = (4, 5) gives x = (0.25, 1.5).
    EXPECT_NEAR(0.25, x[0], 1e-15);
    EXPECT_NEAR(1.5, x[1], 1e-15);
}

TEST(Substitution, OtherModesWriteNothing)
{
    const double l[] = {2, 0, 1, 1};
    const double b[] = {4, 5};
    // None of these values is a known mode; the -7 entries reveal any write to the output.
    for (int mode : {0, 3, -1}) {
        double x[] = {-7, -7};
        FB_substitution(l, 2, b, x, mode);
        EXPECT_EQ(-7.0, x[0]);
        EXPECT_EQ(-7.0, x[1]);
    }
    cholesky_indefinite();
}

TEST(MatrixShape, TridiagonalAndLowerTriangular)
{
    struct Case {
        const char *name;
        double a[16];
        int tridiagonal, lower;
    };
    // Elements outside the shape are compared with zero exactly: 1e-300 and NaN break it, while
    // -0.0 equals zero and does not. The tridiagonal test ignores what stands on the band, so a
    // NaN there still passes it but fails the lower triangular test when it is above the diagonal.
    const Case cases[] = {
        {"identity", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, TNC_TRUE, TNC_TRUE},
        {"band", {1, 2, 0, 0, 3, 4, 5, 0, 0, 6, 7, 8, 0, 0, 9, 1}, TNC_TRUE, TNC_FALSE},
        {"lower", {1, 0, 0, 0, 2, 3, 0, 0, 4, 5, 6, 0, 7, 8, 9, 1}, TNC_FALSE, TNC_TRUE},
        {"tiny far element", {1, 0, 1e-300, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, TNC_FALSE, TNC_FALSE},
        {"corner below", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1}, TNC_FALSE, TNC_TRUE},
        {"nan far above", {1, 0, 0, k_nan, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, TNC_FALSE, TNC_FALSE},
        {"nan on the band", {1, k_nan, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, TNC_TRUE, TNC_FALSE},
        {"negative zero above", {1, -0.0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, TNC_TRUE, TNC_TRUE},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.tridiagonal, is_matrix_tridiagonal(c.a, 4)) << c.name;
        EXPECT_EQ(c.lower, is_matrix_lower_triangular(c.a, 4)) << c.name;
    }
}
