/* Model versions of the Magic Formula (FITTYP) and the tests that select formula variants. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

struct tnc_fittype_enum;

/* FITTYP double, status => model version (half rounded up); an unknown value sets *status to -1 and gives 5. */
int tnc_convert_fittyp(const double *fittyp, int *status);

/* set-once model-version record => its version (extra-checks builds stop when it is not set) */
int tnc_get_model_version(const struct tnc_fittype_enum *p_fittype_enum);

/* model version => TNC_TRUE when it is 6, 21 or 52 */
int tnc_check_pelmar_version_le_6(int version);
/* model version => TNC_TRUE when it is 60, 61, 62 or 70 */
int tnc_check_pelmar_version_ge_60(int version);
/* model version => TNC_TRUE when it is 61, 62 or 70 */
int tnc_check_pelmar_version_ge_61(int version);
/* model version => TNC_TRUE when it is 62 or 70 */
int tnc_check_pelmar_version_ge_62(int version);
/* model version => TNC_TRUE when it is 70 */
int tnc_check_pelmar_version_ge_70(int version);
/* model version => TNC_TRUE when it is 60 */
int tnc_check_pelmar_version_60(int version);
/* model version => TNC_TRUE when it is 6 */
int tnc_check_pelmar_version_06(int version);

#ifdef __cplusplus
}
#endif
