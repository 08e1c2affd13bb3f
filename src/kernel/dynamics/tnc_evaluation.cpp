#include "kernel/dynamics/tnc_evaluation.h"

#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_contact_patch_equations.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_output_data.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/dynamics/tnc_wheel_loads.h"
#include "kernel/magicformula/tnc_magic_formula.h"
#include "kernel/magicformula/tnc_magic_formula_switches.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/magicformula/tnc_scaling_parameters.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

/* status, failure flag => the flag raised when the status is not a success */
void collect(int status, int *p_status)
{
    if (status != TNC_SUCCESS) {
        *p_status = TNC_FAILURE;
    }
}

/* mode => true when the contact works with the filtered contact-patch size */
bool uses_filtered_patch_size(const tnc_simulation_mode *p_simulation_mode)
{
    return tnc_contact_mode_is_enveloping(p_simulation_mode) == TNC_TRUE ||
           tnc_dynamics_mode_is_transient_nonlinear(p_simulation_mode) == TNC_TRUE ||
           tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE;
}

/* thermal model, step => true when the step's scaling parameters are those this evaluation would
 * form: a later stage runs on the first stage's contact (road friction and curvature), and a thermal
 * model that does not step in time leaves its scalings as the first stage had them */
bool scaling_parameters_still_current(const tnc_temperature *p_temperature, const tnc_step_data *p_step_data)
{
    if (p_step_data->reuses_first_stage_kinematics == 0 || p_temperature == NULL) {
        return false;
    }
    const int thermal_mode = tnc_temperature_get_mode(p_temperature);
    return thermal_mode == TNC_TEMPERATURE_MODE_OFF || thermal_mode == TNC_TEMPERATURE_MODE_SCALING_ONCE;
}

/* result, outputs => contact force and moment of the step and their outputs set to those of a
 * tyre without contact (zero) */
void report_no_contact(tnc_result_structure *p_result, tnc_output_data *p_output_data)
{
    /* Without an effective road plane there is no contact to report. What the dynamics made of the
     * contact's last road plane, or of a frame without axes, would reach the wheel as a load
     * that no road gave it. */
    p_result->tyre_loads.contact_force = TNC_VECTOR{0.0, 0.0, 0.0};
    p_result->tyre_loads.contact_moment = TNC_VECTOR{0.0, 0.0, 0.0};
    tnc_transfer_output_data_load(p_result, p_output_data);
    tnc_transfer_output_vertical_load_impl(0.0, p_output_data);
}

/* mode, objects, step, coefficients, slips, result, outputs => the outputs of one evaluation */
void transfer_outputs(const tnc_simulation_mode *p_simulation_mode, const tnc_contact *p_contact,
                      const tnc_temperature *p_temperature, const tnc_step_data *p_step_data,
                      const tnc_transient_coefs *p_transient_coefs, const tnc_result_mf_coefs *p_mf_coefs,
                      const tnc_mf_input *p_mf_input, const tnc_result_structure *p_result,
                      tnc_output_data *p_output_data)
{
    /* With the rigid ring the step data holds the belt's velocities; the outputs report the wheel's. */
    tnc_contact_patch_velocities rim_velocities;
    const tnc_contact_patch_velocities *p_output_velocities = &p_step_data->contact_patch_velocities;
    if (tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE) {
        std::memset(&rim_velocities, 0, sizeof(rim_velocities));
        tnc_set_velocities_in_contact_patch(&p_step_data->wheel_velocities, p_step_data, &rim_velocities);
        p_output_velocities = &rim_velocities;
    }
    tnc_transfer_output_data(p_contact, p_simulation_mode, p_step_data, p_output_velocities, p_transient_coefs,
                             p_mf_coefs, p_result, p_mf_input, p_temperature, p_output_data);
}

} // namespace

/* mode, tyre, input, objects, result, outputs => one major step on a started step data record
 * (tnc_start_step_data); 0 or -1 */
int tnc_solver_evaluate_tyre_model(const tnc_simulation_mode *p_simulation_mode,
                                   const tnc_tyre_properties *p_tyre_properties,
                                   const tnc_wheel_input *p_wheel_input,
                                   tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                   tnc_temperature *p_temperature, tnc_result_structure *p_result,
                                   tnc_output_data *p_output_data)
{
    tnc_step_data step_data;
    tnc_start_step_data(&step_data);
    return tnc_update_on_major_timestep(p_simulation_mode, p_tyre_properties, p_wheel_input, p_vertical_load_module,
                                        p_contact, p_temperature, &step_data, p_result, p_output_data);
}

/* mode, tyre, input, objects, step, result, outputs => kinematics, dynamics, wheel loads; 0 or -1 */
int tnc_update_on_major_timestep(const tnc_simulation_mode *p_simulation_mode,
                                 const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                                 tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                 tnc_temperature *p_temperature, tnc_step_data *p_step_data,
                                 tnc_result_structure *p_result, tnc_output_data *p_output_data)
{
    TNC_REQUIRE(p_step_data != NULL && p_result != NULL);
    int status = TNC_SUCCESS;
    const int kinematics_status =
        tnc_update_tyre_kinematics(p_simulation_mode, p_result->time, p_tyre_properties, p_wheel_input,
                                   &p_result->transient_system, p_vertical_load_module, p_contact, p_step_data);
    collect(kinematics_status, &status);
    /* Without the road under the tyre there is nothing to compute: the solver undoes the step. */
    if (kinematics_status != TNC_SUCCESS && tnc_contact_road_is_unanswered(p_contact) == TNC_TRUE) {
        return TNC_FAILURE;
    }
    /* The dynamics run on whatever the kinematics left, so that outputs and states stay defined. */
    collect(tnc_update_on_minor_timestep(p_simulation_mode, p_tyre_properties, p_wheel_input, p_vertical_load_module,
                                         p_contact, p_temperature, p_step_data, p_result, p_output_data),
            &status);
    if (kinematics_status != TNC_SUCCESS) {
        report_no_contact(p_result, p_output_data);
    }
    tnc_apply_loads_on_wheel(p_simulation_mode, p_step_data, &p_step_data->transformations, p_result);
    return status;
}

/* mode, time, tyre, input, equations, vertical-load table, contact, step => frames, contact,
 * vertical-load kinematics in the step; 0 or -1 */
int tnc_update_tyre_kinematics(const tnc_simulation_mode *p_simulation_mode, double time,
                               const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                               const tnc_transient_system *p_transient_system,
                               tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                               tnc_step_data *p_step_data)
{
    TNC_REQUIRE(p_step_data != NULL);
    int status = TNC_SUCCESS;
    tnc_transformations *p_frames = &p_step_data->transformations;

    tnc_set_transformations(p_wheel_input, &p_step_data->wheel_velocities, p_frames);
    tnc_vertical_load_pre_contact_kinematics(p_tyre_properties, &p_tyre_properties->vertical,
                                             &p_step_data->wheel_velocities, p_step_data);
    if (uses_filtered_patch_size(p_simulation_mode)) {
        tnc_contact_set_contact_patch_dimensions(p_contact, p_transient_system);
    }
    if (tnc_contact_evaluate(p_contact, &time, p_wheel_input, p_tyre_properties, p_step_data, p_frames) !=
        TNC_SUCCESS) {
        status = TNC_FAILURE;
        /* The frames of a road that did not answer would be built on a zero normal. */
        if (tnc_contact_road_is_unanswered(p_contact) == TNC_TRUE) {
            return TNC_FAILURE;
        }
    }
    tnc_set_matrix_rim_aligned_road_to_global(p_contact, p_frames);
    collect(tnc_set_vector_rim_center_to_contact_point(p_frames), &status);
    collect(tnc_vertical_load_post_contact_kinematics(p_vertical_load_module, p_tyre_properties, p_wheel_input,
                                                      p_step_data),
            &status);
    tnc_contact_update(p_contact, p_frames);
    return status;
}

/* mode, tyre, input, objects, step, result, outputs (NULL for a stage whose outputs nobody reads)
 * => forces, equation derivatives and outputs of one right-hand-side evaluation; 0 or -1 */
int tnc_update_tyre_dynamics(const tnc_simulation_mode *p_simulation_mode,
                             const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                             tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                             tnc_temperature *p_temperature, tnc_step_data *p_step_data,
                             tnc_result_structure *p_result, tnc_output_data *p_output_data)
{
    TNC_REQUIRE(p_step_data != NULL && p_result != NULL);
    int status = TNC_SUCCESS;

    tnc_mf_input mf_input;
    tnc_magic_formula_switches switches;
    tnc_transient_coefs transient_coefs;
    tnc_result_mf_coefs mf_coefs;
    /* The slips and the switches are filled in part on some paths: they start at zero. Every
     * coefficient of the transient record that is read was written by this evaluation first, and
     * the force model zero-fills its coefficient record itself. */
    std::memset(&mf_input, 0, sizeof(mf_input));
    std::memset(&switches, 0, sizeof(switches));

    collect(tnc_vertical_load_calculate_dynamics(p_vertical_load_module, p_temperature, p_simulation_mode,
                                                 p_tyre_properties, p_wheel_input, &p_result->transient_system,
                                                 &mf_input, &transient_coefs, p_step_data, &p_result->tyre_loads),
            &status);
    collect(tnc_set_magic_formula_switches(p_simulation_mode, p_tyre_properties,
                                           &p_step_data->contact_patch_velocities, &switches),
            &status);
    tnc_temperature_update_pressure_scaling(p_temperature, p_result->time);
    const double external_curvature = tnc_contact_get_external_road_curvature(p_contact);
    tnc_contact_patch_calculate_dimensions(&p_result->contact_patch_dimensions, p_temperature, p_tyre_properties,
                                           &p_result->tyre_loads, &p_step_data->contact_patch_velocities,
                                           &external_curvature, p_simulation_mode);
    tnc_temperature_update_scaling(p_temperature, p_result, p_wheel_input, &mf_input);
    if (!scaling_parameters_still_current(p_temperature, p_step_data)) {
        tnc_update_scaling_parameters(p_tyre_properties, p_contact, p_temperature, &p_step_data->scaling_parameters);
    }
    tnc_magic_formula_pre(p_simulation_mode, p_tyre_properties, &switches, p_step_data, p_temperature, &mf_input,
                          &transient_coefs, p_result);
    collect(tnc_magic_formula(p_temperature, p_simulation_mode, p_tyre_properties, &switches, p_step_data,
                              &mf_input, &mf_coefs, p_result),
            &status);
    collect(tnc_magic_formula_post(p_simulation_mode, p_tyre_properties, &switches, &mf_coefs, p_step_data,
                                   &transient_coefs, p_result),
            &status);

    if (p_output_data != NULL) {
        transfer_outputs(p_simulation_mode, p_contact, p_temperature, p_step_data, &transient_coefs, &mf_coefs,
                         &mf_input, p_result, p_output_data);
    }
    collect(tnc_temperature_update_model(p_temperature, &p_step_data->vertical_load_results, p_result,
                                         p_wheel_input, &mf_input, p_simulation_mode),
            &status);
    return status;
}

/* the same operation as tnc_update_tyre_dynamics */
int tnc_update_on_minor_timestep(const tnc_simulation_mode *p_simulation_mode,
                                 const tnc_tyre_properties *p_tyre_properties, const tnc_wheel_input *p_wheel_input,
                                 tnc_vertical_load_module *p_vertical_load_module, tnc_contact *p_contact,
                                 tnc_temperature *p_temperature, tnc_step_data *p_step_data,
                                 tnc_result_structure *p_result, tnc_output_data *p_output_data)
{
    return tnc_update_tyre_dynamics(p_simulation_mode, p_tyre_properties, p_wheel_input, p_vertical_load_module,
                                    p_contact, p_temperature, p_step_data, p_result, p_output_data);
}
