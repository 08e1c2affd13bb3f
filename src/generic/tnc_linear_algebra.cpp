// Dense Cholesky factorisation, substitution and shape tests for small symmetric systems.
#include "generic/tnc_linear_algebra.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_types.h"

// symmetric A, zero-filled L, order n => lower factor L with A = L L^T; TNC_SUCCESS or -1
int cholesky_positive_definite(const double *A, double *L, int n)
{
    TNC_REQUIRE(n <= 0 || (A != NULL && L != NULL));
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= i; ++j) {
            double s = 0.0;
            for (int k = 0; k < j; ++k) {
                s += L[n * i + k] * L[n * j + k];
            }
            if (j == i) {
                const double d = A[n * i + i] - s;
                if (d < 0.0) {
                    TNC_LOG(TNC_LOG_LEVEL_ERROR, "Initialization error : Cholesky factorization attempts square root "
                                                 "of negative number. Contact Orvento Tire Support");
                    return -1;
                }
                // A zero or non-finite pivot would make every later row infinite or NaN while the
                // factorisation reported success.
                if (!(d > 0.0) || !std::isfinite(d)) {
                    TNC_LOG(TNC_LOG_LEVEL_ERROR, "Initialization error : Cholesky factorization found a zero or "
                                                 "invalid pivot. Contact Orvento Tire Support");
                    return -1;
                }
                L[n * i + i] = std::sqrt(d);
            } else {
                L[n * i + j] = (A[n * i + j] - s) / L[n * j + j];
            }
        }
    }
    return TNC_SUCCESS;
}

// => nothing: indefinite systems are not factorised
void cholesky_indefinite(void)
{
}

// L, n, b, x, mode => x solving L x = b (forward) or L^T x = b (backward)
void FB_substitution(const double *L, int n, const double *b, double *x, int mode)
{
    if (n <= 0) {
        return;
    }
    TNC_REQUIRE(L != NULL && b != NULL && x != NULL);
    if (mode == TNC_FB_FORWARD) {
        x[0] = b[0] / L[0];
        for (int i = 1; i < n; ++i) {
            double s = 0.0;
            for (int k = 0; k < i; ++k) {
                s += L[n * i + k] * x[k];
            }
            x[i] = (b[i] - s) / L[n * i + i];
        }
    } else if (mode == TNC_FB_BACKWARD) {
        x[n - 1] = b[n - 1] / L[n * (n - 1) + (n - 1)];
        for (int i = n - 2; i >= 0; --i) {
            double s = 0.0;
            for (int k = i + 1; k < n; ++k) {
                s += L[n * k + i] * x[k];
            }
            x[i] = (b[i] - s) / L[n * i + i];
        }
    }
}

// A, n => TNC_TRUE when every element off the three central diagonals is 0
int is_matrix_tridiagonal(const double *A, int n)
{
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            const int distance = i > j ? i - j : j - i;
            if (distance > 1 && !(A[n * i + j] == 0.0)) {
                return TNC_FALSE;
            }
        }
    }
    return TNC_TRUE;
}

// L, n => TNC_TRUE when every element above the diagonal is 0
int is_matrix_lower_triangular(const double *L, int n)
{
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            if (!(L[n * i + j] == 0.0)) {
                return TNC_FALSE;
            }
        }
    }
    return TNC_TRUE;
}
