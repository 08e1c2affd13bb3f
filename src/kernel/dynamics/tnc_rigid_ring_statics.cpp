// Start of the rigid ring and its initial statics.
#include "kernel/dynamics/tnc_rigid_ring_statics.h"

#include <cmath>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "generic/tnc_vector.h"
#include "kernel/dynamics/tnc_belt_kinematics.h"
#include "kernel/dynamics/tnc_belt_loads.h"
#include "kernel/dynamics/tnc_evaluation.h"
#include "kernel/dynamics/tnc_filter_forces.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_output_data.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/solver/tnc_solver.h"
#include "kernel/solver/tnc_solver_last_good_state.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// The four damping ratios and the four dampings of the belt, as the statics find them.
struct belt_dampings {
    double ratio_long;
    double ratio_windup;
    double ratio_lat;
    double ratio_yaw;
    double damping_x;
    double damping_windup;
    double damping_y;
    double damping_yaw;
};

// tyre => its ratios and dampings
belt_dampings save_dampings(const tnc_tyre_properties &tp)
{
    const tnc_tyre_properties_longitudinal_structure &lon = tp.longitudinal_structure;
    const tnc_tyre_properties_lateral_structure &lat = tp.lateral_structure;
    return {lon.DAMP_LONG,          lon.DAMP_WINDUP,          lat.DAMP_LAT,          lat.DAMP_YAW,
            lon.belt_rim_damping_x, lon.belt_rim_damping_windup, lat.belt_rim_damping_y, lat.belt_rim_damping_yaw};
}

// saved values, tyre => ratios and dampings exactly as they were
void restore_dampings(const belt_dampings &saved, tnc_tyre_properties *p_tyre_properties)
{
    tnc_tyre_properties_longitudinal_structure &lon = p_tyre_properties->longitudinal_structure;
    tnc_tyre_properties_lateral_structure &lat = p_tyre_properties->lateral_structure;
    lon.DAMP_LONG = saved.ratio_long;
    lon.DAMP_WINDUP = saved.ratio_windup;
    lat.DAMP_LAT = saved.ratio_lat;
    lat.DAMP_YAW = saved.ratio_yaw;
    lon.belt_rim_damping_x = saved.damping_x;
    lon.belt_rim_damping_windup = saved.damping_windup;
    lat.belt_rim_damping_y = saved.damping_y;
    lat.belt_rim_damping_yaw = saved.damping_yaw;
}

// tyre, factor => the four ratios scaled and the dampings recomputed from them
void scale_dampings(double factor, tnc_tyre_properties *p_tyre_properties)
{
    p_tyre_properties->longitudinal_structure.DAMP_LONG *= factor;
    p_tyre_properties->longitudinal_structure.DAMP_WINDUP *= factor;
    p_tyre_properties->lateral_structure.DAMP_LAT *= factor;
    p_tyre_properties->lateral_structure.DAMP_YAW *= factor;
    tnc_set_belt_to_rim_dampings(p_tyre_properties);
}

// equations, tyre => largest unbalanced load on the belt (N): what the statics remove. Its
// accelerations are weighed by its mass and its angular ones by its inertias over the unloaded
// radius, so that all six compare with the loads on the tyre.
double belt_residual(const tnc_transient_system &system, const tnc_tyre_properties &tp)
{
    const tnc_tyre_properties_inertia &inertia = tp.inertia;
    const double lever = tp.model.UNLOADED_RADIUS;
    const struct {
        int id;
        double weight;
    } terms[] = {
        {TNC_COMPONENT_ODE_BELT_VELOCITY_X, inertia.BELT_MASS},
        {TNC_COMPONENT_ODE_BELT_VELOCITY_Y, inertia.BELT_MASS},
        {TNC_COMPONENT_ODE_BELT_VELOCITY_Z, inertia.BELT_MASS},
        {TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_X, inertia.BELT_IXX / lever},
        {TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Y, inertia.BELT_IYY / lever},
        {TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Z, inertia.BELT_IXX / lever},
    };
    double largest = 0.0;
    for (const auto &term : terms) {
        const double load = std::fabs(system.odes[term.id].derivative) * term.weight;
        // A non-number stays a non-number, so that the caller sees it.
        if (!(load <= largest)) {
            largest = load;
        }
    }
    return largest;
}

// equations => true when every active value is a finite number
bool states_are_finite(const tnc_transient_system &system)
{
    for (int id = system.firstOde; id < system.endOde; ++id) {
        if (!std::isfinite(system.odes[id].value)) {
            return false;
        }
    }
    return true;
}

// first and later residual, load scale (N) => true when the later one has grown beyond what settling allows
bool residual_grew(double first, double later, double load_scale)
{
    // Settling under heavy damping lowers the belt's imbalance, but while the spin follows the axle
    // moment the windup and the slips move with it, and a running tyre can start from a belt in
    // balance: its imbalance then rises to a fraction of the loads on the tyre before it falls. An
    // explicit step running away grows by a factor at every iteration and soon passes twice the
    // first imbalance plus those loads.
    return !(later <= 2.0 * first + load_scale);
}

// property name, value, failure flag => ERROR and flag raised unless the value is a positive finite number
void require_positive(const char *name, double value, int *p_status)
{
    if (!(std::isfinite(value) && value > 0.0)) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error: the rigid ring needs a positive finite %s (found %g).", name,
                 value);
        *p_status = TNC_FAILURE;
    }
}

// property name, value, failure flag => ERROR and flag raised unless the value is a finite number of at least 0
void require_not_negative(const char *name, double value, int *p_status)
{
    if (!(std::isfinite(value) && value >= 0.0)) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error: the rigid ring needs a finite, non-negative %s (found %g).", name,
                 value);
        *p_status = TNC_FAILURE;
    }
}

} // namespace

/* tyre => 0 when every mass, inertia, frequency and damping ratio of the rigid ring is usable,
 * else -1 with an ERROR naming each bad property */
int tnc_check_rigid_ring_properties(const tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_tyre_properties != NULL);
    const tnc_tyre_properties &tp = *p_tyre_properties;
    int status = TNC_SUCCESS;
    // The belt equations divide by the masses and inertias, the spin of the statics by IYY, and the
    // belt springs follow from the frequencies: none of them may vanish.
    require_positive("BELT_MASS", tp.inertia.BELT_MASS, &status);
    require_positive("BELT_IXX", tp.inertia.BELT_IXX, &status);
    require_positive("BELT_IYY", tp.inertia.BELT_IYY, &status);
    require_positive("IYY", tp.inertia.IYY, &status);
    require_positive("FREQ_LONG", tp.longitudinal_structure.FREQ_LONG, &status);
    require_positive("FREQ_WINDUP", tp.longitudinal_structure.FREQ_WINDUP, &status);
    require_positive("FREQ_LAT", tp.lateral_structure.FREQ_LAT, &status);
    require_positive("FREQ_YAW", tp.lateral_structure.FREQ_YAW, &status);
    // A negative damping ratio would feed energy into the belt.
    require_not_negative("DAMP_LONG", tp.longitudinal_structure.DAMP_LONG, &status);
    require_not_negative("DAMP_WINDUP", tp.longitudinal_structure.DAMP_WINDUP, &status);
    require_not_negative("DAMP_LAT", tp.lateral_structure.DAMP_LAT, &status);
    require_not_negative("DAMP_YAW", tp.lateral_structure.DAMP_YAW, &status);
    return status;
}

/* time constant, vector, component, equation => value = component, gain 0, T given; 0 */
int tnc_set_ode_acceleration_impl(double time_constant, const TNC_VECTOR *p_vector, int component,
                                  tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_vector != NULL && p_ode != NULL);
    const bool known = component == TNC_COMPONENT_X || component == TNC_COMPONENT_Y || component == TNC_COMPONENT_Z;
    p_ode->value = known ? tnc_vector_get_component_as_double(p_vector, component) : 0.0;
    p_ode->gain = 0.0;
    p_ode->timeConstant = time_constant;
    return TNC_SUCCESS;
}

/* tyre, wheel velocities, component, equation => belt velocity starts at the wheel's; 0 */
int tnc_set_ode_linear_acc(const tnc_tyre_properties *p_tyre_properties,
                           const tnc_wheel_velocities *p_wheel_velocities, int component, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_wheel_velocities != NULL);
    return tnc_set_ode_acceleration_impl(p_tyre_properties->inertia.BELT_MASS,
                                         &p_wheel_velocities->translation_velocity_global, component, p_ode);
}

/* tyre, wheel velocities, component, equation => belt angular velocity starts at the rim's, T = BELT_IXX; 0 */
int tnc_set_ode_angular_acceleration_inertia_xx(const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_wheel_velocities *p_wheel_velocities, int component,
                                                tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_wheel_velocities != NULL);
    return tnc_set_ode_acceleration_impl(p_tyre_properties->inertia.BELT_IXX,
                                         &p_wheel_velocities->rotation_velocity_rim, component, p_ode);
}

/* tyre, wheel velocities, equation => belt spin starts at the rim's, T = BELT_IYY; 0 */
int tnc_set_ode_angular_acceleration_inertia_yy(const tnc_tyre_properties *p_tyre_properties,
                                                const tnc_wheel_velocities *p_wheel_velocities,
                                                tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_wheel_velocities != NULL);
    return tnc_set_ode_acceleration_impl(p_tyre_properties->inertia.BELT_IYY,
                                         &p_wheel_velocities->rotation_velocity_rim, TNC_COMPONENT_Y, p_ode);
}

/* equation => gain 0, T 1, value unchanged; 0 */
int tnc_set_ode_belt_displacements(tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_ode != NULL);
    p_ode->gain = 0.0;
    p_ode->timeConstant = 1.0;
    return TNC_SUCCESS;
}

/* mode, wheel input, tyre, equations => belt start values, dampings, weight, filter forces; 0 */
int tnc_initialize_rigid_ring(tnc_simulation_mode *p_simulation_mode, const tnc_wheel_input *p_wheel_input,
                              tnc_tyre_properties *p_tyre_properties, tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_wheel_input != NULL && p_tyre_properties != NULL);
    TNC_REQUIRE(p_transient_system != NULL);
    tnc_transformations frames;
    tnc_wheel_velocities velocities;
    std::memset(&frames, 0, sizeof(frames));
    std::memset(&velocities, 0, sizeof(velocities));
    tnc_set_transformations(p_wheel_input, &velocities, &frames);
    tnc_set_translation_velocity_global_frame(&frames, &velocities);

    tnc_transient_ode *odes = p_transient_system->odes;
    static const int axes[3] = {TNC_COMPONENT_X, TNC_COMPONENT_Y, TNC_COMPONENT_Z};
    // The belt starts moving and spinning with the wheel, centred on the rim.
    for (int i = 0; i < 3; ++i) {
        tnc_set_ode_linear_acc(p_tyre_properties, &velocities, axes[i], &odes[TNC_COMPONENT_ODE_BELT_VELOCITY_X + i]);
    }
    tnc_set_ode_angular_acceleration_inertia_xx(p_tyre_properties, &velocities, TNC_COMPONENT_X,
                                                &odes[TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_X]);
    tnc_set_ode_angular_acceleration_inertia_yy(p_tyre_properties, &velocities,
                                                &odes[TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Y]);
    tnc_set_ode_angular_acceleration_inertia_xx(p_tyre_properties, &velocities, TNC_COMPONENT_Z,
                                                &odes[TNC_COMPONENT_ODE_BELT_ANGULAR_VELOCITY_Z]);
    for (int id = TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X; id <= TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z; ++id) {
        tnc_set_ode_belt_displacements(&odes[id]);
    }
    for (int id = TNC_COMPONENT_ODE_BELT_ROTATION_X; id >= TNC_COMPONENT_ODE_BELT_ROTATION_Z; --id) {
        tnc_set_ode_belt_displacements(&odes[id]);
    }
    if (tnc_belt_transformation_is_quaternion_based(p_simulation_mode) == TNC_TRUE) {
        tnc_set_ode_belt_displacements(&odes[TNC_COMPONENT_ODE_BELT_QUATERNION_3]);
        tnc_set_ode_belt_displacements(&odes[TNC_COMPONENT_ODE_BELT_WINDUP]);
        // With this belt the orientation states are global, so they start at the rim's orientation.
        tnc_initialize_quaternion_states(&frames, &odes[TNC_COMPONENT_ODE_BELT_ROTATION_X],
                                         &odes[TNC_COMPONENT_ODE_BELT_ROTATION_Y],
                                         &odes[TNC_COMPONENT_ODE_BELT_ROTATION_Z],
                                         &odes[TNC_COMPONENT_ODE_BELT_QUATERNION_3]);
    }
    return tnc_initialize_rigid_ring_constants(p_simulation_mode, p_tyre_properties);
}

/* mode, tyre, equations => what the start sets besides the belt's start values: time constants and
 * gains of the belt equations, weight, dampings, filter-force choice; 0 */
int tnc_initialize_rigid_ring_without_states(tnc_simulation_mode *p_simulation_mode,
                                             tnc_tyre_properties *p_tyre_properties,
                                             tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_transient_system != NULL);
    tnc_set_belt_equation_constants(p_simulation_mode, p_tyre_properties, p_transient_system);
    return tnc_initialize_rigid_ring_constants(p_simulation_mode, p_tyre_properties);
}

/* mode, tyre, equations => the time constants and gains of the belt equations, as the start sets them */
void tnc_set_belt_equation_constants(const tnc_simulation_mode *p_simulation_mode,
                                     const tnc_tyre_properties *p_tyre_properties,
                                     tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_transient_system != NULL);
    tnc_transient_ode *odes = p_transient_system->odes;
    const tnc_tyre_properties_inertia &inertia = p_tyre_properties->inertia;
    const double time_constants[] = {inertia.BELT_MASS, inertia.BELT_MASS, inertia.BELT_MASS,
                                     1.0,               1.0,               1.0,
                                     inertia.BELT_IXX,  inertia.BELT_IYY,  inertia.BELT_IXX};
    for (int i = 0; i < 9; ++i) {
        odes[TNC_COMPONENT_ODE_BELT_VELOCITY_X + i].timeConstant = time_constants[i];
        odes[TNC_COMPONENT_ODE_BELT_VELOCITY_X + i].gain = 0.0;
    }
    const int first = tnc_belt_transformation_is_quaternion_based(p_simulation_mode) == TNC_TRUE
                          ? TNC_COMPONENT_ODE_BELT_WINDUP
                          : TNC_COMPONENT_ODE_BELT_ROTATION_Z;
    for (int id = first; id <= TNC_COMPONENT_ODE_BELT_ROTATION_X; ++id) {
        tnc_set_ode_belt_displacements(&odes[id]);
    }
}

/* mode, tyre => the belt's weight, its dampings and the filter-force choice; 0 */
int tnc_initialize_rigid_ring_constants(tnc_simulation_mode *p_simulation_mode, tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_tyre_properties != NULL);
    tnc_set_gravitational_belt_force(p_tyre_properties);
    tnc_set_belt_to_rim_dampings(p_tyre_properties);
    tnc_init_filtered_forces(p_simulation_mode, &p_simulation_mode->force_equations);
    return TNC_SUCCESS;
}

/* kernel record, tyre number, iterations, wheel input, time, time step, damping factor => the
 * belt equations relaxed by damped explicit steps, each evaluating the tyre at the given time; 0,
 * or -1 when a step failed (the statics stop there) or the iteration diverged: then the tyre is as
 * it was before the call */
int tnc_rigid_ring_initial_statics(tnc_platform_data *p_platform_data, int tyre_id, int iterations,
                                   const tnc_wheel_input *p_wheel_input, double time, double time_step,
                                   double damping_factor)
{
    TNC_REQUIRE(p_platform_data != NULL && p_wheel_input != NULL);
    (void)tyre_id;
    tnc_platform_data &p = *p_platform_data;
    // The iterations evaluate the model once per step on the current states; their loads and
    // outputs stay here and do not replace those of the tyre's last step.
    tnc_wheel_input input = *p_wheel_input;
    tnc_result_structure result;
    tnc_output_data outputs;
    TNC_VECTOR force = {0.0, 0.0, 0.0};
    TNC_VECTOR moment = {0.0, 0.0, 0.0};
    // What the steps change besides the dampings (equations, thermal state, the contact's cache),
    // kept so that statics that fail give all of it back.
    tnc_initialize_result_structure(&result, time);
    result.transient_system = p.transient_system;
    std::memset(&outputs, 0, sizeof(outputs));
    tnc_solver_last_good_state before;
    tnc_solver_keep_last_good_state(&result, &outputs, &force, &moment, p.temperature, p.contact, &before);
    const belt_dampings saved = save_dampings(p.tyre_properties);
    scale_dampings(damping_factor, &p.tyre_properties);

    double spin_increment = 0.0;
    double first_residual = 0.0;
    double load_scale = 0.0;
    bool failed = false;
    bool diverged = false;
    for (int k = 0; k < iterations && !failed && !diverged; ++k) {
        input.spin_rate = p_wheel_input->spin_rate + spin_increment;
        // The tyre's own time: an earlier one would turn the thermal model's clock back and hand a
        // host road a time it has left behind.
        tnc_initialize_result_structure(&result, time);
        result.transient_system = p.transient_system;
        std::memset(&outputs, 0, sizeof(outputs));
        // A step that failed has no derivatives to move the belt by, and the next one would only
        // fail again on the same road: the statics stop at the first. The step has said why.
        if (tnc_update_without_internal_solver(&p.simulation_mode, &p.tyre_properties, &input,
                                               p.vertical_load_module, p.contact, p.temperature, &force, &moment,
                                               &result, &outputs) != TNC_SUCCESS) {
            failed = true;
            break;
        }
        tnc_transient_system &system = result.transient_system;
        const double residual = belt_residual(system, p.tyre_properties);
        if (k == 0) {
            first_residual = residual;
            // The loads on the tyre: its nominal load and what the road puts on it now, so that a
            // heavily loaded tyre and one in the air are both judged by their own.
            load_scale = p.tyre_properties.model.FNOMIN + tnc_vector_length(result.tyre_loads.contact_force);
        }
        for (int id = system.firstOde; id < system.endOde; ++id) {
            system.odes[id].value += time_step * system.odes[id].derivative;
        }
        p.transient_system = system;
        diverged = !states_are_finite(system) || residual_grew(first_residual, residual, load_scale);
        // The spin follows the axle moment through the tyre's polar inertia.
        spin_increment += time_step * moment.y / p.tyre_properties.inertia.IYY;
    }
    restore_dampings(saved, &p.tyre_properties);
    if (!failed && !diverged) {
        return TNC_SUCCESS;
    }
    result.transient_system = p.transient_system;
    tnc_solver_return_to_last_good_state(&before, &result, &outputs, &force, &moment, p.temperature, p.contact);
    p.transient_system = result.transient_system;
    if (diverged) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                 "Rigid ring initial statics diverged; the belt starts from its values before the statics "
                 "(tyre %d).",
                 p.tyre_id);
    }
    return TNC_FAILURE;
}
