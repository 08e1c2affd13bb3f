// Quaternion arithmetic, scalar member first.
#include "generic/tnc_quaternion.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_numerics.h"

// w, x, y, z => the quaternion
TNC_QUATERNION tnc_create_quaternion(double w, double x, double y, double z)
{
    return TNC_QUATERNION{{w, x, y, z}};
}

// quaternion, member, value => member stored; TNC_SUCCESS, or -1 for a member outside 0 to 3
int tnc_set_quaternion_member(TNC_QUATERNION *q, int member, double value)
{
    TNC_REQUIRE(q != NULL);
    TNC_REQUIRE(member >= 0 && member < TNC_Q_MAX);
    if (member < 0 || member >= TNC_Q_MAX) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Programming error: invalid quaternion member selected");
        return -1;
    }
    q->q[member] = value;
    return TNC_SUCCESS;
}

// quaternion, member => that member; 0 for a member outside 0 to 3
double tnc_get_quaternion_member(TNC_QUATERNION q, int member)
{
    TNC_REQUIRE(member >= 0 && member < TNC_Q_MAX);
    if (member < 0 || member >= TNC_Q_MAX) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Programming error: invalid quaternion member selected");
        return 0.0;
    }
    return q.q[member];
}

// quaternion => (x, y, z)
TNC_VECTOR tnc_get_quaternion_imag(TNC_QUATERNION q)
{
    return TNC_VECTOR{q.q[1], q.q[2], q.q[3]};
}

// q, s => s q
TNC_QUATERNION tnc_scale_quaternion(TNC_QUATERNION q, double s)
{
    for (double &member : q.q) {
        member *= s;
    }
    return q;
}

// c1, q1, c2, q2 => c1 q1 + c2 q2
TNC_QUATERNION tnc_add_quaternions(double c1, const TNC_QUATERNION *p_q_1, double c2, const TNC_QUATERNION *p_q_2)
{
    TNC_REQUIRE(p_q_1 != NULL);
    TNC_REQUIRE(p_q_2 != NULL);
    TNC_QUATERNION sum;
    for (int i = 0; i < TNC_Q_MAX; ++i) {
        sum.q[i] = c1 * p_q_1->q[i] + c2 * p_q_2->q[i];
    }
    return sum;
}

// left, right => w1 w2 + x1 x2 + y1 y2 + z1 z2
double tnc_quaternion_dot_product(const TNC_QUATERNION *p_q_left, const TNC_QUATERNION *p_q_right)
{
    TNC_REQUIRE(p_q_left != NULL);
    TNC_REQUIRE(p_q_right != NULL);
    const double *l = p_q_left->q;
    const double *r = p_q_right->q;
    return l[0] * r[0] + l[1] * r[1] + l[2] * r[2] + l[3] * r[3];
}

// left, right => Hamilton product
TNC_QUATERNION tnc_multiply_quaternions(const TNC_QUATERNION *p_q_left, const TNC_QUATERNION *p_q_right)
{
    TNC_REQUIRE(p_q_left != NULL);
    TNC_REQUIRE(p_q_right != NULL);
    const double w1 = p_q_left->q[0], x1 = p_q_left->q[1], y1 = p_q_left->q[2], z1 = p_q_left->q[3];
    const double w2 = p_q_right->q[0], x2 = p_q_right->q[1], y2 = p_q_right->q[2], z2 = p_q_right->q[3];
    TNC_QUATERNION product;
    product.q[0] = w1 * w2 - (x1 * x2 + y1 * y2 + z1 * z2);
    product.q[1] = w1 * x2 + x1 * w2 + (y1 * z2 - z1 * y2);
    product.q[2] = w1 * y2 + y1 * w2 + (z1 * x2 - x1 * z2);
    product.q[3] = w1 * z2 + z1 * w2 + (x1 * y2 - y1 * x2);
    return product;
}

// q => q / sqrt(max(|q|^2, 1e-5)): tiny quaternions are scaled, never divided by zero
TNC_QUATERNION tnc_quaternion_normalize(TNC_QUATERNION q)
{
    const double squared = q.q[0] * q.q[0] + q.q[1] * q.q[1] + q.q[2] * q.q[2] + q.q[3] * q.q[3];
    const double norm = std::sqrt(squared > TNC_EPS ? squared : TNC_EPS);
    for (double &member : q.q) {
        member /= norm;
    }
    return q;
}

// tolerance, q1, q2 => TNC_TRUE when all member pairs are identical within the tolerance
int tnc_quaternion_identical(double tolerance, TNC_QUATERNION q1, TNC_QUATERNION q2)
{
    for (int i = 0; i < TNC_Q_MAX; ++i) {
        if (tnc_double_identical(tolerance, q1.q[i], q2.q[i]) != TNC_TRUE) {
            return TNC_FALSE;
        }
    }
    return TNC_TRUE;
}
