// Mode predicates and switch helpers: the one place that knows what each mode value means.

#include "generic/tnc_mode_predicates.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_numerics.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/magicformula/tnc_model_version.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// Answers questions about a decoded mode record, the tyre properties and the per-step records, so
// that callers do not compare enum values themselves. Comparisons pass through one helper that
// yields TNC_TRUE or TNC_FALSE, while flags held in a record are returned exactly as stored.
// Nothing is remembered between calls: each answer depends on the record passed in. The
// filter-force setters write the switch into the caller's mode record, and
// tnc_contact_patch_forces_are_filtered reads it back, so they have to run before that predicate
// is relied on.
int truth(bool condition)
{
    return condition ? TNC_TRUE : TNC_FALSE;
}

} // namespace

int tnc_dynamics_mode_is_steady_state(const tnc_simulation_mode *p_mode)
{
    // A record is a precondition here and in the functions below. Null has no mode to report, so
    // the requirement stands ahead of the first dereference.
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->dynamics_mode == TNC_DYNAMICS_MODE_STEADY_STATE);
}

int tnc_dynamics_mode_is_transient_linear(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->dynamics_mode == TNC_DYNAMICS_MODE_TRANSIENT_LINEAR);
}

int tnc_dynamics_mode_is_transient_nonlinear(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->dynamics_mode == TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR);
}

int tnc_dynamics_mode_is_rigid_ring(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->dynamics_mode == TNC_DYNAMICS_MODE_RIGID_RING);
}

int tnc_slip_mode_is_pure_slip(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->slip_mode == TNC_SLIP_MODE_PURE);
}

int tnc_slip_mode_is_combined_slip(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    // Exact match: slip mode 3 (combined with turn slip) gives TNC_FALSE here. Code that applies
    // to both modes needs tnc_slip_mode_is_combined_or_turn_slip.
    return truth(p_mode->slip_mode == TNC_SLIP_MODE_COMBINED);
}

int tnc_slip_mode_is_turn_slip(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->slip_mode == TNC_SLIP_MODE_COMBINED_TURN_SLIP);
}

int tnc_slip_mode_is_combined_or_turn_slip(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->slip_mode == TNC_SLIP_MODE_COMBINED ||
                 p_mode->slip_mode == TNC_SLIP_MODE_COMBINED_TURN_SLIP);
}

int tnc_slip_mode_is_estimated_combined_slip(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    // Returned without truth(), so the caller sees the stored number itself; testing it against
    // zero works for whatever nonzero value was stored.
    return p_mode->estimated_combined_slip;
}

int tnc_has_in_plane_components(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->components_mode == TNC_COMPONENTS_MODE_IN_PLANE ||
                 p_mode->components_mode == TNC_COMPONENTS_MODE_ALL);
}

int tnc_has_out_of_plane_components(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    // Not the opposite of tnc_has_in_plane_components: components mode 4 satisfies both, 2 only
    // the in-plane one, 3 only this one, and any other value neither.
    return truth(p_mode->components_mode == TNC_COMPONENTS_MODE_OUT_OF_PLANE ||
                 p_mode->components_mode == TNC_COMPONENTS_MODE_ALL);
}

int tnc_contact_mode_is_enveloping(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->contact_method == TNC_CONTACT_METHOD_ENVELOPING);
}

int tnc_road_type_is_opencrg(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->road_type == TNC_ROAD_TYPE_ROAD_FILES);
}

int tnc_road_type_is_external_pointer(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->road_type == TNC_ROAD_TYPE_STI || p_mode->road_type == TNC_ROAD_TYPE_EXTERNAL_CALLBACK);
}

int tnc_road_type_is_external_data(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return truth(p_mode->road_type == TNC_ROAD_TYPE_EXTERNAL_PATCH);
}

int tnc_road_type_is_external(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    // The range test relies on the road types 2 to 5 staying consecutive; a new enumerator placed
    // between them would count as external too. Road type 2 passes here although neither the
    // pointer nor the data predicate accepts it.
    return truth(p_mode->road_type >= TNC_ROAD_TYPE_ROAD_FILES && p_mode->road_type <= TNC_ROAD_TYPE_EXTERNAL_PATCH);
}

int tnc_has_limited_poles(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return p_mode->limited_poles;
}

int tnc_contact_patch_forces_are_filtered(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return p_mode->filter_forces;
}

int tnc_solver_is_used(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    // The filtered contact-patch dimensions of the enveloping contact are equations even in steady state.
    return truth(p_mode->dynamics_mode != TNC_DYNAMICS_MODE_STEADY_STATE ||
                 p_mode->contact_method == TNC_CONTACT_METHOD_ENVELOPING);
}

int tnc_internal_solver_is_used(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    // Complement of tnc_external_solver_is_used: a stored 0 gives TNC_TRUE here and 0 there, and
    // any nonzero flag reverses both.
    return truth(p_mode->external_solver == 0);
}

int tnc_external_solver_is_used(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return p_mode->external_solver;
}

int tnc_belt_transformation_is_quaternion_based(const tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    return p_mode->quaternion_belt;
}

int tnc_tyre_type_is_motorcycle(const tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_tyre_properties != NULL);
    return truth(p_tyre_properties->derived.tyre_type == TNC_TYRE_TYPE_MOTORCYCLE);
}

int tnc_estimated_combined_slip_parameters_are_triggered(const tnc_tyre_properties *p_tyre_properties)
{
    TNC_REQUIRE(p_tyre_properties != NULL);
    // One vanishing coefficient is enough, so the lateral group is not consulted when this one
    // matches. The magnitude is compared, so -2.0 counts as present while -0.000001 counts as
    // zero.
    if (std::fabs(p_tyre_properties->longitudinal.RCX1) <= TNC_EPS) {
        return TNC_TRUE;
    }
    return truth(std::fabs(p_tyre_properties->lateral.RCY1) <= TNC_EPS);
}

int tnc_in_low_speed_regime(const tnc_magic_formula_switches *p_switches)
{
    TNC_REQUIRE(p_switches != NULL);
    return p_switches->low_speed;
}

int tnc_tyre_has_contact(const tnc_tyre_loads *p_tyre_loads)
{
    TNC_REQUIRE(p_tyre_loads != NULL);
    // Strictly greater: a force of exactly 0 means no contact, and so does a negative one.
    return truth(p_tyre_loads->contact_force.z > 0.0);
}

int tnc_set_filter_forces_switch(const tnc_tyre_properties *p_tyre_properties,
                                 const tnc_tyre_properties_vertical *p_vertical, tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_tyre_properties != NULL);
    TNC_REQUIRE(p_vertical != NULL);
    TNC_REQUIRE(p_mode != NULL);
    // The version decides before any coefficient is looked at. p_vertical is required even for
    // older versions, where its contents go unused.
    if (tnc_check_pelmar_version_ge_62(tnc_get_model_version(&p_tyre_properties->model.fittype_enum)) == TNC_TRUE) {
        return tnc_set_filter_forces_switch_fittype_ge_62(p_vertical, p_mode);
    }
    // Written explicitly so that a 1 left from earlier use of the same record does not survive for
    // an older model version.
    p_mode->filter_forces = 0;
    return TNC_SUCCESS;
}

int tnc_set_filter_forces_switch_fittype_ge_62(const tnc_tyre_properties_vertical *p_vertical,
                                               tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_vertical != NULL);
    TNC_REQUIRE(p_mode != NULL);
    // Filtering needs positive interaction stiffnesses and at least one lateral term.
    const bool no_lateral_terms = std::fabs(p_vertical->Q_FCY2) <= TNC_EPS && std::fabs(p_vertical->Q_FYS1) <= TNC_EPS &&
                                  std::fabs(p_vertical->Q_FYS2) <= TNC_EPS && std::fabs(p_vertical->Q_FYS3) <= TNC_EPS;
    // The stiffnesses are compared with their sign, unlike the lateral terms. With Q_FCX = Q_FCY =
    // 0.2 and Q_FYS1 = -0.3 the switch becomes 1; changing Q_FCX to -0.2 makes it 0.
    if (no_lateral_terms || p_vertical->Q_FCX <= TNC_EPS || p_vertical->Q_FCY <= TNC_EPS) {
        p_mode->filter_forces = 0;
    } else {
        p_mode->filter_forces = 1;
    }
    return TNC_SUCCESS;
}

// Overrides the coefficient-based choice. It must follow tnc_set_filter_forces_switch, which
// writes the switch on every path and could turn it on again.
int tnc_force_filter_deactivated(tnc_simulation_mode *p_mode)
{
    TNC_REQUIRE(p_mode != NULL);
    p_mode->filter_forces = 0;
    return TNC_SUCCESS;
}

int tnc_set_ode_to_zero(int id, tnc_transient_ode *p_equation)
{
    TNC_REQUIRE(p_equation != NULL);
    p_equation->odeComponent = id;
    p_equation->timeConstant = 0.0;
    p_equation->gain = 0.0;
    p_equation->rightHandSide = 0.0;
    p_equation->derivative = 0.0;
    p_equation->rateModification = 0.0;
    p_equation->value = 0.0;
    // Marks the equation as set even though all its terms are zero, so a check of isSet does not
    // mistake it for one that was left out.
    p_equation->isSet = 1;
    return TNC_SUCCESS;
}

// Picks the entries by component index, so each belt equation has to sit at the position of its
// own component. isSet is not consulted, and the returned vector is a copy that later changes to
// the equations do not touch.
TNC_VECTOR tnc_get_belt_linear_displacement(const tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_transient_system != NULL);
    TNC_VECTOR displacement;
    displacement.x = p_transient_system->odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_X].value;
    displacement.y = p_transient_system->odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Y].value;
    displacement.z = p_transient_system->odes[TNC_COMPONENT_ODE_BELT_DISPLACEMENT_Z].value;
    return displacement;
}

int tnc_copy_component_x(const TNC_VECTOR *p_source, TNC_VALUE *p_target)
{
    TNC_REQUIRE(p_source != NULL);
    TNC_REQUIRE(p_target != NULL);
    *p_target = p_source->x;
    // The return value is only a status; the component itself travels through p_target.
    return TNC_SUCCESS;
}
