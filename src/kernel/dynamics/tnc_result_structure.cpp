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

/* step => the step data ready for a major step: the two unit vectors to the contact point start
 * at zero, as they are written only when they can be formed; the rest is written before it is read */
void tnc_start_step_data(tnc_step_data *p_step_data)
{
    TNC_REQUIRE(p_step_data != NULL);
    /* A degenerate frame leaves these vectors as they were, and the camber angle and the belt
     * kinematics read them: they must hold what a fresh record holds. The other 2 kB of frames,
     * velocities and scalings are each written by the step before anything reads them, so they
     * are not filled at every step. */
    tnc_transformations *p_frames = &p_step_data->transformations;
    p_frames->unit_vector_rim_center_to_contact_point = TNC_VECTOR{0.0, 0.0, 0.0};
    p_frames->unit_vector_belt_center_to_contact_point = TNC_VECTOR{0.0, 0.0, 0.0};
    p_step_data->reuses_first_stage_kinematics = 0;
}
