// The rigid ring's hooks around the force model: relaxation lengths, contact-patch and
// slip-state equations, then the rim-belt loads and the belt equations.
#include "kernel/dynamics/tnc_rigid_ring_slip_equations.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_aligning_moment_correction.h"
#include "kernel/dynamics/tnc_belt_kinematics.h"
#include "kernel/dynamics/tnc_belt_loads.h"
#include "kernel/dynamics/tnc_contact_patch_equations.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_slip_states_nonlinear.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/dynamics/tnc_turn_slip_equations.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// Mode-bound constants as stored.
constexpr double k_linear_scale = 1200.0000000000002;
// The trailing digits are part of the constant. Rounding it to 200.0 would change the computed
// lengths in their last digits.
constexpr double k_vertical_scale = 200.00000000000017;
// In 1/s. mode_bound subtracts half of damping over mass from this rate, so a mode stops giving a
// bound once damping over mass reaches 5400 1/s.
constexpr double k_pole_rate = 2700.0;
// Pole-limit factors e of the contact-patch damping times (e / 0.001 = 1500 1/s for the longitudinal
// and lateral patch, 2500 1/s on half the length for yaw) and the scale of the radial one.
constexpr double k_pole_factor_lon_lat = 1.5;
constexpr double k_pole_factor_rot = 2.5;
constexpr double k_radial_scale = 2.5;

// mode, DAMP_RESIDUAL, pole-limit minimum (used with limited poles) => damping time, as the
// transient non-linear patch takes it: the minimum where it has a solution, else DAMP_RESIDUAL
double damping_time(const tnc_simulation_mode *p_simulation_mode, double damp_residual, double pole_minimum)
{
    // Without limited poles the minimum passed on is 0, so the computed pole limit has no
    // influence and DAMP_RESIDUAL is what remains to set the damping.
    const double minimum = tnc_has_limited_poles(p_simulation_mode) == TNC_TRUE ? pole_minimum : 0.0;
    return tnc_calculate_contact_patch_damping(damp_residual, minimum);
}

// time constant, gain, r, equation => T, gain, r and derivative (r - gain value) / T
void set_spring_equation(double time_constant, double gain, double rhs, tnc_transient_ode *p_ode)
{
    // The three coefficients must be stored before the last call, because the derivative is formed
    // from them and the current state. At rest the state equals r / gain: a force of 3000 on a
    // stiffness of 150000 settles at 0.02.
    p_ode->timeConstant = time_constant;
    p_ode->gain = gain;
    p_ode->rightHandSide = rhs;
    tnc_set_state_derivative(p_ode);
}

} // namespace

/* L, theta, xi => L max(1 - theta xi, 0.1) */
double tnc_calculate_limited_relaxation_length_theta_ksi(double length, double theta, double xi)
{
    // The floor stops the length from vanishing or turning negative when theta xi nears or passes
    // 1. With L = 0.1, a product of 0.4 gives 0.06, while a product of 1.2 gives a factor of -0.2,
    // raised to 0.1, and so 0.01. A NaN product fails the comparison and also ends at the floor.
    const double factor = 1.0 - theta * xi;
    return length * (factor > 0.1 ? factor : 0.1);
}

/* R0 => 0.05 R0 */
double tnc_calculate_limited_relaxation_length_unloaded_radius(double r0)
{
    // A bound that depends on neither speed nor load: a radius of 0.33 gives 0.0165. It keeps the
    // largest candidate above zero for any positive radius.
    return 0.05 * r0;
}

/* Vcx => 0.001 |Vcx| */
double tnc_calculate_limited_relaxation_length_velocity_lon(double vcx)
{
    // The distance travelled in 0.001 s: 40 m/s gives 0.04 m in either direction of travel. At
    // standstill it is 0 and another candidate decides.
    return 0.001 * std::fabs(vcx);
}

namespace {

// numerator, inertia or mass, damping, pole rate, scale => numerator / (scale m (rate - 0.5 d / m)),
// 0 for a bracket <= 0
double mode_bound(double numerator, double m, double d, double rate, double scale)
{
    // Half of damping over mass is the decay rate of a damped oscillator, so the bracket is the
    // margin left below the pole rate. With m = 7 and d = 300 it is 2700 - 21.43 = 2678.57.
    const double bracket = rate - 0.5 * d / m;
    // A damper so strong that the bracket vanishes or turns negative gives no bound from this
    // mode; 0 never raises the length (the other candidates are positive).
    if (!(bracket > 0.0)) {
        // A zero mass also ends here: with damping the bracket is minus infinity, without damping
        // it is NaN, and the negated comparison catches both.
        return 0.0;
    }
    // The bracket is positive here, so for a positive mass the sign of the bound is that of the
    // numerator. Weak damping or a heavy belt gives a smaller bound.
    return numerator / (scale * m * bracket);
}

} // namespace

/* a, b, c, d, e => a / ((e / 0.001) c (d / 0.001 - 0.5 b / c)); 0 when the bracket is not positive */
double tnc_calculate_limited_relaxation_length_impl(double a, double b, double c, double d, double e)
{
    // Note the changed argument order: b is the damping and c the mass. With d = 2.7 and e = 1.2
    // the divisions by 0.001 give the rate 2700 and the scale 1200 used by the linear and
    // rotational modes below.
    return mode_bound(a, c, b, d / 0.001, e / 0.001);
}

/* Rl, m, C, d => C (1 + Rl) / (1200 m (2700 - 0.5 d / m)) */
double tnc_calculate_limited_relaxation_length_linear_lon(double rl, double m, double c, double d)
{
    // Example: C = 200000, Rl = 0.3, m = 7 and d = 300 give 260000 / (1200 * 7 * 2678.57) =
    // 0.0116.
    return mode_bound(c * (1.0 + rl), m, d, k_pole_rate, k_linear_scale);
}

/* the same for the lateral mode */
double tnc_calculate_limited_relaxation_length_linear_lat(double rl, double m, double c, double d)
{
    // Kept apart from the longitudinal version because the caller feeds it the lateral slip
    // stiffness and lateral damping, and because the motorcycle set leaves this bound out.
    return mode_bound(c * (1.0 + rl), m, d, k_pole_rate, k_linear_scale);
}

/* Rl, I, C, d => C Rl (1 + Rl) / (1200 I (2700 - 0.5 d / I)) */
double tnc_calculate_limited_relaxation_length_rotational_lon(double rl, double inertia, double c, double d)
{
    // The additional factor Rl is the lever arm that turns the force at the patch into a moment
    // about the belt axis, which matches the inertia in the denominator. C = 200000, Rl = 0.3, I =
    // 0.5 and d = 100 give 78000 / (1200 * 0.5 * 2600) = 0.05.
    return mode_bound(c * rl * (1.0 + rl), inertia, d, k_pole_rate, k_linear_scale);
}

/* the same for the tilt mode */
double tnc_calculate_limited_relaxation_length_rotational_lat(double rl, double inertia, double c, double d)
{
    // The limit functions pass BELT_IXX, the lateral slip stiffness and the yaw damping here, so
    // tilt and yaw share one inertia and one damper.
    return mode_bound(c * rl * (1.0 + rl), inertia, d, k_pole_rate, k_linear_scale);
}

/* I, C, d => 2 C / (200 I (2700 - 0.5 d / I)) */
double tnc_calculate_limited_relaxation_length_rotational_vertical(double inertia, double c, double d)
{
    // The stiffness is already a moment stiffness, so no radius enters, and the scale is 200
    // instead of 1200. C = 2600, I = 0.5 and d = 100 give 5200 / (200 * 0.5 * 2600) = 0.02.
    return mode_bound(2.0 * c, inertia, d, k_pole_rate, k_vertical_scale);
}

/* Ls, theta, xi, R0, Vcx, Rl, m, Iby, Ibx, Cx, Cy, Cpsi, dx, dy, dtheta, dpsi => largest of the car candidates */
double tnc_calculate_limited_relaxation_length(double ls, double theta, double xi, double r0, double vcx, double rl,
                                               double m, double i_y, double i_x, double c_x, double c_y,
                                               double c_psi, double d_x, double d_y, double d_theta, double d_psi)
{
    // Each candidate is a lower bound on the relaxation length, so taking the largest satisfies
    // all of them at once. A mode that returns 0 drops out by itself.
    const double candidates[] = {
        tnc_calculate_limited_relaxation_length_theta_ksi(ls, theta, xi),
        tnc_calculate_limited_relaxation_length_unloaded_radius(r0),
        tnc_calculate_limited_relaxation_length_velocity_lon(vcx),
        tnc_calculate_limited_relaxation_length_linear_lon(rl, m, c_x, d_x),
        tnc_calculate_limited_relaxation_length_linear_lat(rl, m, c_y, d_y),
        tnc_calculate_limited_relaxation_length_rotational_lon(rl, i_y, c_x, d_theta),
        tnc_calculate_limited_relaxation_length_rotational_lat(rl, i_x, c_y, d_psi),
        tnc_calculate_limited_relaxation_length_rotational_vertical(i_x, c_psi, d_psi),
    };
    // The count is derived from the array, so a candidate can be added or removed above without
    // touching this line.
    return tnc_determine_largest_element_of_set(candidates, sizeof(candidates) / sizeof(candidates[0]));
}

/* the same arguments => largest of the motorcycle candidates (no lateral belt terms) */
double tnc_calculate_limited_relaxation_length_motorcycle(double ls, double theta, double xi, double r0, double vcx,
                                                          double rl, double m, double i_y, double i_x, double c_x,
                                                          double c_y, double c_psi, double d_x, double d_y,
                                                          double d_theta, double d_psi)
{
    (void)c_y;
    (void)d_y;
    // Six candidates instead of eight: the linear lateral and the tilt bound are missing. The
    // unused parameters stay in the signature so that both limit functions have the same type and
    // the caller can choose between them.
    const double candidates[] = {
        tnc_calculate_limited_relaxation_length_theta_ksi(ls, theta, xi),
        tnc_calculate_limited_relaxation_length_unloaded_radius(r0),
        tnc_calculate_limited_relaxation_length_velocity_lon(vcx),
        tnc_calculate_limited_relaxation_length_linear_lon(rl, m, c_x, d_x),
        tnc_calculate_limited_relaxation_length_rotational_lon(rl, i_y, c_x, d_theta),
        tnc_calculate_limited_relaxation_length_rotational_vertical(i_x, c_psi, d_psi),
    };
    return tnc_determine_largest_element_of_set(candidates, sizeof(candidates) / sizeof(candidates[0]));
}

/* tyre, step, patch dimensions, velocities, coefficients => limited length into the longitudinal,
 * lateral and rotational blocks; 0 */
int tnc_set_limit_contact_patch_length(const tnc_tyre_properties *p_tyre_properties, const tnc_step_data *p_step_data,
                                       const tnc_contact_patch_dimensions *p_dimensions,
                                       const tnc_contact_patch_velocities *p_velocities,
                                       tnc_transient_coefs *p_transient_coefs)
{
    // These checks come before the references below are bound, since binding them dereferences the
    // pointers.
    TNC_REQUIRE(p_tyre_properties != NULL && p_step_data != NULL && p_dimensions != NULL);
    TNC_REQUIRE(p_velocities != NULL && p_transient_coefs != NULL);
    const tnc_tyre_properties &tp = *p_tyre_properties;
    const tnc_transient_coefs &c = *p_transient_coefs;
    // Both limit functions take the same sixteen doubles, so the tyre type only picks the function
    // and the call below is written once.
    const bool motorcycle = tnc_tyre_type_is_motorcycle(p_tyre_properties) == TNC_TRUE;
    const auto limit = motorcycle ? tnc_calculate_limited_relaxation_length_motorcycle
                                  : tnc_calculate_limited_relaxation_length;
    // The arguments are all doubles passed by position, so a swapped pair would compile without a
    // message; compare with the parameter names when changing them. The slip stiffnesses come from
    // the blocks that tnc_magic_formula_pre_rigid_ring has filled, so that hook must run first in
    // the step.
    const double sigma =
        limit(p_dimensions->stability_length, c.theta, c.ksi, tp.model.UNLOADED_RADIUS,
              tnc_get_translation_velocity_x(p_velocities), p_step_data->loaded_radius, tp.inertia.BELT_MASS,
              tp.inertia.BELT_IYY, tp.inertia.BELT_IXX, c.longitudinal.slip_stiffness, c.lateral.slip_stiffness,
              c.rotational.slip_stiffness, tp.longitudinal_structure.belt_rim_damping_x,
              tp.lateral_structure.belt_rim_damping_y, tp.longitudinal_structure.belt_rim_damping_windup,
              tp.lateral_structure.belt_rim_damping_yaw);
    // One length serves the longitudinal, lateral and rotational blocks. All coefficients were
    // read before this write, although c refers to the same record.
    return tnc_set_relaxation_length_longitudinal_lateral(sigma, p_transient_coefs);
}

/* mode, tyre, step, patch dimensions, velocities, coefficients => relaxation lengths of the three
 * blocks and of the trail; 0 */
int tnc_determine_transient_coefs_transient_rigid_ring(const tnc_simulation_mode *p_simulation_mode,
                                                       const tnc_tyre_properties *p_tyre_properties,
                                                       const tnc_step_data *p_step_data,
                                                       const tnc_contact_patch_dimensions *p_dimensions,
                                                       const tnc_contact_patch_velocities *p_velocities,
                                                       tnc_transient_coefs *p_transient_coefs)
{
    // Replaces the lengths of the three blocks before the trail length is set. The patch time
    // constants and slip-state equations read these lengths later, so this must precede both.
    tnc_set_limit_contact_patch_length(p_tyre_properties, p_step_data, p_dimensions, p_velocities, p_transient_coefs);
    return tnc_set_relaxation_length_pneumatic_trail(p_simulation_mode, p_tyre_properties, p_dimensions, p_velocities,
                                                     p_transient_coefs);
}

/* mode, velocities, tyre, block, equation => T of equation 15; 0 */
int tnc_set_rigid_ring_ode_contact_patch_time_constant_lon(const tnc_simulation_mode *p_simulation_mode,
                                                           const tnc_contact_patch_velocities *p_velocities,
                                                           const tnc_tyre_properties *p_tyre_properties,
                                                           const tnc_transient_component_coefs *p_block,
                                                           tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_velocities != NULL && p_tyre_properties != NULL && p_block != NULL && p_ode != NULL);
    // The pole limit depends on the relaxation length just limited in this step, on both
    // stiffnesses of the block and on the forward speed.
    const double pole = tnc_calculate_damp_min_contact_patch_hor(
        p_block->relaxation_length, p_block->slip_stiffness, p_block->residual_stiffness,
        tnc_get_translation_velocity_x(p_velocities), k_pole_factor_lon_lat);
    // The damping time f becomes T = f k_r. As the gain of this equation is k_r too, the state
    // decays at k_r / T = 1 / f: a damping time of 0.001 s gives 1000 1/s whatever the stiffness.
    p_ode->timeConstant =
        damping_time(p_simulation_mode, p_tyre_properties->structural_damping.DAMP_RESIDUAL, pole) *
        p_block->residual_stiffness;
    return TNC_SUCCESS;
}

/* mode, velocities, tyre, block, equation => T of equation 16; 0 */
int tnc_set_rigid_ring_ode_contact_patch_time_constant_lat(const tnc_simulation_mode *p_simulation_mode,
                                                           const tnc_contact_patch_velocities *p_velocities,
                                                           const tnc_tyre_properties *p_tyre_properties,
                                                           const tnc_transient_component_coefs *p_block,
                                                           tnc_transient_ode *p_ode)
{
    // Nothing in the longitudinal version is tied to its direction: it works on the block and
    // equation it is given, so the lateral patch gets the same pole factor and is also limited by
    // the forward speed, not the lateral one.
    return tnc_set_rigid_ring_ode_contact_patch_time_constant_lon(p_simulation_mode, p_velocities, p_tyre_properties,
                                                                  p_block, p_ode);
}

/* mode, velocities, tyre, block, equation => T of equation 18; 0 */
int tnc_set_rigid_ring_ode_contact_patch_time_constant_rot(const tnc_simulation_mode *p_simulation_mode,
                                                           const tnc_contact_patch_velocities *p_velocities,
                                                           const tnc_tyre_properties *p_tyre_properties,
                                                           const tnc_transient_component_coefs *p_block,
                                                           tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_velocities != NULL && p_tyre_properties != NULL && p_block != NULL && p_ode != NULL);
    // The yaw limit works on the planar speed, lateral sliding included.
    const double pole = tnc_calculate_damp_min_contact_patch_rot(
        p_block->relaxation_length, p_block->slip_stiffness, p_block->residual_stiffness,
        tnc_get_velocity_magnitude(p_velocities), k_pole_factor_rot);
    // Same scaling as for the longitudinal patch, now with the rotational residual stiffness, so
    // the yaw state too decays at one over its damping time.
    p_ode->timeConstant =
        damping_time(p_simulation_mode, p_tyre_properties->structural_damping.DAMP_RESIDUAL, pole) *
        p_block->residual_stiffness;
    return TNC_SUCCESS;
}

/* block, equation => T = f_r k_r; 0 */
int tnc_set_ode_rigid_ring_time_constant_mc(const tnc_transient_component_coefs *p_block, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_block != NULL && p_ode != NULL);
    // The factor is read, not computed: tnc_set_ode_contact_patch_time_constant_radial_rigid_ring
    // must have stored patch_damping in this block earlier in the same step, otherwise an old
    // value is used.
    p_ode->timeConstant = p_block->patch_damping * p_block->residual_stiffness;
    return TNC_SUCCESS;
}

/* block, equation => gain = k_r; 0 */
int tnc_set_rigid_ring_ode_contact_patch_gain(const tnc_transient_component_coefs *p_block, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_block != NULL && p_ode != NULL);
    // With a gain of k_r the state is a deflection, settling at the load divided by the stiffness.
    p_ode->gain = p_block->residual_stiffness;
    return TNC_SUCCESS;
}

/* gamma, C, k_r,z, k_r,y => C/k_r,y cos^2 gamma + C/k_r,z sin^2 gamma */
double tnc_calculate_carcass_stiffness_radial_rigid_ring(double gamma, double c, double k_z, double k_y)
{
    // Blends two stiffness ratios by the inclination, with weights that add up to 1. Upright, only
    // C / k_r,y counts. For C = 100000, k_r,y = 200000, k_r,z = 400000 and 0.5 rad it is 0.5 *
    // 0.770 + 0.25 * 0.230 = 0.443. Mind the order of the parameters: k_z comes before k_y.
    const double cg = std::cos(gamma);
    const double sg = std::sin(gamma);
    return c / k_y * (cg * cg) + c / k_z * (sg * sg);
}

/* sigma, gamma, K, Vcx, Rl, s => (|cos gamma| + K + |sin gamma|) 0.4 / (1000 s sigma - (|Vcx| + Rl + 1)) */
double tnc_calculate_damp_min_contact_patch_radial_mc_rigid_ring(double sigma, double gamma, double k, double vcx,
                                                                 double rl, double s)
{
    // Example: sigma = 0.05, gamma = 0, K = 0.5, Vcx = 20, Rl = 0.3 and s = 2.5 give 1.5 * 0.4 /
    // (125 - 21.3) = 0.0058. The denominator shrinks with speed and grows with sigma, so a faster
    // wheel or shorter length needs more damping; it is positive only while 1000 s sigma exceeds
    // |Vcx| + Rl + 1.
    return (std::fabs(std::cos(gamma)) + k + std::fabs(std::sin(gamma))) * 0.4 /
           (1000.0 * s * sigma - (std::fabs(vcx) + rl + 1.0));
}

/* mode, velocities, tyre, step, lateral block, vertical block => radial damping factor f_r; 0 */
int tnc_set_ode_contact_patch_time_constant_radial_rigid_ring(const tnc_simulation_mode *p_simulation_mode,
                                                              const tnc_contact_patch_velocities *p_velocities,
                                                              const tnc_tyre_properties *p_tyre_properties,
                                                              const tnc_step_data *p_step_data,
                                                              tnc_transient_component_coefs *p_lateral,
                                                              tnc_transient_component_coefs *p_vertical)
{
    TNC_REQUIRE(p_velocities != NULL && p_tyre_properties != NULL && p_step_data != NULL);
    TNC_REQUIRE(p_lateral != NULL && p_vertical != NULL);
    const double gamma = p_step_data->inclination_angle_raw;
    // The slip stiffness is the lateral one in both ratios; only the residual stiffness differs,
    // vertical for the radial part and lateral for the other. The vertical one is passed first.
    const double k = tnc_calculate_carcass_stiffness_radial_rigid_ring(
        gamma, p_lateral->slip_stiffness, p_vertical->residual_stiffness, p_lateral->residual_stiffness);
    // The lateral block supplies the length, since the radial block gets none from
    // tnc_set_limit_contact_patch_length.
    const double pole = tnc_calculate_damp_min_contact_patch_radial_mc_rigid_ring(
        p_lateral->relaxation_length, gamma, k, tnc_get_translation_velocity_x(p_velocities),
        p_step_data->loaded_radius, k_radial_scale);
    // Stored as a bare damping time, without the stiffness:
    // tnc_set_ode_rigid_ring_time_constant_mc multiplies it by the residual stiffness of whichever
    // block it is given.
    p_vertical->patch_damping =
        damping_time(p_simulation_mode, p_tyre_properties->structural_damping.DAMP_RESIDUAL, pole);
    // Lateral and radial patch share one damping time, so both deflections decay at the same rate
    // even though their stiffnesses differ.
    p_lateral->patch_damping = p_vertical->patch_damping;
    return TNC_SUCCESS;
}

/* mode, velocities, tyre, tyre loads, coefficients, system => equations 15, 16, 18 (car); 0 */
int tnc_update_rigid_ring_odes_contact_patch(const tnc_simulation_mode *p_simulation_mode,
                                             const tnc_contact_patch_velocities *p_velocities,
                                             const tnc_tyre_properties *p_tyre_properties,
                                             const tnc_tyre_loads *p_forces, tnc_transient_coefs *p_transient_coefs,
                                             tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_forces != NULL && p_transient_coefs != NULL && p_transient_system != NULL);
    // The equations are addressed by fixed slots of the system, so what is written here is what
    // the slip-state and belt steps find later in the same call.
    tnc_transient_ode *odes = p_transient_system->odes;
    tnc_transient_ode *p_x = &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_X];
    tnc_transient_ode *p_y = &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Y];
    tnc_transient_ode *p_psi = &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_YAW];
    const tnc_transient_coefs &c = *p_transient_coefs;
    // The patch sits on the belt through the residual stiffness; no no-contact rule: without
    // contact the loads are zero and the springs relax.
    tnc_set_rigid_ring_ode_contact_patch_time_constant_lon(p_simulation_mode, p_velocities, p_tyre_properties,
                                                           &c.longitudinal, p_x);
    // T was stored by the call above and is passed back in unchanged; set_spring_equation then
    // adds gain and load and forms the derivative, which the longitudinal slip equation subtracts.
    set_spring_equation(p_x->timeConstant, c.longitudinal.residual_stiffness, p_forces->contact_force.x, p_x);
    tnc_set_rigid_ring_ode_contact_patch_time_constant_lat(p_simulation_mode, p_velocities, p_tyre_properties,
                                                           &c.lateral, p_y);
    // The derivative formed here is the lateral deflection rate that enters the right-hand side of
    // the lateral slip state.
    set_spring_equation(p_y->timeConstant, c.lateral.residual_stiffness, p_forces->contact_force.y, p_y);
    tnc_set_rigid_ring_ode_contact_patch_time_constant_rot(p_simulation_mode, p_velocities, p_tyre_properties,
                                                           &c.rotational, p_psi);
    // The moment is the aligning moment after its correction, because
    // tnc_magic_formula_post_rigid_ring corrects it before it updates the patch.
    set_spring_equation(p_psi->timeConstant, c.rotational.residual_stiffness, p_forces->contact_moment.z, p_psi);
    return TNC_SUCCESS;
}

/* mode, velocities, tyre, step, coefficients, tyre loads, system => equations 15, 18, 16, 17 (motorcycle); 0 */
int tnc_update_rigid_ring_odes_contact_patch_motorcycle(const tnc_simulation_mode *p_simulation_mode,
                                                        const tnc_contact_patch_velocities *p_velocities,
                                                        const tnc_tyre_properties *p_tyre_properties,
                                                        const tnc_step_data *p_step_data,
                                                        tnc_transient_coefs *p_transient_coefs,
                                                        tnc_tyre_loads *p_forces,
                                                        tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_step_data != NULL && p_forces != NULL && p_transient_coefs != NULL && p_transient_system != NULL);
    tnc_transient_ode *odes = p_transient_system->odes;
    // Not const here, unlike in the car version: the radial step below writes the damping into the
    // lateral and radial blocks.
    tnc_transient_coefs &c = *p_transient_coefs;
    tnc_transient_ode *p_x = &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_X];
    tnc_transient_ode *p_psi = &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_YAW];
    tnc_transient_ode *p_y = &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Y];
    tnc_transient_ode *p_z = &odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Z];
    tnc_set_rigid_ring_ode_contact_patch_time_constant_lon(p_simulation_mode, p_velocities, p_tyre_properties,
                                                           &c.longitudinal, p_x);
    // Longitudinal and yaw deflection do not depend on the inclination, so these two equations are
    // built exactly as for a car.
    set_spring_equation(p_x->timeConstant, c.longitudinal.residual_stiffness, p_forces->contact_force.x, p_x);
    tnc_set_rigid_ring_ode_contact_patch_time_constant_rot(p_simulation_mode, p_velocities, p_tyre_properties,
                                                           &c.rotational, p_psi);
    set_spring_equation(p_psi->timeConstant, c.rotational.residual_stiffness, p_forces->contact_moment.z, p_psi);

    // The patch deflects in the plane of the cambered wheel: lateral and radial there.
    const double gamma = p_step_data->inclination_angle_raw;
    // The two right-hand sides split the contact loads by the inclination angle. They can be set
    // first because nothing before tnc_set_state_derivative reads them.
    tnc_set_ode_contact_patch_rhs_mc_y(p_forces, gamma, p_y);
    tnc_set_ode_contact_patch_rhs_mc_z(p_forces, gamma, p_z);
    // Has to come before both time-constant calls below, as it stores the damping they read from
    // the lateral and radial blocks.
    tnc_set_ode_contact_patch_time_constant_radial_rigid_ring(p_simulation_mode, p_velocities, p_tyre_properties,
                                                              p_step_data, &c.lateral, &c.radial);
    tnc_set_ode_rigid_ring_time_constant_mc(&c.lateral, p_y);
    tnc_set_rigid_ring_ode_contact_patch_gain(&c.lateral, p_y);
    // Last step for the lateral equation: right-hand side, time constant and gain must all be in
    // place when the derivative is formed.
    tnc_set_state_derivative(p_y);
    tnc_set_ode_rigid_ring_time_constant_mc(&c.radial, p_z);
    tnc_set_rigid_ring_ode_contact_patch_gain(&c.radial, p_z);
    // The radial deflection rate is needed afterwards by the lateral slip equation, where it
    // enters with the sine of the camber angle.
    tnc_set_state_derivative(p_z);
    return TNC_SUCCESS;
}

/* result, switches, equation => low-speed correction with factor 1 - f c^2; 0 */
int tnc_correct_state_derivative_rigid_ring(const tnc_result_structure *p_result,
                                            const tnc_magic_formula_switches *p_switches, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_switches != NULL && p_ode != NULL);
    // Outside the low-speed regime the derivative stays exactly as computed. Inside it, the factor
    // is set on the equation first and applied by the second call, so the two cannot be exchanged.
    if (tnc_in_low_speed_regime(p_switches) != TNC_FALSE) {
        tnc_set_rate_modification(TNC_DYNAMICS_MODE_RIGID_RING, p_result, p_switches, p_ode);
        tnc_modify_state_derivative(p_ode);
    }
    return TNC_SUCCESS;
}

/* velocities, tyre, result, switches, equation 22 => derivative with contact; 0 */
int tnc_set_ode_derivative_with_contact_rigid_ring(const tnc_contact_patch_velocities *p_velocities,
                                                   const tnc_tyre_properties *p_tyre_properties,
                                                   const tnc_result_structure *p_result,
                                                   const tnc_magic_formula_switches *p_switches,
                                                   tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_velocities != NULL && p_tyre_properties != NULL && p_result != NULL);
    // The order matters: the plain derivative is formed first, then scaled at low speed, and the
    // static deflection correction comes last so that the low-speed factor does not scale it.
    tnc_set_state_derivative(p_ode);
    tnc_correct_state_derivative_rigid_ring(p_result, p_switches, p_ode);
    // The aligning moment winds the belt about its yaw axis, which shifts the lateral slip.
    return tnc_apply_static_deflection_derivative_correction(tnc_get_translation_velocity_x(p_velocities),
                                                             &p_result->tyre_loads,
                                                             p_tyre_properties->lateral_structure.belt_rim_stiffness_yaw,
                                                             p_ode);
}

/* result, switches, velocities, tyre, equation 22 => derivative with the no-contact rule; 0 */
int tnc_set_ode_derivative_rigid_ring(const tnc_result_structure *p_result,
                                      const tnc_magic_formula_switches *p_switches,
                                      const tnc_contact_patch_velocities *p_velocities,
                                      const tnc_tyre_properties *p_tyre_properties, tnc_transient_ode *p_ode)
{
    TNC_REQUIRE(p_result != NULL);
    // Without contact neither the low-speed nor the deflection correction is applied; the equation
    // gets the separate no-contact derivative. Only the lateral slip state passes through here, as
    // it alone carries the yaw wind-up correction.
    if (tnc_tyre_has_contact(&p_result->tyre_loads) == TNC_TRUE) {
        return tnc_set_ode_derivative_with_contact_rigid_ring(p_velocities, p_tyre_properties, p_result, p_switches,
                                                              p_ode);
    }
    return tnc_set_state_derivative_no_contact2(p_ode);
}

/* velocities, tyre, result, switches, coefficients, camber, system => equations 21, 22, 23; 0 */
int tnc_update_rigid_ring_odes_slip_state(const tnc_contact_patch_velocities *p_velocities,
                                          const tnc_tyre_properties *p_tyre_properties,
                                          const tnc_result_structure *p_result,
                                          const tnc_magic_formula_switches *p_switches,
                                          const tnc_transient_coefs *p_transient_coefs, const double *p_camber,
                                          tnc_transient_system *p_transient_system)
{
    TNC_REQUIRE(p_velocities != NULL && p_transient_coefs != NULL && p_camber != NULL && p_transient_system != NULL);
    tnc_transient_ode *odes = p_transient_system->odes;
    // The signed forward speed; the trail equation below takes its magnitude, so reversing does
    // not flip the sign of its input.
    const double vcx = tnc_get_translation_velocity_x(p_velocities);
    const double gamma = *p_camber;

    // The slips relax towards the slip velocities of the belt less the patch's own deflection rates.
    tnc_transient_ode *p_lon = &odes[TNC_COMPONENT_ODE_SLIP_STATE_LON];
    // Time constant, gain and right-hand side are filled in before the derivative call, and the
    // same sequence repeats for the three slip states.
    tnc_set_ode_time_constant(p_transient_coefs->longitudinal.relaxation_length, p_lon);
    tnc_set_ode_transient_gain(p_velocities, p_lon);
    // Uses the patch derivative of this very step, so the patch equations must be updated first. A
    // slip velocity of -0.5 and a patch rate of 0.1 give 0.5 - 0.1 = 0.4.
    p_lon->rightHandSide = -p_velocities->slip_velocity.x - odes[TNC_COMPONENT_ODE_CONTACT_PATCH_X].derivative;
    tnc_set_ode_derivative2(p_result, p_switches, p_lon);

    tnc_transient_ode *p_lat = &odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT];
    tnc_set_ode_time_constant(p_transient_coefs->lateral.relaxation_length, p_lat);
    tnc_set_ode_transient_gain(p_velocities, p_lat);
    // The deflection rates are in the plane of the cambered wheel and are turned back here to the
    // direction of the slip velocity. At zero camber this is the slip velocity plus the lateral
    // rate, and the radial rate drops out.
    p_lat->rightHandSide = std::cos(gamma) * odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Y].derivative +
                           p_velocities->slip_velocity.y -
                           std::sin(gamma) * odes[TNC_COMPONENT_ODE_CONTACT_PATCH_Z].derivative;
    // Unlike the other two slip states, this one needs velocities and tyre data for the yaw
    // deflection correction.
    tnc_set_ode_derivative_rigid_ring(p_result, p_switches, p_velocities, p_tyre_properties, p_lat);

    tnc_transient_ode *p_trail = &odes[TNC_COMPONENT_ODE_SLIP_STATE_TRAIL];
    tnc_set_ode_time_constant(p_transient_coefs->trail.relaxation_length, p_trail);
    tnc_set_ode_transient_gain(p_velocities, p_trail);
    // The trail state follows the value of the lateral slip state, not its derivative, with its
    // own relaxation length. At zero forward speed its input is 0.
    p_trail->rightHandSide = std::fabs(vcx) * odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT].value;
    tnc_set_ode_derivative2(p_result, p_switches, p_trail);
    return TNC_SUCCESS;
}

/* thermal model, mode, tyre, switches, step, result, slips, coefficients => transient coefficients
 * and the slips from the slip states; 0 */
int tnc_magic_formula_pre_rigid_ring(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_simulation_mode,
                                     const tnc_tyre_properties *p_tyre_properties,
                                     const tnc_magic_formula_switches *p_switches, tnc_step_data *p_step_data,
                                     tnc_result_structure *p_result, tnc_mf_input *p_mf_input,
                                     tnc_transient_coefs *p_transient_coefs)
{
    TNC_REQUIRE(p_step_data != NULL && p_result != NULL && p_transient_coefs != NULL);
    // These pointers refer to parts of the step and result records, so the calls below work on the
    // current step's loads, patch size and scaling without copies.
    const tnc_vertical_load_results *p_loads = &p_step_data->vertical_load_results;
    const tnc_contact_patch_dimensions *p_dimensions = &p_result->contact_patch_dimensions;
    const tnc_scaling_parameters *p_scaling = &p_step_data->scaling_parameters;
    // Fills the longitudinal block. The slip stiffnesses of the three blocks are read again after
    // the force model, when the relaxation length is limited, so the same coefficient record must
    // be handed to both hooks.
    tnc_determine_transient_coefs_lon(p_temperature, p_simulation_mode, p_tyre_properties, p_loads, p_switches,
                                      p_dimensions, p_scaling, &p_transient_coefs->longitudinal);
    tnc_determine_transient_coefs_lat(p_temperature, p_simulation_mode, p_tyre_properties, p_loads, p_switches,
                                      p_dimensions, p_scaling, p_step_data, &p_transient_coefs->lateral);
    // The rotational block also takes the result, which the other two do not.
    tnc_determine_transient_coefs_rot(p_temperature, p_simulation_mode, p_tyre_properties, p_loads, p_result,
                                      p_switches, p_dimensions, p_scaling, &p_transient_coefs->rotational);
    // Must follow the three coefficient calls, as it receives the filled record. The force model
    // thus works on slips taken from the states of the equation system, which lag behind the
    // kinematic slip velocities.
    return tnc_determine_slip_states_transient_non_linear(p_simulation_mode, &p_step_data->contact_patch_velocities,
                                                          &p_result->transient_system, p_transient_coefs, p_mf_input);
}

/* mode, tyre, switches, force-model coefficients, step, coefficients, result => corrected aligning
 * moment, the patch, slip-state, turn-slip and belt equations and the rim-belt loads; 0 or -1 */
int tnc_magic_formula_post_rigid_ring(const tnc_simulation_mode *p_simulation_mode,
                                      const tnc_tyre_properties *p_tyre_properties,
                                      const tnc_magic_formula_switches *p_switches,
                                      const tnc_result_mf_coefs *p_mf_coefs, tnc_step_data *p_step_data,
                                      tnc_transient_coefs *p_transient_coefs, tnc_result_structure *p_result)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_step_data != NULL && p_result != NULL);
    // All equations updated below belong to this system inside the result, so each step sees the
    // values and derivatives written by the one before it.
    tnc_transient_system *p_system = &p_result->transient_system;
    const tnc_contact_patch_velocities *p_velocities = &p_step_data->contact_patch_velocities;

    // Comes first because the corrected moment drives the patch yaw equation and the static
    // deflection correction of the lateral slip; with the order reversed both would work on the
    // uncorrected moment.
    tnc_set_corrected_Mz_non_linear(p_simulation_mode, p_system, &p_result->contact_patch_dimensions, p_mf_coefs,
                                    p_switches, p_tyre_properties, &p_tyre_properties->aligning, p_transient_coefs,
                                    p_result);
    // Sets the limited lengths before the patch equations use them in their damping times and the
    // slip states use them in their time constants.
    tnc_determine_transient_coefs_transient_rigid_ring(p_simulation_mode, p_tyre_properties, p_step_data,
                                                       &p_result->contact_patch_dimensions, p_velocities,
                                                       p_transient_coefs);
    // A motorcycle tyre gets a fourth patch equation, the radial one, since its patch deflects in
    // the plane of the leaning wheel.
    if (tnc_tyre_type_is_motorcycle(p_tyre_properties) == TNC_TRUE) {
        tnc_update_rigid_ring_odes_contact_patch_motorcycle(p_simulation_mode, p_velocities, p_tyre_properties,
                                                            p_step_data, p_transient_coefs, &p_result->tyre_loads,
                                                            p_system);
    } else {
        tnc_update_rigid_ring_odes_contact_patch(p_simulation_mode, p_velocities, p_tyre_properties,
                                                 &p_result->tyre_loads, p_transient_coefs, p_system);
    }
    // Obtained through the tyre and the step data, and separate from the raw inclination angle
    // that the motorcycle patch equations use. The slip-state update takes it by address.
    const double camber = tnc_get_camber_angle(p_tyre_properties, p_step_data);
    // Has to follow the patch update, because the lateral and longitudinal slip equations use the
    // patch deflection rates just computed.
    tnc_update_rigid_ring_odes_slip_state(p_velocities, p_tyre_properties, p_result, p_switches, p_transient_coefs,
                                          &camber, p_system);
    // The turn-slip equations are touched only in this slip mode; in the others their slots are
    // not updated here.
    if (tnc_slip_mode_is_turn_slip(p_simulation_mode) == TNC_TRUE) {
        tnc_update_non_linear_odes_turnslip(p_tyre_properties, p_velocities, &p_step_data->wheel_velocities,
                                            p_step_data, &p_step_data->vertical_load_results, p_result, p_switches,
                                            p_transient_coefs, p_system);
    }
    // The rotation of the belt about the wheel axis sits in a different equation depending on how
    // the belt's orientation is described: a separate wind-up equation with quaternions, otherwise
    // the y rotation itself.
    const int windup = tnc_belt_transformation_is_quaternion_based(p_simulation_mode) == TNC_TRUE
                           ? TNC_COMPONENT_ODE_BELT_WINDUP
                           : TNC_COMPONENT_ODE_BELT_ROTATION_Y;
    // The wheel-plane frames must be current before the loads are applied and the belt equations
    // updated. The status is kept rather than returned at once, so a failure still lets the two
    // remaining steps run.
    const int status = tnc_set_wheel_plane_transformations(&p_system->odes[windup], &p_step_data->transformations);
    // Runs before the belt update, which takes the rigid-ring loads from the same result record.
    tnc_apply_loads_on_wheel_rigid_ring(p_system, p_transient_coefs, p_tyre_properties, p_step_data, p_result);
    // Last of all, since the belt equations combine the frames, the rim-belt loads and the belt
    // velocities of this step.
    tnc_update_odes_belt(p_simulation_mode, p_tyre_properties, &p_step_data->wheel_velocities,
                         &p_step_data->transformations, &p_result->rigid_ring_loads, &p_step_data->belt_velocities,
                         p_system);
    // Only the status of the wheel-plane transformation reaches the caller; the other steps do not
    // influence the return value.
    return status;
}
