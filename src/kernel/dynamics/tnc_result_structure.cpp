#include <cstddef>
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

/* result, time => loads and patch zero, the time stored and an empty equation system; 0. Only
 * the system's bookkeeping is set: with no active equation no slot is ever read. */
int tnc_initialize_result_structure_without_equations(tnc_result_structure *p_result, double time)
{
    TNC_REQUIRE(p_result != NULL);
    std::memset(p_result, 0, offsetof(tnc_result_structure, transient_system));
    p_result->time = time;
    tnc_transient_system *p_system = &p_result->transient_system;
    p_system->numberOfStates = 0;
    p_system->firstOde = 0;
    p_system->endOde = 0;
    p_system->lastStepIndex = 0;
    p_system->isSet = 0;
    return TNC_SUCCESS;
}
