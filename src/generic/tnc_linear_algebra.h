#pragma once
/* Dense linear algebra for the small symmetric systems of the thermal model. Square
 * matrices of order n are n x n doubles stored row by row: element (i, j) at n i + j. */

#ifdef __cplusplus
extern "C" {
#endif

/* Modes of FB_substitution. */
#define TNC_FB_FORWARD 1
#define TNC_FB_BACKWARD 2

/* symmetric A (lower triangle read), L zero-filled by the caller, order n => L with A = L L^T;
 * TNC_SUCCESS, or -1 on a pivot that is negative, zero or not a number */
int cholesky_positive_definite(const double *A, double *L, int n);
/* => nothing (no factorisation for indefinite matrices) */
void cholesky_indefinite(void);
/* lower triangular L, order n, right-hand side b, mode => x solving L x = b (mode 1) or
 * L^T x = b (mode 2); any other mode writes nothing */
void FB_substitution(const double *L, int n, const double *b, double *x, int mode);
/* A, order n => TNC_TRUE when every element with |i - j| > 1 is 0 */
int is_matrix_tridiagonal(const double *A, int n);
/* L, order n => TNC_TRUE when every element above the diagonal is 0 */
int is_matrix_lower_triangular(const double *L, int n);

#ifdef __cplusplus
}
#endif
