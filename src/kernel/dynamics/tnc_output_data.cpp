/*
 * Copies the results of one dynamics step into the flat array of 55 doubles that describes a tyre.
 * Each helper fills a fixed, separate set of indices through put, and tnc_transfer_output_data
 * calls them after the step data, result and coefficients are complete. Two choices depend on the
 * dynamics mode: belt frame and vertical load differ for the rigid ring, and relaxation lengths
 * are non-zero only for the linear transient mode. Where a quantity does not exist in a mode, a
 * constant is written instead, so no value of an earlier step stays behind. The thermal values are
 * the exception: without a thermal model they are left as they were.
 */
#include "kernel/dynamics/tnc_output_data.h"

#include <algorithm>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "generic/tnc_vector.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/temperature/tnc_temperature.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

/* value, output data, index => the value stored at the index */
void put(double value, tnc_output_data *p_output_data, int index)
{
    // The copy routine takes addresses, so the by-value parameter serves as its source. The index
    // is not compared with TNC_OUTPUT_DATA_SIZE here; callers must pass a tnc_output_index value
    // below 55.
    tnc_copy_value_with_checks(&value, &p_output_data->values[index]);
}

/* vector, output data, first index => x, y, z stored from the index on */
void put_vector(const TNC_VECTOR &vector, tnc_output_data *p_output_data, int first)
{
    // Only the x index is passed, so the enum must keep the three components of a vector
    // consecutive. A first index of 30 writes 30, 31 and 32; inserting a value between them would
    // shift y and z into the wrong place.
    put(vector.x, p_output_data, first);
    put(vector.y, p_output_data, first + 1);
    put(vector.z, p_output_data, first + 2);
}

/* frames, global vector, output data, first index => the vector in the wheel frame stored */
void put_in_rim_frame(const tnc_transformations &frames, const TNC_VECTOR &global, tnc_output_data *p_output_data,
                      int first)
{
    // Only a matrix product is applied, with no offset added. That suits axes and displacements; a
    // position would also need the wheel centre subtracted.
    TNC_VECTOR in_rim = {0.0, 0.0, 0.0};
    tnc_multiply_matvec(frames.global_to_rim, global, &in_rim);
    put_vector(in_rim, p_output_data, first);
}

} // namespace

/* thermal model => indices 50 to 54; 0 */
int tnc_transfer_output_data_temperature(const tnc_temperature *p_temperature, tnc_output_data *p_output_data)
{
    // A tyre without a thermal model is a normal case, not an error: indices 50 to 54 keep what
    // the caller's record held before.
    if (p_temperature == NULL) {
        return TNC_SUCCESS;
    }
    put(tnc_temperature_get_tread_surface_temperature(p_temperature), p_output_data,
        TNC_OUTPUT_TREAD_SURFACE_TEMPERATURE);
    put(tnc_temperature_get_tread_bulk_temperature(p_temperature), p_output_data, TNC_OUTPUT_TREAD_BULK_TEMPERATURE);
    put(tnc_temperature_get_inner_liner_temperature(p_temperature), p_output_data, TNC_OUTPUT_INNER_TEMPERATURE);
    put(tnc_temperature_get_core_temperature(p_temperature), p_output_data, TNC_OUTPUT_GAS_TEMPERATURE);
    put(tnc_temperature_get_inflation_pressure(p_temperature), p_output_data, TNC_OUTPUT_INFLATION_PRESSURE);
    return TNC_SUCCESS;
}

/* contact => indices 30 to 39; 0 */
int tnc_transfer_output_data_contact(const tnc_contact *p_contact, tnc_output_data *p_output_data)
{
    // The position fills 30 to 32 and the normal below fills 33 to 35, so two calls cover six of
    // the ten contact values.
    put_vector(tnc_contact_get_effective_road_contact_point_position(p_contact), p_output_data,
               TNC_OUTPUT_CONTACT_POINT_X);
    put_vector(tnc_contact_get_effective_road_normal(p_contact), p_output_data, TNC_OUTPUT_ROAD_NORMAL_X);
    put(tnc_contact_get_effective_road_height(p_contact), p_output_data, TNC_OUTPUT_ROAD_HEIGHT);
    put(tnc_contact_get_effective_road_pitch_angle(p_contact), p_output_data, TNC_OUTPUT_ROAD_PITCH_ANGLE);
    put(tnc_contact_get_effective_road_curvature(p_contact), p_output_data, TNC_OUTPUT_ROAD_CURVATURE);
    put(tnc_contact_get_effective_road_bank_angle(p_contact), p_output_data, TNC_OUTPUT_ROAD_BANK_ANGLE);
    return TNC_SUCCESS;
}

/* step => indices 8, 12, 13, 14; 0 */
int tnc_transfer_output_data_tyre_state(const tnc_step_data *p_step_data, tnc_output_data *p_output_data)
{
    // This is the raw inclination angle, the same field from which the rigid ring computes its
    // radial patch damping, not the camber angle used by the slip-state equations.
    put(p_step_data->inclination_angle_raw, p_output_data, TNC_OUTPUT_INCLINATION_ANGLE);
    put(p_step_data->loaded_radius, p_output_data, TNC_OUTPUT_LOADED_RADIUS);
    put(p_step_data->effective_rolling_radius, p_output_data, TNC_OUTPUT_EFFECTIVE_ROLLING_RADIUS);
    put(p_step_data->tyre_deflection, p_output_data, TNC_OUTPUT_TYRE_DEFLECTION);
    return TNC_SUCCESS;
}

/* contact-patch velocities => indices 10, 11, 21, 22, 23; 0 */
int tnc_transfer_output_contact_patch_velocity(const tnc_contact_patch_velocities *p_velocities,
                                               tnc_output_data *p_output_data)
{
    // Only the x and z components of the translation velocity have an index; its y component is
    // not reported. The slip velocity below reports x and y instead.
    put(p_velocities->translation_velocity.x, p_output_data, TNC_OUTPUT_VCX);
    put(p_velocities->translation_velocity.z, p_output_data, TNC_OUTPUT_VCZ);
    put(p_velocities->slip_velocity.x, p_output_data, TNC_OUTPUT_VSX);
    put(p_velocities->slip_velocity.y, p_output_data, TNC_OUTPUT_VSY);
    put(p_velocities->yaw_velocity, p_output_data, TNC_OUTPUT_YAW_VELOCITY);
    return TNC_SUCCESS;
}

/* step, result => belt linear displacement in the wheel frame, indices 41 to 43; 0 */
int tnc_transfer_output_belt_center(const tnc_step_data *p_step_data, const tnc_result_structure *p_result,
                                    tnc_output_data *p_output_data)
{
    // The displacement is taken from the belt states in the result's equation system, so it has
    // meaning only when the belt equations are active. tnc_transfer_output_data therefore comes
    // here only for the rigid ring.
    put_in_rim_frame(p_step_data->transformations, tnc_get_belt_linear_displacement(&p_result->transient_system),
                     p_output_data, TNC_OUTPUT_BELT_CENTER_X);
    return TNC_SUCCESS;
}

/* step => belt x axis in the wheel frame, indices 44 to 46; 0 */
int tnc_transfer_output_belt_frame_axis_lon(const tnc_step_data *p_step_data, tnc_output_data *p_output_data)
{
    int status = TNC_SUCCESS;
    // A column of the belt-to-global matrix is the belt axis written in global components. Turning
    // it into the wheel frame leaves only the belt's rotation relative to the rim: a belt aligned
    // with the rim gives (1, 0, 0), the value the constant variant stores.
    const TNC_VECTOR axis =
        tnc_get_matrix_column(&p_step_data->transformations.belt_to_global, TNC_COMPONENT_X, &status);
    put_in_rim_frame(p_step_data->transformations, axis, p_output_data, TNC_OUTPUT_BELT_AXIS_X_X);
    return TNC_SUCCESS;
}

/* step => belt y axis in the wheel frame, indices 47 to 49; 0 */
int tnc_transfer_output_belt_frame_axis_lat(const tnc_step_data *p_step_data, tnc_output_data *p_output_data)
{
    int status = TNC_SUCCESS;
    // Same route as the x axis but with the second column; an aligned belt gives (0, 1, 0).
    const TNC_VECTOR axis =
        tnc_get_matrix_column(&p_step_data->transformations.belt_to_global, TNC_COMPONENT_Y, &status);
    put_in_rim_frame(p_step_data->transformations, axis, p_output_data, TNC_OUTPUT_BELT_AXIS_Y_X);
    return TNC_SUCCESS;
}

/* step, result (rigid-ring belt states) => indices 41 to 49; 0 */
int tnc_transfer_output_belt_frame(const tnc_step_data *p_step_data, const tnc_result_structure *p_result,
                                   tnc_output_data *p_output_data)
{
    // The three calls together cover 41 to 49 without overlap, and none reads what another wrote,
    // so their order is free.
    tnc_transfer_output_belt_center(p_step_data, p_result, p_output_data);
    tnc_transfer_output_belt_frame_axis_lon(p_step_data, p_output_data);
    tnc_transfer_output_belt_frame_axis_lat(p_step_data, p_output_data);
    return TNC_SUCCESS;
}

/* => belt centre (0, 0, 0), indices 41 to 43; 0 */
int tnc_transfer_output_belt_center_const(tnc_output_data *p_output_data)
{
    put_vector(TNC_VECTOR{0.0, 0.0, 0.0}, p_output_data, TNC_OUTPUT_BELT_CENTER_X);
    return TNC_SUCCESS;
}

/* => belt x axis (1, 0, 0), indices 44 to 46; 0 */
int tnc_set_belt_unit_vector_lon_varinf_const(tnc_output_data *p_output_data)
{
    put_vector(TNC_VECTOR{1.0, 0.0, 0.0}, p_output_data, TNC_OUTPUT_BELT_AXIS_X_X);
    return TNC_SUCCESS;
}

/* => belt y axis (0, 1, 0), indices 47 to 49; 0 */
int tnc_set_belt_unit_vector_lat_varinf_const(tnc_output_data *p_output_data)
{
    put_vector(TNC_VECTOR{0.0, 1.0, 0.0}, p_output_data, TNC_OUTPUT_BELT_AXIS_Y_X);
    return TNC_SUCCESS;
}

/* => indices 41 to 49 of an upright belt on the rim; 0 */
int tnc_transfer_output_belt_frame_const(tnc_output_data *p_output_data)
{
    // Writes the same nine indices as the rigid-ring variant, so a reader of the array need not
    // know whether the tyre has a belt.
    tnc_transfer_output_belt_center_const(p_output_data);
    tnc_set_belt_unit_vector_lon_varinf_const(p_output_data);
    tnc_set_belt_unit_vector_lat_varinf_const(p_output_data);
    return TNC_SUCCESS;
}

/* vertical force, output data => index 2, never below 0; 0 */
int tnc_transfer_output_vertical_load_impl(double load, tnc_output_data *p_output_data)
{
    // A load of -120 is reported as 0 and one of 3500 unchanged. Only the reported value is
    // clipped; the load in the step data keeps its sign.
    put(std::max(load, 0.0), p_output_data, TNC_OUTPUT_FZ);
    return TNC_SUCCESS;
}

/* step => index 2 from the undamped vertical load; 0 */
int tnc_transfer_output_vertical_load_undamped(const tnc_step_data *p_step_data, tnc_output_data *p_output_data)
{
    return tnc_transfer_output_vertical_load_impl(p_step_data->vertical_load_results.load_undamped, p_output_data);
}

/* step => index 2 from the damped vertical load; 0 */
int tnc_transfer_output_vertical_load_damped(const tnc_step_data *p_step_data, tnc_output_data *p_output_data)
{
    return tnc_transfer_output_vertical_load_impl(p_step_data->vertical_load_results.load_damped, p_output_data);
}

/* transient coefficients => indices 19, 20; 0 */
int tnc_transfer_output_data_relaxation_lengths(const tnc_transient_coefs *p_transient_coefs,
                                                tnc_output_data *p_output_data)
{
    put(p_transient_coefs->longitudinal.relaxation_length, p_output_data, TNC_OUTPUT_RELAXATION_LENGTH_LON);
    put(p_transient_coefs->lateral.relaxation_length, p_output_data, TNC_OUTPUT_RELAXATION_LENGTH_LAT);
    return TNC_SUCCESS;
}

/* => indices 19, 20 set to 0; 0 */
int tnc_transfer_output_data_zero_relaxation_lengths(tnc_output_data *p_output_data)
{
    // Zero marks that no relaxation length applies in this mode, and it replaces any length left
    // in the record.
    put(0.0, p_output_data, TNC_OUTPUT_RELAXATION_LENGTH_LON);
    put(0.0, p_output_data, TNC_OUTPUT_RELAXATION_LENGTH_LAT);
    return TNC_SUCCESS;
}

/* result => index 15; 0 */
int tnc_transfer_output_data_contact_patch(const tnc_result_structure *p_result, tnc_output_data *p_output_data)
{
    put(p_result->contact_patch_dimensions.curved_half_length, p_output_data,
        TNC_OUTPUT_CURVED_CONTACT_PATCH_HALF_LENGTH);
    return TNC_SUCCESS;
}

/* force-model coefficients => indices 16, 17, 18, 28, 29, 40; 0 */
int tnc_transfer_output_data_magic_formula(const tnc_result_mf_coefs *p_mf_coefs, tnc_output_data *p_output_data)
{
    // The trail comes from the aligning block, while friction and shift come from both the
    // longitudinal and lateral blocks. The lateral stiffness is the guarded one, not a raw
    // coefficient.
    put(p_mf_coefs->aligning.t, p_output_data, TNC_OUTPUT_PNEUMATIC_TRAIL);
    put(p_mf_coefs->longitudinal.mu, p_output_data, TNC_OUTPUT_FRICTION_X);
    put(p_mf_coefs->lateral.mu, p_output_data, TNC_OUTPUT_FRICTION_Y);
    put(p_mf_coefs->longitudinal.sv, p_output_data, TNC_OUTPUT_SVX);
    put(p_mf_coefs->lateral.sv, p_output_data, TNC_OUTPUT_SVY);
    put(p_mf_coefs->lateral.k_guarded, p_output_data, TNC_OUTPUT_LATERAL_SLIP_STIFFNESS);
    return TNC_SUCCESS;
}

/* result => indices 0, 1, 3, 4, 5; 0 */
int tnc_transfer_output_data_load(const tnc_result_structure *p_result, tnc_output_data *p_output_data)
{
    const tnc_tyre_loads &loads = p_result->tyre_loads;
    // The z force is left out on purpose of the index layout: index 2 belongs to the vertical-load
    // helpers, which clip it at 0. Storing the whole force vector here would overwrite that value,
    // as this helper runs later.
    put(loads.contact_force.x, p_output_data, TNC_OUTPUT_FX);
    put(loads.contact_force.y, p_output_data, TNC_OUTPUT_FY);
    put_vector(loads.contact_moment, p_output_data, TNC_OUTPUT_MX);
    return TNC_SUCCESS;
}

/* slips => indices 6, 7, 9; 0 */
int tnc_transfer_output_slip_state(const tnc_mf_input *p_mf_input, tnc_output_data *p_output_data)
{
    // These are the kinematic slips of the force-model input, held in the fields ending in _kin.
    put(p_mf_input->kappa_kin, p_output_data, TNC_OUTPUT_LONGITUDINAL_SLIP);
    put(p_mf_input->alpha_kin, p_output_data, TNC_OUTPUT_SLIP_ANGLE);
    put(p_mf_input->phi_kin, p_output_data, TNC_OUTPUT_TURN_SLIP);
    return TNC_SUCCESS;
}

/* contact, mode, step, contact-patch velocities, transient coefficients, force-model
 * coefficients, result, slips, thermal model => every written output value; 0 */
int tnc_transfer_output_data(const tnc_contact *p_contact, const tnc_simulation_mode *p_simulation_mode,
                             const tnc_step_data *p_step_data, const tnc_contact_patch_velocities *p_velocities,
                             const tnc_transient_coefs *p_transient_coefs, const tnc_result_mf_coefs *p_mf_coefs,
                             const tnc_result_structure *p_result, const tnc_mf_input *p_mf_input,
                             const tnc_temperature *p_temperature, tnc_output_data *p_output_data)
{
    // Only the output record is checked here. Apart from the thermal model, which may be NULL, the
    // inputs are used by the helpers without a check of their own in this file, so they must be
    // valid.
    TNC_REQUIRE(p_output_data != NULL);
    tnc_transfer_output_data_temperature(p_temperature, p_output_data);
    tnc_transfer_output_data_contact(p_contact, p_output_data);
    tnc_transfer_output_data_tyre_state(p_step_data, p_output_data);
    tnc_transfer_output_contact_patch_velocity(p_velocities, p_output_data);
    // Only the rigid ring has belt states to report. It also reports the undamped vertical load
    // where every other mode reports the damped one, so index 2 is not the same quantity across
    // modes.
    if (tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE) {
        tnc_transfer_output_belt_frame(p_step_data, p_result, p_output_data);
        tnc_transfer_output_vertical_load_undamped(p_step_data, p_output_data);
    } else {
        tnc_transfer_output_belt_frame_const(p_output_data);
        tnc_transfer_output_vertical_load_damped(p_step_data, p_output_data);
    }
    // The rigid ring also computes relaxation lengths, but it takes the else branch here unless
    // its mode passes this test, and then reports 0 for both.
    if (tnc_dynamics_mode_is_transient_linear(p_simulation_mode) == TNC_TRUE) {
        tnc_transfer_output_data_relaxation_lengths(p_transient_coefs, p_output_data);
    } else {
        tnc_transfer_output_data_zero_relaxation_lengths(p_output_data);
    }
    tnc_transfer_output_data_contact_patch(p_result, p_output_data);
    tnc_transfer_output_data_magic_formula(p_mf_coefs, p_output_data);
    tnc_transfer_output_data_load(p_result, p_output_data);
    tnc_transfer_output_slip_state(p_mf_input, p_output_data);
    return TNC_SUCCESS;
}
