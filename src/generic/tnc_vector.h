#pragma once
/* Accessors and arithmetic of 2-D and 3-D vectors and 3x3 matrices. Operations that can
 * only fail through a programming error take a trailing status that they set to -1 on
 * failure and never set to success. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* source, target => copies two doubles; TNC_SUCCESS */
int tnc_set_vector_2d(const TNC_VECTOR_2D *p_vector, TNC_VECTOR_2D *p_data);
/* source, destination => copies two doubles; TNC_SUCCESS */
int tnc_copy_vector_2d(const TNC_VECTOR_2D *p_vector_src, TNC_VECTOR_2D *p_vector_dst);
/* source, target => copies three doubles; TNC_SUCCESS */
int tnc_set_vector_3d(const TNC_VECTOR *p_vector, TNC_VECTOR *p_data);
/* source, target => copies three doubles; TNC_SUCCESS */
int tnc_set_vector(const TNC_VECTOR *p_vector, TNC_VECTOR *p_data);
/* vector => a copy */
TNC_VECTOR tnc_get_vector(const TNC_VECTOR *p_data);
/* vector => a copy */
TNC_VECTOR tnc_vector_get_vector(const TNC_VECTOR *p_data);
/* source, destination => copies three doubles; TNC_SUCCESS */
int tnc_copy_vector_with_checks(const TNC_VECTOR *p_vector_src, TNC_VECTOR *p_vector_dst);
/* value, component selector, target => stores one component; TNC_SUCCESS, or -1 for a bad selector
 * (vector unchanged) */
int tnc_set_vector_d(double value, int selector, TNC_VECTOR *p_data);
/* vector, component selector => that component; 0 for a bad selector */
double tnc_vector_get_component_as_double(const TNC_VECTOR *p_data, int selector);
/* 2-D vector, selector (x or y), status => that component; 0 and status -1 for a bad selector */
double tnc_get_double_from_vector_2d(const TNC_VECTOR_2D *p_data, int selector, int *status);

/* source, target => copies nine doubles; TNC_SUCCESS */
int tnc_set_matrix(const TNC_MATRIX *p_matrix, TNC_MATRIX *p_data);
/* source, target => copies nine doubles; TNC_SUCCESS */
int tnc_create_set_matrix(const TNC_MATRIX *p_matrix, TNC_MATRIX *p_data);
/* matrix => a copy */
TNC_MATRIX tnc_matrix_get_matrix(const TNC_MATRIX *p_data);
/* nine doubles column by column, target => the matrix they describe (source's first three doubles
 * become the first column); TNC_SUCCESS */
int tnc_set_matrix_d(const double *p_matrix, TNC_MATRIX *p_data);
/* three row vectors, target => the matrix with these rows; TNC_SUCCESS */
int tnc_set_matrix_vector(const TNC_VECTOR *p_vecrow1, const TNC_VECTOR *p_vecrow2, const TNC_VECTOR *p_vecrow3,
                          TNC_MATRIX *p_data);
/* matrix, column selector, status => that column; zero vector and status -1 for a bad selector */
TNC_VECTOR tnc_get_matrix_column(const TNC_MATRIX *p_data, int column, int *status);
/* matrix, row selector, column selector, status => the element; 0 and status -1 for a bad selector */
double tnc_get_matrix_element(const TNC_MATRIX *p_data, int row, int column, int *status);
/* row selector, status => the matching component selector; 0 and status -1 for a bad row */
int tnc_convert_row_to_component(int row, int *status);
/* two vectors => TNC_TRUE when bit-for-bit identical */
int tnc_is_vector_equal(const TNC_VECTOR *p_a, const TNC_VECTOR *p_b);
/* two matrices => TNC_TRUE when bit-for-bit identical */
int tnc_is_matrix_equal(const TNC_MATRIX *p_a, const TNC_MATRIX *p_b);
/* target => (0, 0, 0); TNC_SUCCESS */
int tnc_set_zero_vector(TNC_VECTOR *p_data);
/* target => (1, 0, 0); TNC_SUCCESS */
int tnc_set_base_vector_x(TNC_VECTOR *p_data);
/* target => (0, 1, 0); TNC_SUCCESS */
int tnc_set_base_vector_y(TNC_VECTOR *p_data);
/* target => (0, 0, 1); TNC_SUCCESS */
int tnc_set_base_vector_z(TNC_VECTOR *p_data);
/* target => all zero; TNC_SUCCESS */
int tnc_set_zero_matrix(TNC_MATRIX *p_data);
/* target => identity; TNC_SUCCESS */
int tnc_set_identity_matrix(TNC_MATRIX *p_data);

/* a, b => a + b */
TNC_VECTOR tnc_add_vector(TNC_VECTOR a, TNC_VECTOR b);
/* c1, a, c2, b => c1 a + c2 b */
TNC_VECTOR tnc_add_vecvec(double c1, TNC_VECTOR a, double c2, TNC_VECTOR b);
/* a, s => s a */
TNC_VECTOR tnc_multiply_scalvec(TNC_VECTOR a, double s);
/* a, b => component-wise product */
TNC_VECTOR tnc_hadamard_mult_vecvec(TNC_VECTOR a, TNC_VECTOR b);
/* a, b => a x b */
TNC_VECTOR tnc_cross_product(TNC_VECTOR a, TNC_VECTOR b);
/* a, b => a.x b.x + a.y b.y + a.z b.z, summed in that order */
double tnc_dot_product(TNC_VECTOR a, TNC_VECTOR b);
/* a => its length */
double tnc_vector_length(TNC_VECTOR a);
/* x, y, z => sqrt(x^2 + y^2 + z^2) */
double tnc_vector_length_d(double x, double y, double z);
/* a, status => a / |a|; zero vector and status -1 when |a| <= 1e-5 */
TNC_VECTOR tnc_normalize_vector(TNC_VECTOR a, int *status);
/* unit vectors a, b, status => asin(a . b); 3.1415927 and status -1 when a . b lies outside [-1, 1] */
double tnc_calculate_angle_between_unit_vectors(TNC_VECTOR a, TNC_VECTOR b, int *status);
/* v, M, angle => *angle = asin(v . column Y of M); TNC_SUCCESS, or 3.1415927 and -1 when out of range */
int tnc_set_camber_angle_impl(TNC_VECTOR v, TNC_MATRIX M, double *angle);
/* M, a, out => out = M a */
void tnc_multiply_matvec(TNC_MATRIX M, TNC_VECTOR a, TNC_VECTOR *out);
/* M, a, out => out = M a; TNC_SUCCESS */
int tnc_apply_frame_transformation(TNC_MATRIX M, TNC_VECTOR a, TNC_VECTOR *out);
/* M, a, out => out = M^T a */
void tnc_multiply_by_transposed_matvec(TNC_MATRIX M, TNC_VECTOR a, TNC_VECTOR *out);
/* A, B => A B */
TNC_MATRIX tnc_multiply_matmat(TNC_MATRIX A, TNC_MATRIX B);
/* M, target => target = M^T */
void tnc_transpose_mat(TNC_MATRIX M, TNC_MATRIX *p_matrix);

#ifdef __cplusplus
}
#endif
