#pragma once
/* Small value types of the tyre model: scalar and integer values, 2-D and 3-D vectors,
 * 3x3 matrices and quaternions, with the selectors and status codes used with them. */

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes of internal functions and truth values of predicates. */
#define TNC_SUCCESS 0
#define TNC_FAILURE (-1)
#define TNC_TRUE 1
#define TNC_FALSE 0

/* Component selectors: x, y, z of a vector, or first, second, third column of a matrix. */
#define TNC_COMPONENT_X 10
#define TNC_COMPONENT_Y 11
#define TNC_COMPONENT_Z 12

/* Row selectors of a matrix. */
#define TNC_ROW_X 10
#define TNC_ROW_Y 20
#define TNC_ROW_Z 30

/* Number of quaternion members; member indices lie below it. */
#define TNC_Q_MAX 4

/* One double, embedded by value in records (no set flag, no limits). */
typedef double TNC_VALUE;

/* One int, with the same accessors as TNC_VALUE. */
typedef int TNC_VALUE_INT;

typedef struct TNC_VECTOR {
    double x;
    double y;
    double z;
} TNC_VECTOR;

typedef struct TNC_VECTOR_2D {
    double x;
    double y;
} TNC_VECTOR_2D;

/* Row by row: element (row r, column c) at m[3 * r + c]; column c is m[c], m[3 + c], m[6 + c]. */
typedef struct TNC_MATRIX {
    double m[9];
} TNC_MATRIX;

/* q[0] is the scalar part, q[1] to q[3] the vector part (x, y, z). */
typedef struct TNC_QUATERNION {
    double q[TNC_Q_MAX];
} TNC_QUATERNION;

/* value, target => stores the value; TNC_SUCCESS */
int tnc_set_value(double value, TNC_VALUE *p_data);
/* value, target => stores the value; TNC_SUCCESS */
int tnc_set_value_d(double value, TNC_VALUE *p_data);
/* value => its double */
double tnc_get_value_d(const TNC_VALUE *p_data);
/* value => its double */
double tnc_value_get_as_double(const TNC_VALUE *p_data);
/* source, destination => copies the double; TNC_SUCCESS */
int tnc_copy_value_with_checks(const TNC_VALUE *p_value_src, TNC_VALUE *p_value_dst);

/* value, target => stores the int; TNC_SUCCESS */
int tnc_set_value_int(int value, TNC_VALUE_INT *p_data);
/* value, target => stores the int; TNC_SUCCESS */
int tnc_set_value_int_i(int value, TNC_VALUE_INT *p_data);
/* integer value => its int */
int tnc_get_value_int_i(const TNC_VALUE_INT *p_data);
/* source, destination => copies the int; TNC_SUCCESS */
int tnc_copy_value_int_with_checks(const TNC_VALUE_INT *p_value_src, TNC_VALUE_INT *p_value_dst);

#ifdef __cplusplus
}
#endif
