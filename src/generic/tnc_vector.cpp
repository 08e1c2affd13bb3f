// Accessors and arithmetic of vectors and 3x3 matrices.
#include "generic/tnc_vector.h"

#include <cmath>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_numerics.h"

namespace {

// Value of a failed angle operation: the stored decimal 3.1415927, not the double nearest to pi.
constexpr double k_angle_error_value = TNC_PI;

// selector => column index 0 to 2, or -1 for a selector that is no component
int column_index(int selector)
{
    switch (selector) {
    case TNC_COMPONENT_X:
        return 0;
    case TNC_COMPONENT_Y:
        return 1;
    case TNC_COMPONENT_Z:
        return 2;
    default:
        return -1;
    }
}

// d => TNC_TRUE when d may be handed to asin
bool is_sine_in_range(double d)
{
    return !(d < -1.0 || d > 1.0);
}

} // namespace

// source, target => copies two doubles; TNC_SUCCESS
int tnc_set_vector_2d(const TNC_VECTOR_2D *p_vector, TNC_VECTOR_2D *p_data)
{
    TNC_REQUIRE(p_vector != NULL);
    TNC_REQUIRE(p_data != NULL);
    *p_data = *p_vector;
    return TNC_SUCCESS;
}

// source, destination => copies two doubles; TNC_SUCCESS
int tnc_copy_vector_2d(const TNC_VECTOR_2D *p_vector_src, TNC_VECTOR_2D *p_vector_dst)
{
    return tnc_set_vector_2d(p_vector_src, p_vector_dst);
}

// source, target => copies three doubles; TNC_SUCCESS
int tnc_set_vector_3d(const TNC_VECTOR *p_vector, TNC_VECTOR *p_data)
{
    TNC_REQUIRE(p_vector != NULL);
    TNC_REQUIRE(p_data != NULL);
    *p_data = *p_vector;
    return TNC_SUCCESS;
}

// source, target => copies three doubles; TNC_SUCCESS
int tnc_set_vector(const TNC_VECTOR *p_vector, TNC_VECTOR *p_data)
{
    return tnc_set_vector_3d(p_vector, p_data);
}

// vector => a copy
TNC_VECTOR tnc_get_vector(const TNC_VECTOR *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    return *p_data;
}

// vector => a copy
TNC_VECTOR tnc_vector_get_vector(const TNC_VECTOR *p_data)
{
    return tnc_get_vector(p_data);
}

// source, destination => copies three doubles; TNC_SUCCESS
int tnc_copy_vector_with_checks(const TNC_VECTOR *p_vector_src, TNC_VECTOR *p_vector_dst)
{
    return tnc_set_vector_3d(p_vector_src, p_vector_dst);
}

// value, selector, target => one component stored; TNC_SUCCESS or -1 (vector unchanged)
int tnc_set_vector_d(double value, int selector, TNC_VECTOR *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    switch (selector) {
    case TNC_COMPONENT_X:
        p_data->x = value;
        return TNC_SUCCESS;
    case TNC_COMPONENT_Y:
        p_data->y = value;
        return TNC_SUCCESS;
    case TNC_COMPONENT_Z:
        p_data->z = value;
        return TNC_SUCCESS;
    default:
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Programming error: invalid component selected");
        return -1;
    }
}

// vector, selector => that component; 0 for a bad selector
double tnc_vector_get_component_as_double(const TNC_VECTOR *p_data, int selector)
{
    TNC_REQUIRE(p_data != NULL);
    switch (selector) {
    case TNC_COMPONENT_X:
        return p_data->x;
    case TNC_COMPONENT_Y:
        return p_data->y;
    case TNC_COMPONENT_Z:
        return p_data->z;
    default:
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Programming error: invalid component selected");
        TNC_REQUIRE(column_index(selector) >= 0);
        return 0.0;
    }
}

// 2-D vector, selector, status => x or y; 0 and status -1 for a bad selector
double tnc_get_double_from_vector_2d(const TNC_VECTOR_2D *p_data, int selector, int *status)
{
    TNC_REQUIRE(p_data != NULL);
    TNC_REQUIRE(status != NULL);
    switch (selector) {
    case TNC_COMPONENT_X:
        return p_data->x;
    case TNC_COMPONENT_Y:
        return p_data->y;
    default:
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Programming error: invalid component selected");
        *status = -1;
        return 0.0;
    }
}

// source, target => copies nine doubles; TNC_SUCCESS
int tnc_set_matrix(const TNC_MATRIX *p_matrix, TNC_MATRIX *p_data)
{
    TNC_REQUIRE(p_matrix != NULL);
    TNC_REQUIRE(p_data != NULL);
    *p_data = *p_matrix;
    return TNC_SUCCESS;
}

// source, target => copies nine doubles; TNC_SUCCESS
int tnc_create_set_matrix(const TNC_MATRIX *p_matrix, TNC_MATRIX *p_data)
{
    return tnc_set_matrix(p_matrix, p_data);
}

// matrix => a copy
TNC_MATRIX tnc_matrix_get_matrix(const TNC_MATRIX *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    return *p_data;
}

// nine doubles column by column, target => element (r, c) = source[3 c + r]; TNC_SUCCESS
int tnc_set_matrix_d(const double *p_matrix, TNC_MATRIX *p_data)
{
    TNC_REQUIRE(p_matrix != NULL);
    TNC_REQUIRE(p_data != NULL);
    TNC_MATRIX result;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            result.m[3 * r + c] = p_matrix[3 * c + r];
        }
    }
    *p_data = result;
    return TNC_SUCCESS;
}

// three row vectors, target => matrix with these rows; TNC_SUCCESS
int tnc_set_matrix_vector(const TNC_VECTOR *p_vecrow1, const TNC_VECTOR *p_vecrow2, const TNC_VECTOR *p_vecrow3,
                          TNC_MATRIX *p_data)
{
    TNC_REQUIRE(p_vecrow1 != NULL);
    TNC_REQUIRE(p_vecrow2 != NULL);
    TNC_REQUIRE(p_vecrow3 != NULL);
    TNC_REQUIRE(p_data != NULL);
    const TNC_VECTOR rows[3] = {*p_vecrow1, *p_vecrow2, *p_vecrow3};
    for (int r = 0; r < 3; ++r) {
        p_data->m[3 * r] = rows[r].x;
        p_data->m[3 * r + 1] = rows[r].y;
        p_data->m[3 * r + 2] = rows[r].z;
    }
    return TNC_SUCCESS;
}

// matrix, column selector, status => the column; zero vector and status -1 for a bad selector
TNC_VECTOR tnc_get_matrix_column(const TNC_MATRIX *p_data, int column, int *status)
{
    TNC_REQUIRE(p_data != NULL);
    TNC_REQUIRE(status != NULL);
    const int c = column_index(column);
    if (c < 0) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Programming error: illegal column index selected.");
        *status = -1;
        return TNC_VECTOR{0.0, 0.0, 0.0};
    }
    return TNC_VECTOR{p_data->m[c], p_data->m[3 + c], p_data->m[6 + c]};
}

// matrix, row selector, column selector, status => the element; 0 and status -1 for a bad selector
double tnc_get_matrix_element(const TNC_MATRIX *p_data, int row, int column, int *status)
{
    const TNC_VECTOR column_vector = tnc_get_matrix_column(p_data, column, status);
    switch (row) {
    case TNC_ROW_X:
        return column_vector.x;
    case TNC_ROW_Y:
        return column_vector.y;
    case TNC_ROW_Z:
        return column_vector.z;
    default:
        *status = -1;
        return 0.0;
    }
}

// row selector, status => component selector; 0 and status -1 for a bad row
int tnc_convert_row_to_component(int row, int *status)
{
    TNC_REQUIRE(status != NULL);
    switch (row) {
    case TNC_ROW_X:
        return TNC_COMPONENT_X;
    case TNC_ROW_Y:
        return TNC_COMPONENT_Y;
    case TNC_ROW_Z:
        return TNC_COMPONENT_Z;
    default:
        *status = -1;
        return 0;
    }
}

// two vectors => TNC_TRUE when bit-for-bit identical (so 0 and -0 differ)
int tnc_is_vector_equal(const TNC_VECTOR *p_a, const TNC_VECTOR *p_b)
{
    TNC_REQUIRE(p_a != NULL);
    TNC_REQUIRE(p_b != NULL);
    const double a[3] = {p_a->x, p_a->y, p_a->z};
    const double b[3] = {p_b->x, p_b->y, p_b->z};
    return std::memcmp(a, b, sizeof a) == 0 ? TNC_TRUE : TNC_FALSE;
}

// two matrices => TNC_TRUE when bit-for-bit identical
int tnc_is_matrix_equal(const TNC_MATRIX *p_a, const TNC_MATRIX *p_b)
{
    TNC_REQUIRE(p_a != NULL);
    TNC_REQUIRE(p_b != NULL);
    return std::memcmp(p_a->m, p_b->m, sizeof p_a->m) == 0 ? TNC_TRUE : TNC_FALSE;
}

// target => (0, 0, 0); TNC_SUCCESS
int tnc_set_zero_vector(TNC_VECTOR *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    *p_data = TNC_VECTOR{0.0, 0.0, 0.0};
    return TNC_SUCCESS;
}

// target => (1, 0, 0); TNC_SUCCESS
int tnc_set_base_vector_x(TNC_VECTOR *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    *p_data = TNC_VECTOR{1.0, 0.0, 0.0};
    return TNC_SUCCESS;
}

// target => (0, 1, 0); TNC_SUCCESS
int tnc_set_base_vector_y(TNC_VECTOR *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    *p_data = TNC_VECTOR{0.0, 1.0, 0.0};
    return TNC_SUCCESS;
}

// target => (0, 0, 1); TNC_SUCCESS
int tnc_set_base_vector_z(TNC_VECTOR *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    *p_data = TNC_VECTOR{0.0, 0.0, 1.0};
    return TNC_SUCCESS;
}

// target => all zero; TNC_SUCCESS
int tnc_set_zero_matrix(TNC_MATRIX *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    // One assignment of a whole record: a few stores in place, where a loop over the elements
    // becomes a call of memset.
    *p_data = TNC_MATRIX{{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
    return TNC_SUCCESS;
}

// target => identity; TNC_SUCCESS
int tnc_set_identity_matrix(TNC_MATRIX *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    *p_data = TNC_MATRIX{{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}};
    return TNC_SUCCESS;
}

// a, b => a + b
TNC_VECTOR tnc_add_vector(TNC_VECTOR a, TNC_VECTOR b)
{
    return TNC_VECTOR{a.x + b.x, a.y + b.y, a.z + b.z};
}

// c1, a, c2, b => c1 a + c2 b
TNC_VECTOR tnc_add_vecvec(double c1, TNC_VECTOR a, double c2, TNC_VECTOR b)
{
    return TNC_VECTOR{c1 * a.x + c2 * b.x, c1 * a.y + c2 * b.y, c1 * a.z + c2 * b.z};
}

// a, s => s a
TNC_VECTOR tnc_multiply_scalvec(TNC_VECTOR a, double s)
{
    return TNC_VECTOR{s * a.x, s * a.y, s * a.z};
}

// a, b => component-wise product
TNC_VECTOR tnc_hadamard_mult_vecvec(TNC_VECTOR a, TNC_VECTOR b)
{
    return TNC_VECTOR{a.x * b.x, a.y * b.y, a.z * b.z};
}

// a, b => a x b
TNC_VECTOR tnc_cross_product(TNC_VECTOR a, TNC_VECTOR b)
{
    return TNC_VECTOR{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// a, b => a . b, summed x first so results compare bit for bit
double tnc_dot_product(TNC_VECTOR a, TNC_VECTOR b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// a => |a|
double tnc_vector_length(TNC_VECTOR a)
{
    return tnc_vector_length_d(a.x, a.y, a.z);
}

// x, y, z => sqrt(x^2 + y^2 + z^2)
double tnc_vector_length_d(double x, double y, double z)
{
    return std::sqrt(x * x + y * y + z * z);
}

// a, status => a / |a|; zero vector and status -1 when |a| <= 1e-5
TNC_VECTOR tnc_normalize_vector(TNC_VECTOR a, int *status)
{
    TNC_REQUIRE(status != NULL);
    const double length = tnc_vector_length(a);
    if (length <= TNC_EPS) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: cannot normalize a zero vector.");
        *status = -1;
        return TNC_VECTOR{0.0, 0.0, 0.0};
    }
    return TNC_VECTOR{a.x / length, a.y / length, a.z / length};
}

// unit vectors a, b, status => asin(a . b); 3.1415927 and status -1 outside [-1, 1]
double tnc_calculate_angle_between_unit_vectors(TNC_VECTOR a, TNC_VECTOR b, int *status)
{
    TNC_REQUIRE(status != NULL);
    const double d = a.x * b.x + a.y * b.y + a.z * b.z;
    if (!is_sine_in_range(d)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: value out of bounds.");
        *status = -1;
        return k_angle_error_value;
    }
    return std::asin(d);
}

// v, M, angle => *angle = asin(v . column Y of M); TNC_SUCCESS, or 3.1415927 and -1 out of range
int tnc_set_camber_angle_impl(TNC_VECTOR v, TNC_MATRIX M, double *angle)
{
    TNC_REQUIRE(angle != NULL);
    const double d = v.x * M.m[1] + v.y * M.m[4] + v.z * M.m[7];
    if (!is_sine_in_range(d)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: value out of bounds.");
        *angle = k_angle_error_value;
        return -1;
    }
    *angle = std::asin(d);
    return TNC_SUCCESS;
}

// M, a, out => out = M a
void tnc_multiply_matvec(TNC_MATRIX M, TNC_VECTOR a, TNC_VECTOR *out)
{
    TNC_REQUIRE(out != NULL);
    *out = TNC_VECTOR{M.m[0] * a.x + M.m[1] * a.y + M.m[2] * a.z, M.m[3] * a.x + M.m[4] * a.y + M.m[5] * a.z,
                      M.m[6] * a.x + M.m[7] * a.y + M.m[8] * a.z};
}

// M, a, out => out = M a; TNC_SUCCESS
int tnc_apply_frame_transformation(TNC_MATRIX M, TNC_VECTOR a, TNC_VECTOR *out)
{
    tnc_multiply_matvec(M, a, out);
    return TNC_SUCCESS;
}

// M, a, out => out = M^T a
void tnc_multiply_by_transposed_matvec(TNC_MATRIX M, TNC_VECTOR a, TNC_VECTOR *out)
{
    TNC_REQUIRE(out != NULL);
    *out = TNC_VECTOR{M.m[0] * a.x + M.m[3] * a.y + M.m[6] * a.z, M.m[1] * a.x + M.m[4] * a.y + M.m[7] * a.z,
                      M.m[2] * a.x + M.m[5] * a.y + M.m[8] * a.z};
}

// A, B => A B
TNC_MATRIX tnc_multiply_matmat(TNC_MATRIX A, TNC_MATRIX B)
{
    TNC_MATRIX product;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            product.m[3 * r + c] = A.m[3 * r] * B.m[c] + A.m[3 * r + 1] * B.m[3 + c] + A.m[3 * r + 2] * B.m[6 + c];
        }
    }
    return product;
}

// M, target => target = M^T
void tnc_transpose_mat(TNC_MATRIX M, TNC_MATRIX *p_matrix)
{
    TNC_REQUIRE(p_matrix != NULL);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            p_matrix->m[3 * r + c] = M.m[3 * c + r];
        }
    }
}
