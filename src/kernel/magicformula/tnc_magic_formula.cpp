// The Magic Formula evaluation sequence.
#include "kernel/magicformula/tnc_magic_formula.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/magicformula/tnc_aligning_moment.h"
#include "kernel/magicformula/tnc_combined_slip.h"
#include "kernel/magicformula/tnc_lateral_force.h"
#include "kernel/magicformula/tnc_longitudinal_force.h"
#include "kernel/magicformula/tnc_magic_formula_core.h"
#include "kernel/magicformula/tnc_magic_formula_limits.h"
#include "kernel/magicformula/tnc_overturning_moment.h"
#include "kernel/magicformula/tnc_rolling_resistance_moment.h"
#include "kernel/parser/tnc_tyre_properties.h"

extern "C" {

// Runs one complete tyre evaluation on a shared coefficient record and the tyre loads of the
// result. tnc_magic_formula tags the record, clamps the slips and tests for contact; a tyre in the
// air gets zeros and returns early. Otherwise the coefficients are computed, then the forces, then
// the moments, which receive both the coefficients and the loads written so far. The low-load
// factor and sign switches come last and work in place, so the earlier stages see unscaled values.
int tnc_set_mf_coefficients(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                            const tnc_tyre_properties *p_tyre, const tnc_tyre_properties_longitudinal *p_lon_block,
                            const tnc_tyre_properties_lateral *p_lat_block, const tnc_step_data *p_step,
                            const tnc_mf_input *p_input, const tnc_vertical_load_results *p_load,
                            const tnc_magic_formula_switches *p_switches, const tnc_scaling_parameters *p_scaling,
                            tnc_result_mf_coefs *p_coefs)
{
    TNC_REQUIRE(p_load != NULL && p_step != NULL && p_scaling != NULL && p_coefs != NULL);
    tnc_force_coefs *lon = &p_coefs->longitudinal;
    tnc_force_coefs *lat = &p_coefs->lateral;
    // Both axes are computed whatever the mode selects, because the combined-slip passes below
    // take both sets.
    tnc_set_coefs_longitudinal(p_temperature, p_lon_block, p_tyre, p_input, p_step, p_load, p_mode, p_switches,
                               &p_scaling->longitudinal, lon);
    tnc_set_coefs_lateral(p_temperature, p_mode, p_lat_block, p_tyre, p_input, p_step, p_load, p_switches,
                          &p_scaling->lateral, &p_scaling->generic, &lat->turn_slip, lat);
    // Both pure-slip passes must be finished here, including any turn-slip change to D, SV and B.
    tnc_set_coefs_combined_lon(p_mode, p_lon_block, p_input, p_step, p_load, lon, lat);
    tnc_set_coefs_combined_lat(p_mode, p_lat_block, p_input, p_step, p_load, p_switches, lon, lat);
    // The curvature factors wait until the combined passes are done, since the longitudinal one
    // reads combined.slip of its set; moved earlier, its sign term could come from a slip not yet
    // stored.
    tnc_set_pure_slip_lon_eCoef(p_lon_block, p_load->dfz_bounded, &p_scaling->longitudinal, lon);
    tnc_set_pure_slip_lat_eCoef(p_lat_block, p_load->dfz_bounded, p_step->inclination_angle, &p_scaling->lateral, lat);
    return TNC_SUCCESS;
}

int tnc_update_force(const tnc_force_coefs *p_set, const tnc_simulation_mode *p_mode,
                     const tnc_magic_formula_switches *p_switches, tnc_tyre_loads *p_loads)
{
    // The relative force is computed from the contact force just stored in the tyre loads, so
    // these two calls cannot be swapped. It is not touched by the later linear scaling and
    // therefore describes the unscaled force.
    tnc_set_force(p_set, p_mode, p_switches, p_loads);
    return tnc_set_force_relative(p_set, p_loads);
}

int tnc_solve_forces(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                     const tnc_tyre_properties *p_tyre, const tnc_tyre_properties_longitudinal *p_lon_block,
                     const tnc_tyre_properties_lateral *p_lat_block, const tnc_mf_input *p_input,
                     const tnc_step_data *p_step, const tnc_scaling_parameters *p_scaling,
                     const tnc_magic_formula_switches *p_switches, const tnc_vertical_load_results *p_load,
                     tnc_tyre_loads *p_loads, tnc_result_mf_coefs *p_coefs)
{
    tnc_set_mf_coefficients(p_temperature, p_mode, p_tyre, p_lon_block, p_lat_block, p_step, p_input, p_load,
                            p_switches, p_scaling, p_coefs);
    // The mode gates the forces here and not the coefficients; a component that is left out is not
    // written by this function.
    if (tnc_has_in_plane_components(p_mode)) {
        tnc_update_force(&p_coefs->longitudinal, p_mode, p_switches, p_loads);
    }
    if (tnc_has_out_of_plane_components(p_mode)) {
        tnc_update_force(&p_coefs->lateral, p_mode, p_switches, p_loads);
    }
    return TNC_SUCCESS;
}

int tnc_set_moments(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                    const tnc_tyre_properties *p_tyre, const tnc_tyre_properties_lateral *p_lat_block,
                    const tnc_tyre_properties_overturning *p_overturning, const tnc_tyre_properties_rolling *p_rolling,
                    const tnc_tyre_properties_aligning *p_aligning, const tnc_mf_input *p_input,
                    const tnc_step_data *p_step, const tnc_contact_patch_velocities *p_velocities,
                    const tnc_scaling_parameters *p_scaling, const tnc_magic_formula_switches *p_switches,
                    const tnc_vertical_load_results *p_load, tnc_result_mf_coefs *p_coefs, tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_scaling != NULL && p_coefs != NULL && p_loads != NULL);
    if (tnc_has_in_plane_components(p_mode)) {
        tnc_set_rolling_resistance_moment(p_temperature, p_tyre, p_rolling, p_step, p_velocities,
                                          &p_scaling->resistance, &p_coefs->longitudinal, p_loads);
    }
    if (tnc_has_out_of_plane_components(p_mode)) {
        tnc_set_overturning_moment(p_temperature, p_tyre, p_overturning, p_step, &p_scaling->overturning, p_load,
                                   p_loads);
        tnc_set_self_aligning_moment(p_temperature, p_mode, p_tyre, p_lat_block, p_aligning, p_input, p_step,
                                     &p_coefs->longitudinal, &p_coefs->lateral, p_switches, p_scaling, p_load,
                                     &p_coefs->aligning, p_loads);
    } else {
        // The aligning moment is not run in this branch, so its outputs are cleared; otherwise an
        // old Mz would go on into the linear scaling.
        p_loads->magic_formula_mz = 0.0;
        p_coefs->aligning.t = 0.0;
    }
    return TNC_SUCCESS;
}

int tnc_apply_linear_scaling(const tnc_magic_formula_switches *p_switches, const tnc_vertical_load_results *p_load,
                             tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_switches != NULL && p_load != NULL && p_loads != NULL);
    // The loads are multiplied in place, so this may run once per evaluation: with a factor of
    // 0.5, a second call would leave a quarter of the force.
    const double scale = p_load->scale_factor;
    p_loads->contact_force.y *= scale;
    p_loads->contact_moment.x *= scale;
    p_loads->magic_formula_mz *= scale;
    // Left to right, My lambda sMy: sMy lies anywhere in [-1, 1], so the grouping shows in the last digit.
    p_loads->contact_moment.y = p_loads->contact_moment.y * scale * p_switches->sign_my;
    // Fx also takes the rolling direction, because the slip curve alone does not carry it. With a
    // factor of 0.5 and a direction of -1, 1000 becomes -500.
    p_loads->contact_force.x = p_loads->contact_force.x * scale * p_switches->rolling_direction;
    return TNC_SUCCESS;
}

int tnc_set_flying_tyre_forces_and_moments(tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_loads != NULL);
    p_loads->contact_force.x = 0.0;
    p_loads->contact_force.y = 0.0;
    p_loads->contact_moment.x = 0.0;
    p_loads->contact_moment.y = 0.0;
    p_loads->magic_formula_mz = 0.0;
    return TNC_SUCCESS;
}

int tnc_set_flying_tyre_coefficients(tnc_result_mf_coefs *p_coefs)
{
    TNC_REQUIRE(p_coefs != NULL);
    // Just part of the record is reset. Other entries keep what the caller passed in, which is why
    // the record has to arrive zero-filled.
    p_coefs->longitudinal.mu = 0.0;
    p_coefs->longitudinal.sv = 0.0;
    p_coefs->lateral.mu = 0.0;
    p_coefs->lateral.sv = 0.0;
    // This overwrites the guarded stiffness with a plain zero, so after a flying evaluation the
    // field no longer protects a division.
    p_coefs->lateral.k_guarded = 0.0;
    p_coefs->lateral.d = 0.0;
    p_coefs->aligning.t = 0.0;
    return TNC_SUCCESS;
}

int tnc_set_flying_tyre_data(tnc_tyre_loads *p_loads, tnc_result_mf_coefs *p_coefs)
{
    tnc_set_flying_tyre_forces_and_moments(p_loads);
    return tnc_set_flying_tyre_coefficients(p_coefs);
}

int tnc_magic_formula(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_mode,
                      const tnc_tyre_properties *p_tyre, const tnc_magic_formula_switches *p_switches,
                      const tnc_step_data *p_step, tnc_mf_input *p_input, tnc_result_mf_coefs *p_coefs,
                      tnc_result_structure *p_result)
{
    // The temperature model is left out of the checks because NULL is a valid choice: the pressure
    // then comes from the tyre properties.
    TNC_REQUIRE(p_mode != NULL && p_tyre != NULL && p_switches != NULL && p_step != NULL && p_input != NULL);
    TNC_REQUIRE(p_coefs != NULL && p_result != NULL);
    tnc_tyre_loads *loads = &p_result->tyre_loads;
    const tnc_vertical_load_results *load = &p_step->vertical_load_results;
    const tnc_scaling_parameters *scaling = &p_step->scaling_parameters;

    // The component tags must be set before any force is computed, since tnc_set_force and
    // tnc_set_force_relative choose their output field by them.
    tnc_initialize_result_mf_coefs(p_coefs);
    // The clamping changes the caller's slips and happens before the contact test, so it applies
    // to a flying tyre as well.
    tnc_validate_mf_input(p_tyre, p_input);
    // Contact is judged from the tyre loads, so the vertical force of this evaluation must already
    // be stored there.
    if (!tnc_tyre_has_contact(loads)) {
        tnc_set_flying_tyre_data(loads, p_coefs);
        return TNC_SUCCESS;
    }
    tnc_solve_forces(p_temperature, p_mode, p_tyre, &p_tyre->longitudinal, &p_tyre->lateral, p_input, p_step, scaling,
                     p_switches, load, loads, p_coefs);
    tnc_set_moments(p_temperature, p_mode, p_tyre, &p_tyre->lateral, &p_tyre->overturning, &p_tyre->rolling,
                    &p_tyre->aligning, p_input, p_step, &p_step->contact_patch_velocities, scaling, p_switches, load,
                    p_coefs, loads);
    // Scaling has to follow the moments, which would otherwise be handed forces already reduced
    // and sign-switched.
    tnc_apply_linear_scaling(p_switches, load, loads);
    return TNC_SUCCESS;
}

} // extern "C"
