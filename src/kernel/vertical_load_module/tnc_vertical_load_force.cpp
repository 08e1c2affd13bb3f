// Vertical force: load-deflection law with its correction factor, bottoming, damping, bounds and
// the normalised load increments handed to the force model.
#include "kernel/vertical_load_module/tnc_vertical_load_force.h"

#include <algorithm>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/magicformula/tnc_model_version.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

constexpr double kFcorrFloor = 0.5;
constexpr double kCurvatureExponent = -1.0 / 3.0;
constexpr double kDampingHalfWidth = 0.025;
constexpr double kRigidRingLinearFloor = 0.001;

// tyre properties => model version set by the tyre-data check
int model_version(const tnc_tyre_properties *tp)
{
    return tnc_get_model_version(&tp->model.fittype_enum);
}

// equation (may be absent) => its value, 0 without one
double ode_value(const tnc_transient_ode *ode)
{
    return ode != nullptr ? ode->value : 0.0;
}

} // namespace

extern "C" {

// filter forces a and b, R0, V0, Q_V2, PFZ1, dpi, spin, camber, Q_CAM => correction factor without curvature
double tnc_calculate_fcorr(double filter_x, double filter_y, double r0, double v0, double q_v2, double pfz1,
                           double dpi, double omega, double camber, double q_cam)
{
    const double speed_force_camber = 1.0 + std::fabs(omega) * q_v2 * r0 / v0 - filter_x * filter_x -
                                      filter_y * filter_y - std::fabs(camber) * q_cam;
    return std::max(kFcorrFloor, speed_force_camber) * (1.0 + pfz1 * dpi);
}

// fcorr, R0, external curvature => fcorr (1 + R0 curvature)^(-1/3)
double tnc_calculate_fcorr_external_curvature(double fcorr, double r0, double external_curvature)
{
    // A hollow tighter than the unloaded radius has no finite stiffening: the base is kept positive so
    // that the factor stays a number.
    const double base = std::max(1.0 + r0 * external_curvature, TNC_EPS);
    return fcorr * std::pow(base, kCurvatureExponent);
}

// R0, Cz, Fz0, Q_FZ2 => linear coefficient Q_FZ1 that gives the stiffness Cz at the nominal load
double tnc_calculate_quadratic_load_coefficient(double r0, double cz, double fz0, double q_fz2)
{
    const double linear = r0 * cz / fz0;
    // When Q_FZ2 alone is already stiffer than Cz at the nominal load, no real Q_FZ1 exists; the
    // tyre-data check refuses such files, and 0 keeps the law finite for anything else.
    return std::sqrt(std::max(0.0, linear * linear - 4.0 * q_fz2));
}

// R0, Fz0, deflection, Q_FZ1, Q_FZ2, bottoming force, fcorr => vertical force of the load-deflection law
double tnc_calculate_vertical_force(double r0, double fz0, double deflection, double q_fz1, double q_fz2,
                                    double bottoming_force, double fcorr)
{
    const double x = deflection / r0;
    if (x <= 0.0) {
        return 0.0;
    }
    return std::max(fz0 * fcorr * (q_fz1 * x + q_fz2 * x * x), bottoming_force);
}

// R0, Fz0, deflection, Q_FZ1, Q_FZ2, bottoming force, fcorr => dFz/d(deflection)
double tnc_calculate_vertical_carcass_stiffness(double r0, double fz0, double deflection, double q_fz1,
                                                double q_fz2, double bottoming_force, double fcorr)
{
    (void)bottoming_force;
    const double x = deflection / r0;
    const double k = fz0 * fcorr / r0;
    if (x > 0.0 || std::isnan(x)) {
        return q_fz1 * k + 2.0 * q_fz2 * x * k;
    }
    return q_fz1 * k;
}

// R0, Fz0, belt deflection, Q_FZ1, Q_FZ2, Fb, fcorr, belt stiffness => rigid-ring force, linear law
double tnc_calculate_vertical_force_linear(double r0, double fz0, double deflection, double q_fz1, double q_fz2,
                                           double bottoming_force, double fcorr, double cbz)
{
    (void)q_fz2;
    const double x = deflection / r0;
    if (x <= 0.0) {
        return 0.0;
    }
    const double a = q_fz1 * fz0 * fcorr;
    const double force = x * a / std::max(kRigidRingLinearFloor, 1.0 - a / (cbz * r0));
    return std::max(force, bottoming_force);
}

// a, b, c => (-b - sqrt(max(0, b^2 - 4ac))) / (2a)
double tnc_quadratic_forced_real_min_root(double a, double b, double c)
{
    return (-b - std::sqrt(std::max(0.0, b * b - 4.0 * a * c))) / (2.0 * a);
}

// R0, Fz0, belt deflection, Q_FZ1, Q_FZ2, Fb, fcorr, belt stiffness => rigid-ring force, quadratic law
double tnc_calculate_vertical_force_quadratic(double r0, double fz0, double deflection, double q_fz1, double q_fz2,
                                              double bottoming_force, double fcorr, double cbz)
{
    const double x = deflection / r0;
    if (x <= 0.0) {
        return 0.0;
    }
    const double a = q_fz1 * fz0 * fcorr;
    const double b = q_fz2 * fz0 * fcorr;
    const double h = cbz * r0;
    const double l = a / h + 2.0 * b * x / h - 1.0;
    const double q = b / (h * h);
    const double force = tnc_quadratic_forced_real_min_root(q, l, a * x + b * x * x);
    return std::max(force, bottoming_force);
}

// R0, Fz0, belt deflection, Q_FZ1, Q_FZ2, Fb, fcorr, belt stiffness => force of tyre and belt springs in series
double tnc_calculate_vertical_force_rigid_ring(double r0, double fz0, double deflection, double q_fz1, double q_fz2,
                                               double bottoming_force, double fcorr, double cbz)
{
    if (q_fz2 * fcorr == 0.0) {
        return tnc_calculate_vertical_force_linear(r0, fz0, deflection, q_fz1, q_fz2, bottoming_force, fcorr, cbz);
    }
    return tnc_calculate_vertical_force_quadratic(r0, fz0, deflection, q_fz1, q_fz2, bottoming_force, fcorr, cbz);
}

// R0, Fz0, belt deflection, Q_FZ1, Q_FZ2, Fb, fcorr => carcass stiffness of the rigid ring
double tnc_calculate_vertical_carcass_stiffness_rigid_ring(double r0, double fz0, double deflection, double q_fz1,
                                                           double q_fz2, double bottoming_force, double fcorr)
{
    (void)bottoming_force;
    const double x = deflection / r0;
    const double k = fz0 * fcorr / r0;
    if (q_fz2 * fcorr == 0.0 || x <= 0.0) {
        return q_fz1 * k;
    }
    return q_fz1 * k + 2.0 * q_fz2 * x * k;
}

// RIM_RADIUS, BOTTOM_OFFST, BOTTOM_STIFF, Rl => bottoming force of the rim on the road
double tnc_calculate_bottoming_force(double rim_radius, double bottom_offst, double bottom_stiff, double loaded_radius)
{
    const double reach = rim_radius + bottom_offst;
    if (loaded_radius < reach) {
        return bottom_stiff * (reach - loaded_radius);
    }
    return 0.0;
}

// status, Fz0, Cz, VERTICAL_DAMPING, Vcz, deflection => damping force c(deflection) Vcz; 0 and -1 on failure
double tnc_calculate_vertical_damping(int *status, double fz0, double cz, double vertical_damping, double vcz,
                                      double deflection)
{
    TNC_REQUIRE(status != NULL);
    const double d = kDampingHalfWidth * fz0 / cz;
    int step_status = TNC_SUCCESS;
    const double c = tnc_gen_step_func(deflection - d, d, 0.0, vertical_damping, &step_status);
    if (step_status != TNC_SUCCESS) {
#if defined(TNC_EXTRA_CHECKS)
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Error in vertical damping calculation.");
#endif
        *status = -1;
        return 0.0;
    }
    return c * vcz;
}

// F, FZMIN, LFZO => F / (FZMIN LFZO) below that load, else 1
double tnc_calculate_linear_scale_factor(double force, double fzmin, double lfzo)
{
    const double lower = fzmin * lfzo;
    return force < lower ? force / lower : 1.0;
}

// LFZO, Fz0, F => (F - LFZO Fz0) / (LFZO Fz0)
double tnc_calculate_vertical_load_increment(double lfzo, double fz0, double force)
{
    return (force - lfzo * fz0) / (lfzo * fz0);
}

// a, b => a b / (a - b): the stiffness that in series with b gives a
double tnc_calculate_residual_stiffness_vertical(double a, double b)
{
    return a * b / (a - b);
}

// R0, Fz0, Q_FZ1, Q_FZ2, F => deflection of the quadratic law for the force F
double tnc_calculate_vert_filter_force_60(double r0, double fz0, double q_fz1, double q_fz2, double force)
{
    const double g = fz0 * q_fz1 / r0;
    const double q = q_fz2 * fz0 / (r0 * r0);
    const double radicand = g * g + 4.0 * q * force;
    // A softening law (Q_FZ2 < 0) cannot carry more than its apex load: the apex deflection stands in.
    if (!(radicand > 0.0)) {
        return q != 0.0 ? -g / (2.0 * q) : 0.0;
    }
    // (sqrt(g^2 + 4 q F) - g) / (2 q), written without the cancellation that a small Q_FZ2 would cause.
    const double denominator = std::sqrt(radicand) + g;
    return denominator != 0.0 ? 2.0 * force / denominator : 0.0;
}

// Cz, F => deflection of the linear law F / Cz
double tnc_calculate_vert_filter_force_06(double cz, double force)
{
    return force / cz;
}

// calculator, seven inputs, out => calculator of the inputs into out
void tnc_set_vertical_impl(tnc_vertical_calculator_fn calculator, const double *a, const double *b, const double *c,
                           const double *d, const double *e, const double *f, const double *g, double *out)
{
    *out = calculator(*a, *b, *c, *d, *e, *f, *g);
}

// load, FZMIN, FZMAX, LFZO, out => load limited to [FZMIN LFZO, FZMAX LFZO] with a once-only warning
void tnc_limit_vertical_load_to_bounds_impl(const double *load, const double *fzmin, const double *fzmax,
                                            const double *lfzo, double *out)
{
    *out = tnc_enforce_limits_with_warnings(*fzmin * *lfzo, *load, *fzmax * *lfzo, TNC_LIMIT_VERTICAL_LOAD);
}

// load, FZMIN, LFZO, out => low-load scale factor of max(0, load)
void tnc_set_scale_factor_impl(const double *load, const double *fzmin, const double *lfzo, double *out)
{
    // 0 first: a load that is not a number counts as no load, like every other max(0, x) here.
    *out = tnc_calculate_linear_scale_factor(std::max(0.0, *load), *fzmin, *lfzo);
}

// LFZO, Fz0, load, out => normalised load increment
void tnc_set_vertical_load_increment_impl(const double *lfzo, const double *fz0, const double *load, double *out)
{
    *out = tnc_calculate_vertical_load_increment(*lfzo, *fz0, *load);
}

// tyre properties, vertical block => Q_FZ1 (and Q_FZ2 := 0 before model version 60); 0
int tnc_set_quadratic_load_dependency(tnc_tyre_properties *tyre_properties, tnc_tyre_properties_vertical *vertical)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    const double r0 = tyre_properties->model.UNLOADED_RADIUS;
    const double fz0 = tyre_properties->model.FNOMIN;
    const double cz = vertical->VERTICAL_STIFFNESS;
    vertical->Q_FZ1 = r0 * cz / fz0;
    if (tnc_check_pelmar_version_ge_60(model_version(tyre_properties))) {
        if (vertical->Q_FZ2 * fz0 / (r0 * r0) > TNC_EPS) {
            vertical->Q_FZ1 = tnc_calculate_quadratic_load_coefficient(r0, cz, fz0, vertical->Q_FZ2);
        }
    } else {
        vertical->Q_FZ2 = 0.0;
    }
    return TNC_SUCCESS;
}

// tyre properties, vertical block, force F, step => the deflection that carries F as the tyre deflection
int tnc_set_vertical_force_state(const tnc_tyre_properties *tyre_properties,
                                 const tnc_tyre_properties_vertical *vertical, const double *force, tnc_step_data *step)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(force != NULL);
    TNC_REQUIRE(step != NULL);
    if (tnc_check_pelmar_version_ge_60(model_version(tyre_properties)) && vertical->Q_FZ2 != 0.0) {
        // The stored Q_FZ1 is the one the force law uses, so the deflection carries exactly this force.
        step->tyre_deflection =
            tnc_calculate_vert_filter_force_60(tyre_properties->model.UNLOADED_RADIUS, tyre_properties->model.FNOMIN,
                                               vertical->Q_FZ1, vertical->Q_FZ2, *force);
    } else {
        step->tyre_deflection = tnc_calculate_vert_filter_force_06(vertical->VERTICAL_STIFFNESS, *force);
    }
    return TNC_SUCCESS;
}

// mode, thermal model (dpi), tyre properties, step (camber), velocities (spin), vertical block, filter-force
// equations, external curvature => correction factor fcorr
double tnc_retrieve_fcorr(const tnc_simulation_mode *mode, const tnc_temperature *temperature,
                          const tnc_tyre_properties *tyre_properties, const tnc_step_data *step,
                          const tnc_wheel_velocities *velocities, const tnc_tyre_properties_vertical *vertical,
                          const tnc_transient_ode *filter_force_x, const tnc_transient_ode *filter_force_y,
                          double external_curvature)
{
    TNC_REQUIRE(mode != NULL);
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(step != NULL);
    TNC_REQUIRE(velocities != NULL);
    TNC_REQUIRE(vertical != NULL);
    const bool steady = tnc_dynamics_mode_is_steady_state(mode) == TNC_TRUE;
    const double a = steady ? 0.0 : ode_value(filter_force_x);
    const double b = steady ? 0.0 : ode_value(filter_force_y);
    const double r0 = tyre_properties->model.UNLOADED_RADIUS;
    const double fcorr = tnc_calculate_fcorr(a, b, r0, tyre_properties->model.LONGVL, vertical->Q_V2, vertical->PFZ1,
                                             tnc_temperature_get_dpi(temperature), velocities->rotation_velocity_rim.y,
                                             step->inclination_angle, vertical->Q_CAM);
    return tnc_calculate_fcorr_external_curvature(fcorr, r0, external_curvature);
}

// as tnc_retrieve_fcorr, results => fcorr stored
int tnc_set_vertical_load_correction_term(const tnc_simulation_mode *mode, const tnc_temperature *temperature,
                                          const tnc_tyre_properties *tyre_properties, const tnc_step_data *step,
                                          const tnc_wheel_velocities *velocities,
                                          const tnc_tyre_properties_vertical *vertical,
                                          const tnc_transient_ode *filter_force_x,
                                          const tnc_transient_ode *filter_force_y, double external_curvature,
                                          tnc_vertical_load_results *results)
{
    TNC_REQUIRE(results != NULL);
    results->fcorr = tnc_retrieve_fcorr(mode, temperature, tyre_properties, step, velocities, vertical,
                                        filter_force_x, filter_force_y, external_curvature);
    return TNC_SUCCESS;
}

// tyre properties, vertical block, step (Rl), results => bottoming force
int tnc_set_vertical_load_bottoming_force(const tnc_tyre_properties *tyre_properties,
                                          const tnc_tyre_properties_vertical *vertical, const tnc_step_data *step,
                                          tnc_vertical_load_results *results)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(step != NULL);
    TNC_REQUIRE(results != NULL);
    results->bottoming_force = tnc_calculate_bottoming_force(tyre_properties->dimension.RIM_RADIUS,
                                                             vertical->BOTTOM_OFFST, vertical->BOTTOM_STIFF,
                                                             step->loaded_radius);
    return TNC_SUCCESS;
}

// tyre properties, vertical block, step (tyre deflection), results (Fb, fcorr) => undamped load
int tnc_set_vertical_load_undamped(const tnc_tyre_properties *tyre_properties,
                                   const tnc_tyre_properties_vertical *vertical, const tnc_step_data *step,
                                   tnc_vertical_load_results *results)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(step != NULL);
    TNC_REQUIRE(results != NULL);
    tnc_set_vertical_impl(tnc_calculate_vertical_force, &tyre_properties->model.UNLOADED_RADIUS,
                          &tyre_properties->model.FNOMIN, &step->tyre_deflection, &vertical->Q_FZ1, &vertical->Q_FZ2,
                          &results->bottoming_force, &results->fcorr, &results->load_undamped);
    return TNC_SUCCESS;
}

// tyre properties, vertical block, belt deflection, belt stiffness, results (Fb, fcorr) => undamped load
int tnc_set_vertical_load_undamped_rigid_ring(const tnc_tyre_properties *tyre_properties,
                                              const tnc_tyre_properties_vertical *vertical, double belt_deflection,
                                              double cbz, tnc_vertical_load_results *results)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(results != NULL);
    results->load_undamped = tnc_calculate_vertical_force_rigid_ring(
        tyre_properties->model.UNLOADED_RADIUS, tyre_properties->model.FNOMIN, belt_deflection, vertical->Q_FZ1,
        vertical->Q_FZ2, results->bottoming_force, results->fcorr, cbz);
    return TNC_SUCCESS;
}

// tyre properties, vertical block, step (tyre deflection), results (fcorr), radial block => carcass stiffness
int tnc_set_vertical_carcass_stiffness(const tnc_tyre_properties *tyre_properties,
                                       const tnc_tyre_properties_vertical *vertical, const tnc_step_data *step,
                                       const tnc_vertical_load_results *results, tnc_transient_component_coefs *radial)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(step != NULL);
    TNC_REQUIRE(results != NULL);
    TNC_REQUIRE(radial != NULL);
    tnc_set_vertical_impl(tnc_calculate_vertical_carcass_stiffness, &tyre_properties->model.UNLOADED_RADIUS,
                          &tyre_properties->model.FNOMIN, &step->tyre_deflection, &vertical->Q_FZ1, &vertical->Q_FZ2,
                          &results->bottoming_force, &results->fcorr, &radial->carcass_stiffness);
    return TNC_SUCCESS;
}

// tyre properties, vertical block, belt deflection, results (fcorr), radial block => rigid-ring carcass stiffness
int tnc_set_vertical_carcass_stiffness_rigid_ring(const tnc_tyre_properties *tyre_properties,
                                                  const tnc_tyre_properties_vertical *vertical, double belt_deflection,
                                                  const tnc_vertical_load_results *results,
                                                  tnc_transient_component_coefs *radial)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(results != NULL);
    TNC_REQUIRE(radial != NULL);
    tnc_set_vertical_impl(tnc_calculate_vertical_carcass_stiffness_rigid_ring, &tyre_properties->model.UNLOADED_RADIUS,
                          &tyre_properties->model.FNOMIN, &belt_deflection, &vertical->Q_FZ1, &vertical->Q_FZ2,
                          &results->bottoming_force, &results->fcorr, &radial->carcass_stiffness);
    return TNC_SUCCESS;
}

// tyre properties, vertical block, step (deflection, Vcz), results => damped load; -1 and Fzd kept on failure
int tnc_set_vertical_load_damped(const tnc_tyre_properties *tyre_properties, const tnc_tyre_properties_vertical *vertical,
                                 const tnc_step_data *step, tnc_vertical_load_results *results)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(step != NULL);
    TNC_REQUIRE(results != NULL);
    int status = TNC_SUCCESS;
    const double damping = tnc_calculate_vertical_damping(
        &status, tyre_properties->model.FNOMIN, vertical->VERTICAL_STIFFNESS, vertical->VERTICAL_DAMPING,
        step->contact_patch_velocities.translation_velocity.z, step->tyre_deflection);
    if (status != TNC_SUCCESS) {
        return -1;
    }
    results->load_damped = results->load_undamped - damping;
    return TNC_SUCCESS;
}

// tyre properties, results => bounded load from the damped load
int tnc_bound_vertical_load_damped(const tnc_tyre_properties *tyre_properties, tnc_vertical_load_results *results)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(results != NULL);
    tnc_limit_vertical_load_to_bounds_impl(&results->load_damped, &tyre_properties->operating_ranges.FZMIN,
                                           &tyre_properties->operating_ranges.FZMAX, &tyre_properties->general.LFZO,
                                           &results->load_bounded);
    return TNC_SUCCESS;
}

// tyre properties, results => bounded load from the undamped load
int tnc_bound_vertical_load_undamped(const tnc_tyre_properties *tyre_properties, tnc_vertical_load_results *results)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(results != NULL);
    tnc_limit_vertical_load_to_bounds_impl(&results->load_undamped, &tyre_properties->operating_ranges.FZMIN,
                                           &tyre_properties->operating_ranges.FZMAX, &tyre_properties->general.LFZO,
                                           &results->load_bounded);
    return TNC_SUCCESS;
}

// tyre properties, results => scale factor from the damped load
int tnc_set_scale_factor_vertical_load_damped(const tnc_tyre_properties *tyre_properties,
                                              tnc_vertical_load_results *results)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(results != NULL);
    tnc_set_scale_factor_impl(&results->load_damped, &tyre_properties->operating_ranges.FZMIN,
                              &tyre_properties->general.LFZO, &results->scale_factor);
    return TNC_SUCCESS;
}

// tyre properties, results => scale factor from the undamped load
int tnc_set_scale_factor_vertical_load_undamped(const tnc_tyre_properties *tyre_properties,
                                                tnc_vertical_load_results *results)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(results != NULL);
    tnc_set_scale_factor_impl(&results->load_undamped, &tyre_properties->operating_ranges.FZMIN,
                              &tyre_properties->general.LFZO, &results->scale_factor);
    return TNC_SUCCESS;
}

// tyre properties, results => increment of the bounded load
int tnc_set_vertical_load_increment_bound(const tnc_tyre_properties *tyre_properties,
                                          tnc_vertical_load_results *results)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(results != NULL);
    tnc_set_vertical_load_increment_impl(&tyre_properties->general.LFZO, &tyre_properties->model.FNOMIN,
                                         &results->load_bounded, &results->dfz_bounded);
    return TNC_SUCCESS;
}

// tyre properties, results => increment of the damped load
int tnc_set_vertical_load_increment_unbound(const tnc_tyre_properties *tyre_properties,
                                            tnc_vertical_load_results *results)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(results != NULL);
    tnc_set_vertical_load_increment_impl(&tyre_properties->general.LFZO, &tyre_properties->model.FNOMIN,
                                         &results->load_damped, &results->dfz);
    return TNC_SUCCESS;
}

// tyre properties, results => increment of the undamped load (rigid ring)
int tnc_set_vertical_load_increment_unbound_rigid_ring(const tnc_tyre_properties *tyre_properties,
                                                       tnc_vertical_load_results *results)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(results != NULL);
    tnc_set_vertical_load_increment_impl(&tyre_properties->general.LFZO, &tyre_properties->model.FNOMIN,
                                         &results->load_undamped, &results->dfz);
    return TNC_SUCCESS;
}

// thermal model, tyre properties, deflection, camber, results => nothing to correct (car)
int tnc_vertical_load_undamped_no_correction(const tnc_temperature *temperature,
                                             const tnc_tyre_properties *tyre_properties, double deflection,
                                             double camber_angle, tnc_vertical_load_results *results)
{
    (void)temperature;
    (void)tyre_properties;
    (void)deflection;
    (void)camber_angle;
    (void)results;
    return TNC_SUCCESS;
}

// thermal model (dpi), tyre properties, free-rolling deflection, raw camber, results
// => undamped load turned into the wheel plane with the lateral carcass force (motorcycle)
int tnc_vertical_load_undamped_apply_camber_correction(const tnc_temperature *temperature,
                                                       const tnc_tyre_properties *tyre_properties, double deflection,
                                                       double camber_angle, tnc_vertical_load_results *results)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(results != NULL);
    const double fy = tnc_calculate_lateral_force(tyre_properties->lateral_structure.LATERAL_STIFFNESS,
                                                  tnc_temperature_get_dpi(temperature),
                                                  tyre_properties->longitudinal_structure.PCFX3, deflection,
                                                  camber_angle);
    results->load_undamped = tnc_calculate_total_force(fy, results->load_undamped, camber_angle);
    return TNC_SUCCESS;
}

// longitudinal block (belt stiffness), radial block (carcass stiffness) => residual radial stiffness (motorcycle)
int tnc_set_residual_stiffness_vertical(const tnc_transient_component_coefs *longitudinal,
                                        tnc_transient_component_coefs *radial)
{
    TNC_REQUIRE(longitudinal != NULL);
    TNC_REQUIRE(radial != NULL);
    // A belt softer than the carcass would need a negative spring between belt and patch, whose
    // radial equation then grows without bound: the belt is taken at least 1.01 times as stiff,
    // the floor that the other residual stiffnesses of the rigid ring keep.
    const double carcass = radial->carcass_stiffness;
    const double belt = longitudinal->belt_translational_stiffness;
    radial->residual_stiffness =
        tnc_calculate_residual_stiffness_vertical(belt > 1.01 * carcass ? belt : 1.01 * carcass, carcass);
    return TNC_SUCCESS;
}

// longitudinal block, radial block => nothing (car)
int tnc_set_residual_stiffness_vertical_unset(const tnc_transient_component_coefs *longitudinal,
                                              tnc_transient_component_coefs *radial)
{
    (void)longitudinal;
    (void)radial;
    return TNC_SUCCESS;
}

} // extern "C"
