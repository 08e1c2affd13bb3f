// Loads on the wheel: the contact loads (or, with the rigid ring, the belt's loads on the
// rim) at the wheel centre, in the wheel carrier frame.

#include "kernel/dynamics/tnc_wheel_loads.h"

#include <algorithm>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_vector.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"

// Carries the tyre load to the wheel centre and writes wheel force and moment, in the wheel
// carrier frame, back into the result record that supplies the inputs. Both setters pick a
// global-frame vector, either the rigid ring's stored load or one built from the contact loads,
// and end in the same frame transform. The transforms and the loads for the active mode must
// therefore be filled in before tnc_apply_loads_on_wheel runs; without the rigid ring, so must the
// loaded radius. These asserts pin the record layout: a vector counts as three doubles, so the
// tyre block is 4 x 3 + 5 = 17.
static_assert(sizeof(tnc_tyre_loads) == 17 * sizeof(double), "tyre-load block: four vectors and five doubles");
static_assert(sizeof(tnc_rigid_ring_loads) == 21 * sizeof(double), "rigid-ring loads block: seven vectors");
// Adding a double to either load block changes this sum as well, so the counts here and above have
// to move together. The transient system enters by its own sizeof and needs no count.
static_assert(sizeof(tnc_result_structure) ==
                  (1 + 17 + 21 + 4) * sizeof(double) + sizeof(tnc_transient_system),
              "result record: time, two load blocks, patch dimensions and the equations, without padding");

TNC_VECTOR tnc_calculate_forces_on_wheel_global_frame(const TNC_MATRIX *p_aligned_road_to_global,
                                                      const TNC_VECTOR *p_contact_force)
{
    TNC_REQUIRE(p_aligned_road_to_global != NULL && p_contact_force != NULL);
    // A tyre pulled towards the road passes no vertical force to the wheel.
    TNC_VECTOR force = *p_contact_force;
    // The clamp has to happen before the rotation, while z is still the road normal. A force of
    // (100, 50, -20) becomes (100, 50, 0): the in-plane components stay as they are.
    force.z = std::max(force.z, 0.0);
    TNC_VECTOR force_global;
    tnc_multiply_matvec(*p_aligned_road_to_global, force, &force_global);
    return force_global;
}

TNC_VECTOR tnc_calculate_moments_on_wheel_global_frame(const TNC_MATRIX *p_aligned_road_to_global,
                                                       const TNC_VECTOR *p_contact_moment,
                                                       const TNC_VECTOR *p_unit_radius, double lever_arm,
                                                       const TNC_VECTOR *p_force_global)
{
    TNC_REQUIRE(p_aligned_road_to_global != NULL && p_contact_moment != NULL);
    TNC_REQUIRE(p_unit_radius != NULL && p_force_global != NULL);
    TNC_VECTOR moment_global;
    tnc_multiply_matvec(*p_aligned_road_to_global, *p_contact_moment, &moment_global);
    // The force is already global and must not be rotated again; only the contact moment is. Unit
    // radius times lever arm is the position of the contact point seen from the rim centre. With u
    // = (0, 0, -1), L = 0.3 and F = (1000, 0, 0), u x F is (0, -1000, 0), which adds -300 about y.
    return tnc_add_vecvec(1.0, moment_global, lever_arm, tnc_cross_product(*p_unit_radius, *p_force_global));
}

int tnc_set_forces_on_wheel_global_frame(const tnc_transformations *p_transformations,
                                         const tnc_tyre_loads *p_tyre_loads, TNC_VECTOR *p_out)
{
    TNC_REQUIRE(p_transformations != NULL && p_tyre_loads != NULL && p_out != NULL);
    *p_out = tnc_calculate_forces_on_wheel_global_frame(&p_transformations->aligned_road_to_global,
                                                        &p_tyre_loads->contact_force);
    return TNC_SUCCESS;
}

int tnc_set_moments_on_wheel_global_frame(const tnc_step_data *p_step_data,
                                          const tnc_transformations *p_transformations,
                                          const tnc_tyre_loads *p_tyre_loads, TNC_VECTOR *p_out)
{
    TNC_REQUIRE(p_step_data != NULL && p_transformations != NULL && p_tyre_loads != NULL && p_out != NULL);
    // The lever-arm term uses the same clamped force that reaches the wheel.
    const TNC_VECTOR force_global = tnc_calculate_forces_on_wheel_global_frame(
        &p_transformations->aligned_road_to_global, &p_tyre_loads->contact_force);
    *p_out = tnc_calculate_moments_on_wheel_global_frame(
        &p_transformations->aligned_road_to_global, &p_tyre_loads->contact_moment,
        &p_transformations->unit_vector_rim_center_to_contact_point, p_step_data->loaded_radius_wheel_frame,
        &force_global);
    return TNC_SUCCESS;
}

int tnc_set_forces_on_wheel(const tnc_simulation_mode *p_simulation_mode,
                            const tnc_transformations *p_transformations, tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_transformations != NULL && p_result != NULL);
    TNC_VECTOR force_global;
    // The ring load is used as it stands, without the clamp on z, and must already be in the
    // global frame because it enters the same transform as the contact force.
    if (tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE) {
        force_global = p_result->rigid_ring_loads.force_on_wheel_rigid_ring;
    } else {
        tnc_set_forces_on_wheel_global_frame(p_transformations, &p_result->tyre_loads, &force_global);
    }
    return tnc_transform_global_to_wheel_carrier_frame(p_transformations, &force_global,
                                                       &p_result->tyre_loads.wheel_force);
}

int tnc_set_moments_on_wheel(const tnc_simulation_mode *p_simulation_mode, const tnc_step_data *p_step_data,
                             const tnc_transformations *p_transformations, tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_step_data != NULL && p_transformations != NULL && p_result != NULL);
    TNC_VECTOR moment_global;
    // With the rigid ring the lever arm plays no part here, yet the step data pointer must still
    // be non-null because it is checked before the mode is known.
    if (tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE) {
        moment_global = p_result->rigid_ring_loads.moment_on_wheel_rigid_ring;
    } else {
        tnc_set_moments_on_wheel_global_frame(p_step_data, p_transformations, &p_result->tyre_loads, &moment_global);
    }
    return tnc_transform_global_to_wheel_carrier_frame(p_transformations, &moment_global,
                                                       &p_result->tyre_loads.wheel_moment);
}

int tnc_apply_loads_on_wheel(const tnc_simulation_mode *p_simulation_mode, const tnc_step_data *p_step_data,
                             const tnc_transformations *p_transformations, tnc_result_structure *p_result)
{
    // The two calls do not depend on each other: the moment rebuilds its clamped global force from
    // the contact force instead of reading the wheel force written here.
    tnc_set_forces_on_wheel(p_simulation_mode, p_transformations, p_result);
    tnc_set_moments_on_wheel(p_simulation_mode, p_step_data, p_transformations, p_result);
    return TNC_SUCCESS;
}
