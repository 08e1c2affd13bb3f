#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_evaluation.h"
#include "kernel/dynamics/tnc_step_data.h"

/* result, time => result zero-filled with the time stored; 0 */
int tnc_initialize_result_structure(tnc_result_structure *p_result, double time)
{
    TNC_REQUIRE(p_result != NULL);
    std::memset(p_result, 0, sizeof(*p_result));
    p_result->time = time;
    return TNC_SUCCESS;
}
