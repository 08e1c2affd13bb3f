#include <cstddef>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_evaluation.h"
#include "kernel/dynamics/tnc_output_data.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/solver/tnc_solver.h"

namespace {

/* Stage records besides the caller's result: stages 2, 3 and 4 of the classical method. */
constexpr int kStageRecords = 3;

} // namespace

/* result, count, stages => each of the count stage records a copy of the result's loads, patch,
 * system bookkeeping and active equations; 0. A stage evaluation touches no equation outside the
 * active range, so the slots outside it are left as they were. */
int tnc_initialize_stages_rk4(const tnc_result_structure *p_result, int count, tnc_result_structure *p_stages)
{
    TNC_REQUIRE(p_result != NULL);
    TNC_REQUIRE(p_stages != NULL);
    const tnc_transient_system *p_system = &p_result->transient_system;
    for (int i = 0; i < count; ++i) {
        tnc_result_structure *p_stage = &p_stages[i];
        std::memcpy(p_stage, p_result, offsetof(tnc_result_structure, transient_system));
        tnc_copy_active_equations(p_system, &p_stage->transient_system);
    }
    return TNC_SUCCESS;
}

/* y, h, a, k => y + h a k */
double tnc_calculate_solver_state(double y, double h, double a, double k)
{
    return y + h * a * k;
}

/* i, solver method, equation y, derivative source k, target => target value = y + h a_i k; 0 */
int tnc_set_intermediate_state(int stage, const tnc_solver_method *p_solver_method, const tnc_transient_ode *p_state,
                               const tnc_transient_ode *p_source, tnc_transient_ode *p_target)
{
    TNC_REQUIRE(stage >= 1 && stage < TNC_SOLVER_RK4_STAGES);
    const double a = p_solver_method->a[stage - 1];
    p_target->value = tnc_calculate_solver_state(p_state->value, p_solver_method->step_size, a, p_source->derivative);
    return TNC_SUCCESS;
}

/* stage index i (1 to 3), solver method, base state y, derivative source k, target => target
 * value = y + h a_i k for every active equation of the target; 0 */
int tnc_prepare_intermediate_state(int stage, const tnc_solver_method *p_solver_method,
                                   const tnc_transient_system *p_state, const tnc_transient_system *p_source,
                                   tnc_transient_system *p_target)
{
    int first = 0;
    int end = 0;
    tnc_get_active_equation_range(p_target, &first, &end);
    for (int id = first; id < end; ++id) {
        tnc_set_intermediate_state(stage, p_solver_method, &p_state->odes[id], &p_source->odes[id],
                                   &p_target->odes[id]);
    }
    return TNC_SUCCESS;
}

/* b1, k1, b2, k2, b3, k3, b4, k4 => b1 k1 + b2 k2 + b3 k3 + b4 k4 */
double tnc_calculate_derivative_rk4(double b1, double k1, double b2, double k2, double b3, double k3, double b4,
                                    double k4)
{
    return b1 * k1 + b2 * k2 + b3 * k3 + b4 * k4;
}

/* y, h, s => y + h s */
double tnc_calculate_new_state(double y, double h, double s)
{
    return y + h * s;
}

/* solver method, the equations of the four evaluations, target => new value of one equation; 0 */
int tnc_set_new_state(const tnc_solver_method *p_solver_method, const tnc_transient_ode *p_k1,
                      const tnc_transient_ode *p_k2, const tnc_transient_ode *p_k3, const tnc_transient_ode *p_k4,
                      tnc_transient_ode *p_target)
{
    const double *b = p_solver_method->b;
    const double slope = tnc_calculate_derivative_rk4(b[0], p_k1->derivative, b[1], p_k2->derivative, b[2],
                                                      p_k3->derivative, b[3], p_k4->derivative);
    /* p_k1 carries y: the first evaluation ran on the unchanged states */
    p_target->value = tnc_calculate_new_state(p_k1->value, p_solver_method->step_size, slope);
    return TNC_SUCCESS;
}

/* solver method, result, stages => new values into the last stage record; 0 */
int tnc_determine_new_state_rk4(const tnc_solver_method *p_solver_method, const tnc_result_structure *p_result,
                                tnc_result_structure *p_stages)
{
    TNC_REQUIRE(p_result != NULL);
    TNC_REQUIRE(p_stages != NULL);
    int first = 0;
    int end = 0;
    tnc_get_active_equation_range(&p_result->transient_system, &first, &end);
    tnc_result_structure *p_last = &p_stages[kStageRecords - 1];
    for (int id = first; id < end; ++id) {
        tnc_set_new_state(p_solver_method, &p_result->transient_system.odes[id],
                          &p_stages[0].transient_system.odes[id], &p_stages[1].transient_system.odes[id],
                          &p_last->transient_system.odes[id], &p_last->transient_system.odes[id]);
    }
    return TNC_SUCCESS;
}

/* stages, result => the new values of the last stage record into the result's active equations; 0 */
int tnc_transfer_stages_to_result_rk4(const tnc_result_structure *p_stages, tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_result != NULL);
    TNC_REQUIRE(p_stages != NULL);
    const tnc_transient_system *p_source = &p_stages[kStageRecords - 1].transient_system;
    tnc_transient_system *p_target = &p_result->transient_system;
    int first = 0;
    int end = 0;
    tnc_get_active_equation_range(p_target, &first, &end);
    for (int id = first; id < end; ++id) {
        p_target->odes[id].value = p_source->odes[id].value;
    }
    return TNC_SUCCESS;
}

/* solver method, mode, tyre, input, objects, result, three stage records, outputs => the
 * four stage evaluations, k1 in the result, k2 to k4 in the stages; 0 or -1 */
int tnc_determine_state_derivative_rk4(const tnc_solver_method *p_solver_method,
                                       const tnc_simulation_mode *p_simulation_mode,
                                       const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_wheel_input *p_wheel_input,
                                       tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                       tnc_temperature *p_temperature, tnc_result_structure *p_result,
                                       tnc_result_structure *p_stages, tnc_output_data *p_output_data)
{
    TNC_REQUIRE(p_result != NULL);
    TNC_REQUIRE(p_stages != NULL);
    int status = TNC_SUCCESS;

    tnc_step_data step_data;
    tnc_start_step_data(&step_data);

    if (tnc_update_on_major_timestep(p_simulation_mode, p_tyre_properties, p_wheel_input, p_vertical_load_module,
                                     p_contact, p_temperature, &step_data, p_result, p_output_data) != TNC_SUCCESS) {
        status = TNC_FAILURE;
        /* Stage 1 found no road under the tyre: the later stages would run on its empty kinematics. */
        if (tnc_contact_road_is_unanswered(p_contact) == TNC_TRUE) {
            return status;
        }
    }

    /* Stages 2 to 4 reuse the kinematics of stage 1: y + h a_i k_i, then the dynamics alone. The
     * host sees the outputs of the first stage only: the later ones write none. The step data tells
     * them so, and they keep what the first stage formed from the frames alone. */
    step_data.reuses_first_stage_kinematics = 1;
    const tnc_result_structure *p_previous = p_result;
    for (int stage = 1; stage < TNC_SOLVER_RK4_STAGES; ++stage) {
        tnc_result_structure *p_stage = &p_stages[stage - 1];
        tnc_prepare_intermediate_state(stage, p_solver_method, &p_result->transient_system,
                                       &p_previous->transient_system, &p_stage->transient_system);
        if (tnc_update_tyre_dynamics(p_simulation_mode, p_tyre_properties, p_wheel_input, p_vertical_load_module,
                                     p_contact, p_temperature, &step_data, p_stage, NULL) !=
            TNC_SUCCESS) {
            status = TNC_FAILURE;
        }
        p_previous = p_stage;
    }
    return status;
}

/* solver method, mode, tyre, input, objects, result, outputs => one Runge-Kutta step of the
 * result's active equations; 0 or -1 */
int tnc_solver_rk4(const tnc_solver_method *p_solver_method, const tnc_simulation_mode *p_simulation_mode,
                   const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                   tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                   tnc_temperature *p_temperature, tnc_result_structure *p_result,
                   tnc_output_data *p_output_data)
{
    TNC_REQUIRE(p_result != NULL);
    tnc_result_structure stages[kStageRecords];
    tnc_initialize_stages_rk4(p_result, kStageRecords, stages);
    const int status = tnc_determine_state_derivative_rk4(p_solver_method, p_simulation_mode, p_tyre_properties,
                                                          p_wheel_input, p_vertical_load_module, p_contact,
                                                          p_temperature, p_result, stages, p_output_data);
    /* The states advance even after a failed evaluation; the caller learns of it by the status and
     * gives them back. A step without a road has no derivatives to advance them by at all. */
    if (status != TNC_SUCCESS && tnc_contact_road_is_unanswered(p_contact) == TNC_TRUE) {
        return status;
    }
    tnc_determine_new_state_rk4(p_solver_method, p_result, stages);
    tnc_transfer_stages_to_result_rk4(stages, p_result);
    return status;
}

/* the arguments of tnc_solver_rk4 (mode first, solver method fourth) => tnc_solver_rk4 */
int tnc_use_internal_solver(const tnc_simulation_mode *p_simulation_mode, const tnc_tyre_properties *p_tyre_properties,
                            const tnc_wheel_input *p_wheel_input, const tnc_solver_method *p_solver_method,
                            tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                            tnc_temperature *p_temperature, tnc_result_structure *p_result,
                            tnc_output_data *p_output_data)
{
    return tnc_solver_rk4(p_solver_method, p_simulation_mode, p_tyre_properties, p_wheel_input,
                          p_vertical_load_module, p_contact, p_temperature, p_result, p_output_data);
}
