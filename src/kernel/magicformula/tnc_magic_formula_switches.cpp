// Per-step switches of the force model, from the contact-patch velocities and VXLOW.
#include "kernel/magicformula/tnc_magic_formula_switches.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_contact_patch_velocities.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {
double vx_of(const tnc_contact_patch_velocities *p_velocities)
{
    return p_velocities->translation_velocity.x;
}

double vxlow_of(const tnc_tyre_properties *p_tyre)
{
    return p_tyre->model_settings.VXLOW;
}
} // namespace

extern "C" {

// Zero, negative zero and not-a-number all fail the test and count as forward, so the result is
// never 0 and is usable as a sign factor.
int tnc_determine_driving_direction(double velocity)
{
    return velocity < 0.0 ? -1 : 1;
}

int tnc_set_switch_rolling_direction(const tnc_contact_patch_velocities *p_velocities,
                                     tnc_magic_formula_switches *p_switches)
{
    TNC_REQUIRE(p_velocities != NULL && p_switches != NULL);
    p_switches->rolling_direction = static_cast<double>(tnc_determine_driving_direction(vx_of(p_velocities)));
    return TNC_SUCCESS;
}

// The comparison is strict: at |Vx| equal to VXLOW the flag is already off, the same bound at
// which the low-speed fade ends. With VXLOW = 0 the flag is never set.
int tnc_inside_low_speed_regime(double vx, double vxlow)
{
    return vxlow > std::fabs(vx) ? TNC_TRUE : TNC_FALSE;
}

int tnc_set_in_low_speed_regime(const tnc_tyre_properties *p_tyre, const tnc_contact_patch_velocities *p_velocities,
                                tnc_magic_formula_switches *p_switches)
{
    TNC_REQUIRE(p_tyre != NULL && p_velocities != NULL && p_switches != NULL);
    p_switches->low_speed = tnc_inside_low_speed_regime(vx_of(p_velocities), vxlow_of(p_tyre));
    return TNC_SUCCESS;
}

int tnc_set_switch_zero_velocity(const tnc_tyre_properties *p_tyre, const tnc_contact_patch_velocities *p_velocities,
                                 tnc_magic_formula_switches *p_switches)
{
    TNC_REQUIRE(p_tyre != NULL && p_velocities != NULL && p_switches != NULL);
    // Centre and half-width are both VXLOW / 2, which places the transition between standstill and
    // VXLOW. With VXLOW = 2, |Vx| = 0 gives the argument -1 and |Vx| = 2 gives +1, the two ends of
    // a half-width of 1.
    const double half_width = 0.5 * vxlow_of(p_tyre);
    int status = TNC_SUCCESS;
    const double s0 = tnc_gen_step_func(std::fabs(vx_of(p_velocities)) - half_width, half_width, 0.0, 1.0, &status);
    // The result stays in a local until the status is known, so a failed step function leaves the
    // switch at its earlier value.
    if (status != TNC_SUCCESS) {
        return -1;
    }
    p_switches->zero_velocity = s0;
    return TNC_SUCCESS;
}

int tnc_set_switch_sign_correction_My(const tnc_tyre_properties *p_tyre,
                                      const tnc_contact_patch_velocities *p_velocities,
                                      tnc_magic_formula_switches *p_switches)
{
    TNC_REQUIRE(p_tyre != NULL && p_velocities != NULL && p_switches != NULL);
    int status = TNC_SUCCESS;
    // Vx minus the longitudinal slip velocity is the rolling part of the speed. For a locked wheel
    // the two are equal and the argument is 0, the centre of the transition, however fast the
    // contact patch slides.
    const double argument = vx_of(p_velocities) - p_velocities->slip_velocity.x;
    const double s_my = tnc_gen_step_func(argument, vxlow_of(p_tyre), -1.0, 1.0, &status);
    if (status != TNC_SUCCESS) {
        return -1;
    }
    p_switches->sign_my = s_my;
    return TNC_SUCCESS;
}

double tnc_calculate_low_speed_hysteresis(double vx, double vxlow)
{
    // The strict test also protects the division: with VXLOW = 0 it fails for every Vx. Inside the
    // range the cosine falls smoothly from 1 at standstill to 0 at the bound; with VXLOW = 2 and
    // Vx = 1 it is (1 + cos(pi/2)) / 2 = 0.5.
    if (std::fabs(vx) < vxlow) {
        return (1.0 + std::cos(TNC_PI * vx / vxlow)) / 2.0;
    }
    return 0.0;
}

int tnc_set_low_speed_hysteresis(const tnc_simulation_mode *p_mode, const tnc_tyre_properties *p_tyre,
                                 const tnc_contact_patch_velocities *p_velocities,
                                 tnc_magic_formula_switches *p_switches)
{
    TNC_REQUIRE(p_mode != NULL && p_tyre != NULL && p_velocities != NULL && p_switches != NULL);
    // Steady state has no fade at any speed, so the velocity matters here only in the other modes.
    p_switches->fade = tnc_dynamics_mode_is_steady_state(p_mode)
                           ? 0.0
                           : tnc_calculate_low_speed_hysteresis(vx_of(p_velocities), vxlow_of(p_tyre));
    return TNC_SUCCESS;
}

int tnc_set_magic_formula_switches(const tnc_simulation_mode *p_mode, const tnc_tyre_properties *p_tyre,
                                   const tnc_contact_patch_velocities *p_velocities,
                                   tnc_magic_formula_switches *p_switches)
{
    TNC_REQUIRE(p_mode != NULL && p_tyre != NULL && p_velocities != NULL && p_switches != NULL);
    // A failed step function is remembered but does not stop the sequence. The remaining switches
    // are still set, and the caller gets -1 at the end.
    int status = TNC_SUCCESS;
    tnc_set_switch_rolling_direction(p_velocities, p_switches);
    if (tnc_set_switch_sign_correction_My(p_tyre, p_velocities, p_switches) != TNC_SUCCESS) {
        status = -1;
    }
    if (tnc_set_switch_zero_velocity(p_tyre, p_velocities, p_switches) != TNC_SUCCESS) {
        status = -1;
    }
    tnc_set_low_speed_hysteresis(p_mode, p_tyre, p_velocities, p_switches);
    tnc_set_in_low_speed_regime(p_tyre, p_velocities, p_switches);
    return status;
}

} // extern "C"
