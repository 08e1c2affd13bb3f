// Values, vectors and matrices: accessors, selectors, failure statuses and arithmetic invariants.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

#include "foundation_log_capture.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "generic/tnc_vector.h"

namespace {

// Builds the matrix row by row from the axis-angle formula; about the x axis the rows are (1, 0,
// 0), (0, c, -s) and (0, s, c). The axis may have any length above the limit of
// tnc_normalize_vector. Below it u is zero, and the result is the identity scaled by cos(angle),
// which is no rotation.
TNC_MATRIX rotation_about_axis(TNC_VECTOR axis, double angle)
{
    int status = TNC_SUCCESS;
    const TNC_VECTOR u = tnc_normalize_vector(axis, &status);
    const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
    return TNC_MATRIX{{t * u.x * u.x + c, t * u.x * u.y - s * u.z, t * u.x * u.z + s * u.y,
                       t * u.x * u.y + s * u.z, t * u.y * u.y + c, t * u.y * u.z - s * u.x,
                       t * u.x * u.z - s * u.y, t * u.y * u.z + s * u.x, t * u.z * u.z + c}};
}

// Braced initialisers are evaluated left to right, so x, y and z take their draws in that order.
// The generator comes by reference, and each call moves the caller's sequence on.
TNC_VECTOR random_vector(std::mt19937 &rng)
{
    std::uniform_real_distribution<double> d(-10.0, 10.0);
    return TNC_VECTOR{d(rng), d(rng), d(rng)};
}

TNC_MATRIX random_matrix(std::mt19937 &rng)
{
    std::uniform_real_distribution<double> d(-10.0, 10.0);
    TNC_MATRIX m;
    for (double &e : m.m) {
        e = d(rng);
    }
    return m;
}

double dot(TNC_VECTOR a, TNC_VECTOR b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// With tolerance 0.0 this asks for equal values, yet still takes -0.0 for 0.0, which the bitwise
// tnc_is_vector_equal does not.
void expect_vector_near(TNC_VECTOR expected, TNC_VECTOR actual, double tolerance)
{
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// Stored row by row: the element in row r and column c is m[3 * r + c], so the second row is 4, 5,
// 6 and the second column 2, 5, 8.
const TNC_MATRIX k_one_to_nine = {{1, 2, 3, 4, 5, 6, 7, 8, 9}};

} // namespace

TEST(Values, AccessorsStoreAndCopy)
{
    TNC_VALUE v = 0.0, w = 0.0;
    EXPECT_EQ(TNC_SUCCESS, tnc_set_value(1.5, &v));
    EXPECT_EQ(1.5, tnc_get_value_d(&v));
    // A new value for the same variable, so that a setter which reports success without writing
    // would leave 1.5 behind and fail.
    EXPECT_EQ(TNC_SUCCESS, tnc_set_value_d(-2.25, &v));
    EXPECT_EQ(-2.25, tnc_value_get_as_double(&v));
    EXPECT_EQ(TNC_SUCCESS, tnc_copy_value_with_checks(&v, &w));
    EXPECT_EQ(-2.25, w);

    TNC_VALUE_INT i = 0, j = 0;
    EXPECT_EQ(TNC_SUCCESS, tnc_set_value_int(7, &i));
    EXPECT_EQ(7, tnc_get_value_int_i(&i));
    EXPECT_EQ(TNC_SUCCESS, tnc_set_value_int_i(-3, &i));
    EXPECT_EQ(TNC_SUCCESS, tnc_copy_value_int_with_checks(&i, &j));
    EXPECT_EQ(-3, tnc_get_value_int_i(&j));
}

TEST(VectorAccessors, SetGetAndCopy)
{
    const TNC_VECTOR a = {1, 2, 3};
    TNC_VECTOR b = {0, 0, 0}, c = {0, 0, 0}, d = {0, 0, 0};
    EXPECT_EQ(TNC_SUCCESS, tnc_set_vector_3d(&a, &b));
    EXPECT_EQ(TNC_SUCCESS, tnc_set_vector(&a, &c));
    EXPECT_EQ(TNC_SUCCESS, tnc_copy_vector_with_checks(&a, &d));
    // The three targets began as zero vectors, so equality with a proves that each call wrote all
    // its components.
    for (const TNC_VECTOR *v : {&b, &c, &d}) {
        EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&a, v));
    }
    const TNC_VECTOR e = tnc_get_vector(&a), f = tnc_vector_get_vector(&a);
    EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&a, &e));
    EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&a, &f));

    const TNC_VECTOR_2D p = {4, 5};
    TNC_VECTOR_2D q = {0, 0}, r = {0, 0};
    EXPECT_EQ(TNC_SUCCESS, tnc_set_vector_2d(&p, &q));
    EXPECT_EQ(TNC_SUCCESS, tnc_copy_vector_2d(&p, &r));
    EXPECT_EQ(4, q.x);
    EXPECT_EQ(5, r.y);
}

TEST(VectorAccessors, ComponentSelectors)
{
    TNC_VECTOR v = {0, 0, 0};
    EXPECT_EQ(TNC_SUCCESS, tnc_set_vector_d(1.0, TNC_COMPONENT_X, &v));
    EXPECT_EQ(TNC_SUCCESS, tnc_set_vector_d(2.0, TNC_COMPONENT_Y, &v));
    EXPECT_EQ(TNC_SUCCESS, tnc_set_vector_d(3.0, TNC_COMPONENT_Z, &v));
    // Read back only after all three writes, which also shows that setting one component leaves
    // the other two alone.
    EXPECT_EQ(1.0, tnc_vector_get_component_as_double(&v, TNC_COMPONENT_X));
    EXPECT_EQ(2.0, tnc_vector_get_component_as_double(&v, TNC_COMPONENT_Y));
    EXPECT_EQ(3.0, tnc_vector_get_component_as_double(&v, TNC_COMPONENT_Z));

    const TNC_VECTOR_2D p = {4, 5};
    int status = TNC_SUCCESS;
    EXPECT_EQ(4.0, tnc_get_double_from_vector_2d(&p, TNC_COMPONENT_X, &status));
    EXPECT_EQ(5.0, tnc_get_double_from_vector_2d(&p, TNC_COMPONENT_Y, &status));
    EXPECT_EQ(TNC_SUCCESS, status);
}

TEST(VectorAccessors, BadComponentSelectorIsRefusedAndLeavesTheVector)
{
    // The row selectors for Y and Z are in the list because they are not interchangeable with
    // component selectors, though both name an axis.
    for (int selector : {0, 9, 13, TNC_ROW_Y, TNC_ROW_Z, -10}) {
        // A new capture for each selector, so the single message counted below belongs to this
        // pass alone.
        FoundationLogCapture log;
        TNC_VECTOR v = {1, 2, 3};
        const TNC_VECTOR before = v;
        EXPECT_EQ(-1, tnc_set_vector_d(42.0, selector, &v)) << selector;
        EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&before, &v)) << selector;
        ASSERT_EQ(1u, log.messages().size());
        EXPECT_EQ(TNC_LOG_LEVEL_ERROR, log.messages()[0].level);
        EXPECT_EQ("Programming error: invalid component selected", log.messages()[0].message);
        EXPECT_EQ("tnc_set_vector_d", log.messages()[0].function);
        EXPECT_GT(log.messages()[0].line, 0);
    }
}

TEST(VectorAccessors, BadSelectorOfTwoDimensionalVector)
{
    FoundationLogCapture log;
    const TNC_VECTOR_2D p = {4, 5};
    int status = TNC_SUCCESS;
    // Z is a proper selector for a three-dimensional vector but has no counterpart here. The
    // getter returns 0.0, and the status is what tells this apart from a stored zero.
    EXPECT_EQ(0.0, tnc_get_double_from_vector_2d(&p, TNC_COMPONENT_Z, &status));
    EXPECT_EQ(-1, status);
    EXPECT_EQ(1, log.count(TNC_LOG_LEVEL_ERROR, "Programming error: invalid component selected"));
}

#if defined(TNC_EXTRA_CHECKS)
// The getter has no status argument, so a bad selector ends the process in builds with the extra
// checks. The other branch of the #if holds the behaviour without them. EXPECT_DEATH runs the call
// in a child process and looks for the text in its error output.
TEST(VectorAccessorsDeathTest, BadComponentSelectorStopsCheckedBuilds)
{
    const TNC_VECTOR v = {1, 2, 3};
    EXPECT_DEATH(tnc_vector_get_component_as_double(&v, 13), "precondition failed");
}
#else
// None of the components is zero, so 0.0 cannot be one of them read by mistake. A caller gets no
// status from this getter; the log message is the only sign of the error.
TEST(VectorAccessors, BadComponentSelectorReadsZero)
{
    FoundationLogCapture log;
    const TNC_VECTOR v = {1, 2, 3};
    EXPECT_EQ(0.0, tnc_vector_get_component_as_double(&v, 13));
    EXPECT_EQ(1, log.count(TNC_LOG_LEVEL_ERROR, "Programming error: invalid component selected"));
}
#endif

#if defined(TNC_EXTRA_CHECKS)
// Checked builds stop on a NULL record in every accessor and setter, the alternative names included.
TEST(AccessorsDeathTest, NullPointersStopCheckedBuilds)
{
    // Proper records for the other arguments of each call, so that the null pointer is the only
    // thing that can stop it.
    TNC_VALUE value = 0.0;
    TNC_VALUE_INT integer = 0;
    TNC_VECTOR v = {1, 2, 3};
    TNC_VECTOR_2D p = {1, 2};
    TNC_MATRIX m = k_one_to_nine;
    int status = TNC_SUCCESS;
    // Each lambda has its own type, and std::function lets them share one table. They capture the
    // locals above by reference, which is sound because the table is used only within this test.
    const struct {
        const char *name;
        std::function<void()> call;
    } cases[] = {
        {"tnc_set_value", [&] { tnc_set_value(1.0, nullptr); }},
        {"tnc_set_value_d", [&] { tnc_set_value_d(1.0, nullptr); }},
        {"tnc_get_value_d", [&] { tnc_get_value_d(nullptr); }},
        {"tnc_value_get_as_double", [&] { tnc_value_get_as_double(nullptr); }},
        {"tnc_copy_value_with_checks", [&] { tnc_copy_value_with_checks(nullptr, &value); }},
        {"tnc_set_value_int_i", [&] { tnc_set_value_int_i(1, nullptr); }},
        {"tnc_copy_value_int_with_checks", [&] { tnc_copy_value_int_with_checks(&integer, nullptr); }},
        {"tnc_copy_vector_2d", [&] { tnc_copy_vector_2d(&p, nullptr); }},
        {"tnc_set_vector", [&] { tnc_set_vector(nullptr, &v); }},
        {"tnc_vector_get_vector", [&] { tnc_vector_get_vector(nullptr); }},
        {"tnc_copy_vector_with_checks", [&] { tnc_copy_vector_with_checks(&v, nullptr); }},
        {"tnc_set_vector_d", [&] { tnc_set_vector_d(1.0, TNC_COMPONENT_X, nullptr); }},
        {"tnc_get_double_from_vector_2d", [&] { tnc_get_double_from_vector_2d(&p, TNC_COMPONENT_X, nullptr); }},
        {"tnc_create_set_matrix", [&] { tnc_create_set_matrix(&m, nullptr); }},
        {"tnc_set_matrix_d", [&] { tnc_set_matrix_d(nullptr, &m); }},
        {"tnc_set_matrix_vector", [&] { tnc_set_matrix_vector(&v, nullptr, &v, &m); }},
        {"tnc_get_matrix_element", [&] { tnc_get_matrix_element(nullptr, TNC_ROW_X, TNC_COMPONENT_X, &status); }},
        {"tnc_is_matrix_equal", [&] { tnc_is_matrix_equal(&m, nullptr); }},
        {"tnc_set_identity_matrix", [&] { tnc_set_identity_matrix(nullptr); }},
    };
    for (const auto &c : cases) {
        // The process that stops is a child, so the loop goes on to the next entry. The name says
        // which function failed to stop.
        EXPECT_DEATH(c.call(), "precondition failed") << c.name;
    }
}
#endif

TEST(MatrixAccessors, IdentityElementsByRowAndColumnSelector)
{
    TNC_MATRIX identity;
    tnc_set_identity_matrix(&identity);
    const int rows[] = {TNC_ROW_X, TNC_ROW_Y, TNC_ROW_Z};
    const int columns[] = {TNC_COMPONENT_X, TNC_COMPONENT_Y, TNC_COMPONENT_Z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            int status = TNC_SUCCESS;
            // The identity is symmetric, so this cannot tell a row from a column; the next test
            // does that with nine different values.
            EXPECT_EQ(r == c ? 1.0 : 0.0, tnc_get_matrix_element(&identity, rows[r], columns[c], &status));
            EXPECT_EQ(TNC_SUCCESS, status);
        }
    }
}

TEST(MatrixAccessors, ElementSelectorsAddressRowAndColumn)
{
    const int rows[] = {TNC_ROW_X, TNC_ROW_Y, TNC_ROW_Z};
    const int columns[] = {TNC_COMPONENT_X, TNC_COMPONENT_Y, TNC_COMPONENT_Z};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            int status = TNC_SUCCESS;
            // All nine values differ, so exchanged selectors would show: row Z with column X must
            // give m[6], which is 7, while row X with column Z gives m[2], which is 3.
            EXPECT_EQ(k_one_to_nine.m[3 * r + c], tnc_get_matrix_element(&k_one_to_nine, rows[r], columns[c], &status));
        }
    }
}

TEST(MatrixAccessors, ColumnByColumnSourceIsStoredAsItsTranspose)
{
    // The plain array is read column by column while the matrix is stored row by row. Element
    // source[3 * c + r] therefore goes to m[3 * r + c]: source[3], a 4, lands in m[1], and
    // source[6], a 7, in m[2].
    const double source[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    TNC_MATRIX m;
    EXPECT_EQ(TNC_SUCCESS, tnc_set_matrix_d(source, &m));
    EXPECT_EQ(1, m.m[0]);
    EXPECT_EQ(4, m.m[1]);
    EXPECT_EQ(7, m.m[2]);
    // The source's first three doubles form the first column.
    int status = TNC_SUCCESS;
    const TNC_VECTOR first = tnc_get_matrix_column(&m, TNC_COMPONENT_X, &status);
    const TNC_VECTOR expected = {1, 2, 3};
    EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&expected, &first));
}

TEST(MatrixAccessors, RowVectorsAndColumns)
{
    const TNC_VECTOR r1 = {1, 2, 3}, r2 = {4, 5, 6}, r3 = {7, 8, 9};
    TNC_MATRIX m;
    // The vectors become rows, in contrast to tnc_set_matrix_d, which takes its first three
    // numbers as a column.
    EXPECT_EQ(TNC_SUCCESS, tnc_set_matrix_vector(&r1, &r2, &r3, &m));
    EXPECT_EQ(TNC_TRUE, tnc_is_matrix_equal(&k_one_to_nine, &m));
    int status = TNC_SUCCESS;
    // A column gathers every third element, here m[1], m[4] and m[7].
    const TNC_VECTOR column = tnc_get_matrix_column(&m, TNC_COMPONENT_Y, &status);
    const TNC_VECTOR expected = {2, 5, 8};
    EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&expected, &column));
    EXPECT_EQ(TNC_SUCCESS, status);

    TNC_MATRIX copy1, copy2;
    tnc_set_matrix(&m, &copy1);
    tnc_create_set_matrix(&m, &copy2);
    const TNC_MATRIX copy3 = tnc_matrix_get_matrix(&m);
    EXPECT_EQ(TNC_TRUE, tnc_is_matrix_equal(&m, &copy1));
    EXPECT_EQ(TNC_TRUE, tnc_is_matrix_equal(&m, &copy2));
    EXPECT_EQ(TNC_TRUE, tnc_is_matrix_equal(&m, &copy3));
}

TEST(MatrixAccessors, BadColumnSelector)
{
    FoundationLogCapture log;
    int status = TNC_SUCCESS;
    // A row selector stands where a column selector is due. The result is a zero vector and not
    // part of the matrix, so a caller that ignores the status goes on with zeros.
    const TNC_VECTOR column = tnc_get_matrix_column(&k_one_to_nine, TNC_ROW_Y, &status);
    const TNC_VECTOR zero = {0, 0, 0};
    EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&zero, &column));
    EXPECT_EQ(-1, status);
    ASSERT_EQ(1u, log.messages().size());
    EXPECT_EQ("Programming error: illegal column index selected.", log.messages()[0].message);
    EXPECT_EQ("tnc_get_matrix_column", log.messages()[0].function);

    // Both have to be reset: the log still holds the message of the first call, and a failed
    // status stays until the caller clears it.
    log.clear();
    status = TNC_SUCCESS;
    EXPECT_EQ(0.0, tnc_get_matrix_element(&k_one_to_nine, TNC_ROW_X, 9, &status));
    EXPECT_EQ(-1, status);
    EXPECT_EQ(1, log.count(TNC_LOG_LEVEL_ERROR, "Programming error: illegal column index selected."));
}

// A bad row differs from a bad column in that nothing is logged. The status is the only report, so
// a caller that drops it gets a plain 0.0 without a trace.
TEST(MatrixAccessors, BadRowSelectorFailsSilently)
{
    for (int row : {0, 11, 12, 40, -10}) {
        FoundationLogCapture log;
        int status = TNC_SUCCESS;
        // The column selector is a good one, which leaves the row as the only cause of the
        // failure.
        EXPECT_EQ(0.0, tnc_get_matrix_element(&k_one_to_nine, row, TNC_COMPONENT_X, &status)) << row;
        EXPECT_EQ(-1, status) << row;
        EXPECT_TRUE(log.messages().empty()) << row;
    }
}

TEST(MatrixAccessors, RowToComponent)
{
    struct Case {
        int row;
        int component;
        int status;
    };
    // The conversion goes one way: a component selector given as a row is refused. The 0 returned
    // on failure is no usable component either, since tnc_set_vector_d refuses it.
    const Case cases[] = {{TNC_ROW_X, TNC_COMPONENT_X, TNC_SUCCESS},
                          {TNC_ROW_Y, TNC_COMPONENT_Y, TNC_SUCCESS},
                          {TNC_ROW_Z, TNC_COMPONENT_Z, TNC_SUCCESS},
                          {TNC_COMPONENT_Y, 0, -1},
                          {0, 0, -1},
                          {31, 0, -1}};
    for (const Case &c : cases) {
        int status = TNC_SUCCESS;
        EXPECT_EQ(c.component, tnc_convert_row_to_component(c.row, &status)) << c.row;
        EXPECT_EQ(c.status, status) << c.row;
    }
}

// A failed status set by an earlier call must survive later successful calls.
TEST(StatusConvention, SuccessNeverOverwritesAnEarlierFailure)
{
    // Starts as failed, and every call below has good input: (3, 4, 0) has length 5, and the dot
    // product of the two unit vectors is 0. A function that wrote TNC_SUCCESS on its good path
    // would wipe the failure out. Callers can therefore pass one status through a chain of calls
    // and test it once at the end.
    int status = -1;
    tnc_get_matrix_column(&k_one_to_nine, TNC_COMPONENT_X, &status);
    tnc_get_matrix_element(&k_one_to_nine, TNC_ROW_X, TNC_COMPONENT_X, &status);
    tnc_convert_row_to_component(TNC_ROW_Z, &status);
    const TNC_VECTOR_2D p = {1, 2};
    tnc_get_double_from_vector_2d(&p, TNC_COMPONENT_X, &status);
    tnc_normalize_vector(TNC_VECTOR{3, 4, 0}, &status);
    tnc_calculate_angle_between_unit_vectors(TNC_VECTOR{1, 0, 0}, TNC_VECTOR{0, 1, 0}, &status);
    EXPECT_EQ(-1, status);
}

TEST(VectorEquality, IsBitForBit)
{
    // The two zeros compare equal with ==, but their sign bits differ.
    const TNC_VECTOR zero = {0, 0, 0}, negative_zero = {-0.0, 0, 0};
    EXPECT_EQ(TNC_FALSE, tnc_is_vector_equal(&zero, &negative_zero));
    // The reverse case: NaN is unequal to itself with ==, yet its bits are the same, so the vector
    // equals itself.
    const TNC_VECTOR nan = {NAN, 1, 2};
    EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&nan, &nan));
    // std::nextafter gives the very next double above 3, which shows that there is no tolerance at
    // all.
    const TNC_VECTOR a = {1, 2, 3}, b = {1, 2, std::nextafter(3.0, 4.0)};
    EXPECT_EQ(TNC_FALSE, tnc_is_vector_equal(&a, &b));

    TNC_MATRIX m = k_one_to_nine;
    EXPECT_EQ(TNC_TRUE, tnc_is_matrix_equal(&k_one_to_nine, &m));
    // Only the last element changes, so the comparison has to reach all nine to notice.
    m.m[8] = std::nextafter(9.0, 10.0);
    EXPECT_EQ(TNC_FALSE, tnc_is_matrix_equal(&k_one_to_nine, &m));
}

TEST(VectorSetters, BaseVectorsZeroAndIdentity)
{
    // Begins with values that no setter writes, so a forgotten component shows. Each later setter
    // works on the result of the one before and must also clear its 1: after the x vector, the y
    // setter has to turn (1, 0, 0) into (0, 1, 0).
    TNC_VECTOR v = {5, 5, 5};
    const TNC_VECTOR zero = {0, 0, 0}, ex = {1, 0, 0}, ey = {0, 1, 0}, ez = {0, 0, 1};
    tnc_set_zero_vector(&v);
    EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&zero, &v));
    tnc_set_base_vector_x(&v);
    EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&ex, &v));
    tnc_set_base_vector_y(&v);
    EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&ey, &v));
    tnc_set_base_vector_z(&v);
    EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&ez, &v));

    TNC_MATRIX m = k_one_to_nine;
    tnc_set_zero_matrix(&m);
    for (double e : m.m) {
        EXPECT_EQ(0.0, e);
    }
    tnc_set_identity_matrix(&m);
    const TNC_MATRIX identity = {{1, 0, 0, 0, 1, 0, 0, 0, 1}};
    EXPECT_EQ(TNC_TRUE, tnc_is_matrix_equal(&identity, &m));
}

TEST(VectorArithmetic, ElementaryOperations)
{
    const TNC_VECTOR a = {1, -2, 3}, b = {4, 5, -6};
    // Sums and products of small whole numbers and halves are exact in double, which is why this
    // test can use tolerance 0.0.
    expect_vector_near(TNC_VECTOR{5, 3, -3}, tnc_add_vector(a, b), 0.0);
    // Each factor belongs to the vector after it, so this is 2a - b = (-2, -9, 12).
    expect_vector_near(TNC_VECTOR{2 * 1 - 4, 2 * -2 - 5, 2 * 3 + 6}, tnc_add_vecvec(2.0, a, -1.0, b), 0.0);
    expect_vector_near(TNC_VECTOR{-0.5, 1, -1.5}, tnc_multiply_scalvec(a, -0.5), 0.0);
    expect_vector_near(TNC_VECTOR{4, -10, -18}, tnc_hadamard_mult_vecvec(a, b), 0.0);
    // x cross y gives plus z, which fixes the right-handed order of the operands.
    expect_vector_near(TNC_VECTOR{0, 0, 1}, tnc_cross_product(TNC_VECTOR{1, 0, 0}, TNC_VECTOR{0, 1, 0}), 0.0);
    EXPECT_EQ(5.0, tnc_vector_length(TNC_VECTOR{0, 3, 4}));
    EXPECT_EQ(13.0, tnc_vector_length_d(3, 4, 12));
}

TEST(VectorArithmetic, CrossProductInvariants)
{
    // A fixed seed, so a failing pair of vectors comes back on the next run.
    std::mt19937 rng(11);
    for (int i = 0; i < 200; ++i) {
        const TNC_VECTOR a = random_vector(rng), b = random_vector(rng);
        // The comparison with the reversed product below allows no rounding difference.
        // tnc_cross_product must therefore compute both orders symmetrically, so that they differ
        // in sign alone.
        const TNC_VECTOR c = tnc_cross_product(a, b);
        // Rounding errors grow with the size of the operands. The limits are therefore multiples
        // of the lengths: c has at most the length |a||b|, and its dot product with a carries one
        // more factor |a|.
        const double scale = tnc_vector_length(a) * tnc_vector_length(b);
        EXPECT_NEAR(0.0, dot(c, a), 1e-12 * scale * tnc_vector_length(a));
        EXPECT_NEAR(0.0, dot(c, b), 1e-12 * scale * tnc_vector_length(b));
        // Antisymmetry and Lagrange's identity |a x b|^2 + (a.b)^2 = |a|^2 |b|^2.
        expect_vector_near(tnc_multiply_scalvec(tnc_cross_product(b, a), -1.0), c, 0.0);
        const double l = tnc_vector_length(c);
        EXPECT_NEAR(scale * scale, l * l + dot(a, b) * dot(a, b), 1e-12 * scale * scale);
    }
}

TEST(VectorNormalisation, ZeroAndShortVectorsAreRefused)
{
    struct Case {
        TNC_VECTOR v;
        bool refused;
    };
    // The limit applies to the length and includes its own value: 1e-5 is refused, 2e-5 is
    // accepted. The entries with negative components show that the sign plays no part.
    const Case cases[] = {{{1e-6, 0, 0}, true},   {{0, 0, 0}, true},      {{1e-5, 0, 0}, true},
                          {{0, 0, -1e-5}, true},  {{2e-5, 0, 0}, false},  {{0, 3, 4}, false},
                          {{-7, 0, 0}, false}};
    for (const Case &c : cases) {
        FoundationLogCapture log;
        int status = TNC_SUCCESS;
        const TNC_VECTOR n = tnc_normalize_vector(c.v, &status);
        if (c.refused) {
            EXPECT_EQ(-1, status);
            // A refused vector comes back as zero, not as the short input, so later arithmetic
            // does not continue with an unscaled direction.
            expect_vector_near(TNC_VECTOR{0, 0, 0}, n, 0.0);
            // The assertion guards the index below: without a message, messages()[0] would read
            // past the end.
            ASSERT_EQ(1u, log.messages().size());
            EXPECT_EQ(TNC_LOG_LEVEL_ERROR, log.messages()[0].level);
            EXPECT_EQ("Program error: cannot normalize a zero vector.", log.messages()[0].message);
            EXPECT_EQ("tnc_normalize_vector", log.messages()[0].function);
        } else {
            EXPECT_EQ(TNC_SUCCESS, status);
            EXPECT_NEAR(1.0, tnc_vector_length(n), 1e-15);
            EXPECT_TRUE(log.messages().empty());
        }
    }
    int status = TNC_SUCCESS;
    // Divided by its length 5. Neighbouring doubles near 0.6 and 0.8 lie about 1.1e-16 apart, so
    // this tolerance accepts only the exact nearest value.
    expect_vector_near(TNC_VECTOR{0, 0.6, 0.8}, tnc_normalize_vector(TNC_VECTOR{0, 3, 4}, &status), 1e-16);
}

TEST(Angles, AngleBetweenUnitVectors)
{
    int status = TNC_SUCCESS;
    const TNC_VECTOR ex = {1, 0, 0}, ey = {0, 1, 0};
    // The result is the arcsine of the dot product, not the usual angle between two directions.
    // Equal vectors give a quarter turn, perpendicular ones 0 and opposite ones minus a quarter
    // turn. Code that expects an arccosine would be off by the complement.
    EXPECT_EQ(std::asin(1.0), tnc_calculate_angle_between_unit_vectors(ex, ex, &status));
    EXPECT_EQ(0.0, tnc_calculate_angle_between_unit_vectors(ex, ey, &status));
    EXPECT_EQ(-std::asin(1.0), tnc_calculate_angle_between_unit_vectors(ex, TNC_VECTOR{-1, 0, 0}, &status));
    EXPECT_EQ(TNC_SUCCESS, status);
}

TEST(Angles, DotProductOutsideTheSineRangeFails)
{
    // The dot product equals d. Even an excess of 1e-12, as rounding can leave behind, is refused
    // and not clamped to 1, so callers must pass vectors that are normalised closely enough.
    for (double d : {1.0 + 1e-12, -1.0 - 1e-12, 2.0}) {
        FoundationLogCapture log;
        int status = TNC_SUCCESS;
        const double angle = tnc_calculate_angle_between_unit_vectors(TNC_VECTOR{d, 0, 0}, TNC_VECTOR{1, 0, 0}, &status);
        EXPECT_EQ(3.1415927, angle);
        // The failure value is a rounded literal that differs from M_PI, so a comparison with M_PI
        // would miss the error. The status is the thing to test.
        EXPECT_NE(M_PI, angle);
        EXPECT_EQ(-1, status);
        ASSERT_EQ(1u, log.messages().size());
        EXPECT_EQ("Program error: value out of bounds.", log.messages()[0].message);
        EXPECT_EQ("tnc_calculate_angle_between_unit_vectors", log.messages()[0].function);
    }
}

TEST(Angles, CamberAngleFromSpinAxisColumn)
{
    // Column Y of a rotation about x by g is (0, cos g, sin g); its angle with the z axis is asin(sin g).
    for (double g : {-0.3, 0.0, 0.1, 0.7}) {
        // For g = 0.1 the column is about (0, 0.995, 0.0998), and the arcsine of 0.0998 gives 0.1
        // again, sign included for negative g. This holds only up to a quarter turn: g = 2 would
        // come back as about 1.14.
        const TNC_MATRIX m = rotation_about_axis(TNC_VECTOR{1, 0, 0}, g);
        // A start value that no camber angle can have, so an output left unwritten is noticed.
        double angle = 99.0;
        EXPECT_EQ(TNC_SUCCESS, tnc_set_camber_angle_impl(TNC_VECTOR{0, 0, 1}, m, &angle));
        EXPECT_NEAR(g, angle, 1e-15);
    }
    FoundationLogCapture log;
    TNC_MATRIX scaled;
    tnc_set_identity_matrix(&scaled);
    // Element 4 is the y component of column Y. Its dot product with the y axis becomes 1 + 1e-9,
    // just outside the range of the arcsine.
    scaled.m[4] = 1.0 + 1e-9;
    double angle = 0.0;
    EXPECT_EQ(-1, tnc_set_camber_angle_impl(TNC_VECTOR{0, 1, 0}, scaled, &angle));
    // The output is written on failure too, so it must not be used before the return value has
    // been checked.
    EXPECT_EQ(3.1415927, angle);
    EXPECT_EQ(1, log.count(TNC_LOG_LEVEL_ERROR, "Program error: value out of bounds."));
}

TEST(MatrixArithmetic, TransposedProductMatchesProductWithTranspose)
{
    std::mt19937 rng(5);
    for (int i = 0; i < 100; ++i) {
        const TNC_MATRIX m = random_matrix(rng);
        const TNC_VECTOR a = random_vector(rng);
        TNC_MATRIX t;
        tnc_transpose_mat(m, &t);
        TNC_VECTOR direct, via_transpose;
        tnc_multiply_by_transposed_matvec(m, a, &direct);
        tnc_multiply_matvec(t, a, &via_transpose);
        // Equality bit for bit, not within a tolerance: both ways have to add the same products in
        // the same order. Regrouping the sum in one of the two functions could break this.
        EXPECT_EQ(TNC_TRUE, tnc_is_vector_equal(&direct, &via_transpose));
        TNC_MATRIX back;
        tnc_transpose_mat(t, &back);
        // Transposing only moves values and rounds nothing, so doing it twice must restore every
        // bit.
        EXPECT_EQ(TNC_TRUE, tnc_is_matrix_equal(&m, &back));
    }
}

TEST(MatrixArithmetic, RotationTimesTransposeIsIdentity)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> angle(-M_PI, M_PI);
    for (int i = 0; i < 100; ++i) {
        // The order of the two draws is left to the compiler. It does not matter, because the
        // checks hold for any axis and angle.
        const TNC_MATRIX r = rotation_about_axis(random_vector(rng), angle(rng));
        TNC_MATRIX rt;
        tnc_transpose_mat(r, &rt);
        const TNC_MATRIX p = tnc_multiply_matmat(r, rt);
        for (int k = 0; k < 9; ++k) {
            // Indices 0, 4 and 8 are the diagonal of the row-by-row storage, and k % 4 picks just
            // those.
            EXPECT_NEAR(k % 4 == 0 ? 1.0 : 0.0, p.m[k], 1e-14);
        }
        // A rotation keeps lengths and the transpose undoes it.
        const TNC_VECTOR a = random_vector(rng);
        TNC_VECTOR b, c;
        tnc_multiply_matvec(r, a, &b);
        // Takes r itself and not rt; the function does the transposing. Passing rt would turn b a
        // second time.
        tnc_multiply_by_transposed_matvec(r, b, &c);
        EXPECT_NEAR(tnc_vector_length(a), tnc_vector_length(b), 1e-12);
        expect_vector_near(a, c, 1e-12);
    }
}

TEST(MatrixArithmetic, ProductIsAssociativeWithVectors)
{
    std::mt19937 rng(3);
    for (int i = 0; i < 100; ++i) {
        const TNC_MATRIX a = random_matrix(rng), b = random_matrix(rng);
        const TNC_VECTOR v = random_vector(rng);
        TNC_VECTOR bv, a_bv, ab_v;
        tnc_multiply_matvec(b, v, &bv);
        tnc_multiply_matvec(a, bv, &a_bv);
        // Compares (ab)v with a(bv), so the left factor of tnc_multiply_matmat is the one applied
        // last. Exchanged factors would fail here, since random matrices hardly ever commute.
        EXPECT_EQ(TNC_SUCCESS, tnc_apply_frame_transformation(tnc_multiply_matmat(a, b), v, &ab_v));
        // With entries up to 10 the sums can reach 9000, where one rounding step is about 2e-12.
        // The limit leaves room for several of them.
        expect_vector_near(a_bv, ab_v, 1e-10);
    }
    // Rows times columns: the product of 1..9 with itself.
    const TNC_MATRIX p = tnc_multiply_matmat(k_one_to_nine, k_one_to_nine);
    // The first element is 1*1 + 2*4 + 3*7 = 30. All terms are small whole numbers, so the result
    // can be compared bit for bit.
    const TNC_MATRIX expected = {{30, 36, 42, 66, 81, 96, 102, 126, 150}};
    EXPECT_EQ(TNC_TRUE, tnc_is_matrix_equal(&expected, &p));
}

TEST(MatrixArithmetic, OutputMayAliasTheInput)
{
    TNC_VECTOR v = {1, 2, 3};
    // The same vector is input and output. Correct is (14, 32, 50); if the new x were stored
    // before the input had been read completely, the second row would give 4*14 + 5*2 + 6*3 = 84
    // and not 32.
    tnc_multiply_matvec(k_one_to_nine, v, &v);
    expect_vector_near(TNC_VECTOR{14, 32, 50}, v, 0.0);
    TNC_VECTOR w = {1, 2, 3};
    // The same for the transposed product, which runs down the columns: 1*1 + 4*2 + 7*3 = 30.
    tnc_multiply_by_transposed_matvec(k_one_to_nine, w, &w);
    expect_vector_near(TNC_VECTOR{30, 36, 42}, w, 0.0);
    TNC_MATRIX m = k_one_to_nine;
    // In place, elements 1 and 3 have to change places. Copying one over the other without keeping
    // the old value would leave 4 in both.
    tnc_transpose_mat(m, &m);
    EXPECT_EQ(4.0, m.m[1]);
    EXPECT_EQ(2.0, m.m[3]);
}
