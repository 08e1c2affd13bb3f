#pragma once
/* Quaternions, scalar member first: (w, x, y, z) = q[0], q[1], q[2], q[3]. */

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* w, x, y, z => the quaternion (w, x, y, z) */
TNC_QUATERNION tnc_create_quaternion(double w, double x, double y, double z);
/* quaternion, member (0 to 3), value => stores the member; TNC_SUCCESS, or -1 for a bad member */
int tnc_set_quaternion_member(TNC_QUATERNION *q, int member, double value);
/* quaternion, member (0 to 3) => the member; 0 for a bad member */
double tnc_get_quaternion_member(TNC_QUATERNION q, int member);
/* quaternion => its vector part (x, y, z) */
TNC_VECTOR tnc_get_quaternion_imag(TNC_QUATERNION q);
/* q, s => each member times s */
TNC_QUATERNION tnc_scale_quaternion(TNC_QUATERNION q, double s);
/* c1, q1, c2, q2 => c1 q1 + c2 q2 */
TNC_QUATERNION tnc_add_quaternions(double c1, const TNC_QUATERNION *p_q_1, double c2, const TNC_QUATERNION *p_q_2);
/* left, right => the four-member dot product */
double tnc_quaternion_dot_product(const TNC_QUATERNION *p_q_left, const TNC_QUATERNION *p_q_right);
/* left, right => the Hamilton product left right */
TNC_QUATERNION tnc_multiply_quaternions(const TNC_QUATERNION *p_q_left, const TNC_QUATERNION *p_q_right);
/* q => q / sqrt(max(|q|^2, 1e-5)) */
TNC_QUATERNION tnc_quaternion_normalize(TNC_QUATERNION q);
/* tolerance, q1, q2 => TNC_TRUE when all four member pairs are identical within the tolerance */
int tnc_quaternion_identical(double tolerance, TNC_QUATERNION q1, TNC_QUATERNION q2);

#ifdef __cplusplus
}
#endif
