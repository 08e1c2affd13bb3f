/* Per-step switches of the force model: rolling direction, rolling-resistance sign, zero-velocity
 * switch, low-speed fade and low-speed flag. */
#pragma once

#include "kernel/magicformula/tnc_magic_formula_types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_simulation_mode tnc_simulation_mode;
typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_contact_patch_velocities tnc_contact_patch_velocities;

/* mode, tyre, contact-patch velocities => all switches; 0, or -1 when a step function failed (that switch unwritten) */
int tnc_set_magic_formula_switches(const tnc_simulation_mode *p_mode, const tnc_tyre_properties *p_tyre,
                                   const tnc_contact_patch_velocities *p_velocities,
                                   tnc_magic_formula_switches *p_switches);
/* velocities => sV: +1 unless Vx < 0; 0 */
int tnc_set_switch_rolling_direction(const tnc_contact_patch_velocities *p_velocities,
                                     tnc_magic_formula_switches *p_switches);
/* velocity => -1 for a negative velocity, else +1 */
int tnc_determine_driving_direction(double velocity);
/* tyre, velocities => low-speed flag VXLOW > |Vx|; 0 */
int tnc_set_in_low_speed_regime(const tnc_tyre_properties *p_tyre, const tnc_contact_patch_velocities *p_velocities,
                                tnc_magic_formula_switches *p_switches);
/* Vx, VXLOW => TNC_TRUE when VXLOW > |Vx| */
int tnc_inside_low_speed_regime(double vx, double vxlow);
/* tyre, velocities => s0 = step(|Vx| - VXLOW/2; VXLOW/2; 0..1); 0, or -1 (switch unchanged) */
int tnc_set_switch_zero_velocity(const tnc_tyre_properties *p_tyre, const tnc_contact_patch_velocities *p_velocities,
                                 tnc_magic_formula_switches *p_switches);
/* tyre, velocities => sMy = step(Vx - Vsx; VXLOW; -1..+1); 0, or -1 (switch unchanged) */
int tnc_set_switch_sign_correction_My(const tnc_tyre_properties *p_tyre,
                                      const tnc_contact_patch_velocities *p_velocities,
                                      tnc_magic_formula_switches *p_switches);
/* mode, tyre, velocities => fade f (0 in steady state); 0 */
int tnc_set_low_speed_hysteresis(const tnc_simulation_mode *p_mode, const tnc_tyre_properties *p_tyre,
                                 const tnc_contact_patch_velocities *p_velocities,
                                 tnc_magic_formula_switches *p_switches);
/* Vx, VXLOW => (1 + cos(pi Vx / VXLOW)) / 2 while |Vx| < VXLOW, else 0 */
double tnc_calculate_low_speed_hysteresis(double vx, double vxlow);

#ifdef __cplusplus
}
#endif
