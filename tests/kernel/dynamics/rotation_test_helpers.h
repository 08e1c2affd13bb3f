// Rotation matrices and small matrix and vector helpers of the frame tests, written out on their
// own so that the tests do not use the operations they check. Matrices are stored row by row.
#pragma once

#include <cmath>

#include "generic/tnc_types.h"

namespace rotation_test {

constexpr double pi = 3.14159265358979323846;

inline TNC_MATRIX rotation_x(double a)
{
    return TNC_MATRIX{{1.0, 0.0, 0.0, 0.0, std::cos(a), -std::sin(a), 0.0, std::sin(a), std::cos(a)}};
}

inline TNC_MATRIX rotation_y(double a)
{
    return TNC_MATRIX{{std::cos(a), 0.0, std::sin(a), 0.0, 1.0, 0.0, -std::sin(a), 0.0, std::cos(a)}};
}

inline TNC_MATRIX rotation_z(double a)
{
    return TNC_MATRIX{{std::cos(a), -std::sin(a), 0.0, std::sin(a), std::cos(a), 0.0, 0.0, 0.0, 1.0}};
}

inline TNC_MATRIX multiply(const TNC_MATRIX &a, const TNC_MATRIX &b)
{
    TNC_MATRIX c;
    for (int r = 0; r < 3; ++r) {
        for (int k = 0; k < 3; ++k) {
            c.m[3 * r + k] = a.m[3 * r] * b.m[k] + a.m[3 * r + 1] * b.m[3 + k] + a.m[3 * r + 2] * b.m[6 + k];
        }
    }
    return c;
}

inline TNC_MATRIX transposed(const TNC_MATRIX &a)
{
    return TNC_MATRIX{{a.m[0], a.m[3], a.m[6], a.m[1], a.m[4], a.m[7], a.m[2], a.m[5], a.m[8]}};
}

inline TNC_VECTOR apply(const TNC_MATRIX &a, const TNC_VECTOR &v)
{
    return TNC_VECTOR{a.m[0] * v.x + a.m[1] * v.y + a.m[2] * v.z, a.m[3] * v.x + a.m[4] * v.y + a.m[5] * v.z,
                      a.m[6] * v.x + a.m[7] * v.y + a.m[8] * v.z};
}

} // namespace rotation_test
