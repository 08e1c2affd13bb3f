/* The public header compiled as strict C99: a host written in C includes exactly this. */
#include "tnc_api.h"

/* One definition keeps the unit non-empty; it is not exported. */
typedef int tnc_api_c99_unit;
static const tnc_api_c99_unit tnc_api_header_is_c99 = TNC_API_VARINF_SIZE;

/* => the output array length, so the unit uses what it declares */
int tnc_api_c99_unit_varinf_size(void);
int tnc_api_c99_unit_varinf_size(void)
{
    return tnc_api_header_is_c99;
}
