// Contact-patch size from load (or deflection), inflation pressure and road curvature.
#include "kernel/contact/tnc_contact_patch_dimensions.h"

#include <algorithm>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_system.h"
#include "kernel/magicformula/tnc_model_version.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"

namespace {

constexpr double kCurvatureLengthFactor = 0.8;
constexpr double kStabilitySpeedFactor = 0.001;
constexpr double kStabilityRadiusFactor = 0.05;
constexpr double kWidthExponent = 0.3333333333333333;
constexpr double kPatchTimeConstant = 0.001;

// lo, x, hi => max(lo, min(x, hi)): lo for NaN and when hi lies below lo
double clamp_low_first(double lo, double x, double hi)
{
    return std::max(lo, std::min(x, hi));
}

// thermal model (may be absent), tyre properties => dpi of the model, or the record's own without one
double patch_dpi(const tnc_temperature *temperature, const tnc_tyre_properties *tp)
{
    return temperature != nullptr ? tnc_temperature_get_dpi(temperature) : tp->derived.pressure_increment;
}

// tyre properties, thermal model, Fz => half-length a by the load or the deflection form
double half_length_of(const tnc_temperature *temperature, const tnc_tyre_properties *tp, double fz)
{
    return tnc_calculate_contact_patch_half_length(
        fz, tp->model.FNOMIN, tp->contact.Q_A1, tp->contact.Q_A2, tp->contact.Q_RA1, tp->contact.Q_RA2,
        tp->model.UNLOADED_RADIUS, tp->dimension.RIM_RADIUS, tp->vertical.BOTTOM_OFFST,
        tp->vertical.VERTICAL_STIFFNESS, tp->vertical.PFZ1, patch_dpi(temperature, tp));
}

} // namespace

extern "C" {

// dimensions => address of the half-length
double *tnc_contact_patch_get_length(tnc_contact_patch_dimensions *dimensions)
{
    return &dimensions->half_length;
}

// dimensions => address of the curved half-length
double *tnc_contact_patch_get_curved_length(tnc_contact_patch_dimensions *dimensions)
{
    return &dimensions->curved_half_length;
}

// dimensions => address of the stability length
double *tnc_contact_patch_get_stability_length(tnc_contact_patch_dimensions *dimensions)
{
    return &dimensions->stability_length;
}

// dimensions => address of the half-width
double *tnc_contact_patch_get_width(tnc_contact_patch_dimensions *dimensions)
{
    return &dimensions->half_width;
}

// Fz, Cz, PFZ1, dpi, R0, rim radius, bottoming offset => deflection over R0, limited to [0, rim reach]
double tnc_calculate_contact_patch_relative_deflection(double fz, double cz, double pfz1, double dpi, double r0,
                                                       double rim_radius, double bottom_offst)
{
    // A vanishing stiffness term gives an infinite or undefined ratio; the limits take it to the
    // nearest bound (NaN to 0), so no NaN leaves this function.
    const double rho = fz / ((1.0 + pfz1 * dpi) * cz * r0);
    return clamp_low_first(0.0, rho, (r0 - rim_radius - bottom_offst) / r0);
}

// Fz, FNOMIN, Q_A1, Q_A2, Q_RA1, Q_RA2, R0, rim radius, bottoming offset, Cz, PFZ1, dpi => half-length a
double tnc_calculate_contact_patch_half_length(double fz, double fnomin, double q_a1, double q_a2, double q_ra1,
                                               double q_ra2, double r0, double rim_radius, double bottom_offst,
                                               double cz, double pfz1, double dpi)
{
    if (std::fabs(q_a1) > TNC_EPS4 || std::fabs(q_a2) > TNC_EPS4) {
        const double f = std::max(0.0, fz / fnomin);
        return clamp_low_first(0.0, (q_a1 * std::sqrt(f) + q_a2 * f) * r0, r0 / 2.0);
    }
    const double rho = tnc_calculate_contact_patch_relative_deflection(fz, cz, pfz1, dpi, r0, rim_radius,
                                                                       bottom_offst);
    return (q_ra1 * std::sqrt(rho) + q_ra2 * rho) * r0;
}

// a, R0, external curvature => a / (1 + 0.8 R0 curvature), at most R0
double tnc_calculate_contact_patch_curved_half_length(double half_length, double r0, double curvature)
{
    const double divisor = 1.0 + kCurvatureLengthFactor * r0 * curvature;
    // A road hollow tighter than 0.8 R0 would stretch the patch without end (or turn it negative):
    // the curved patch is then as long as the tyre's radius, which also caps the ordinary range.
    if (!(divisor > 0.0)) {
        return half_length > 0.0 ? r0 : 0.0;
    }
    return std::min(half_length / divisor, r0);
}

// limited-poles switch, Vcx, R0, curved half-length => stability length
double tnc_calculate_contact_patch_stability_length(int limited_poles, double vcx, double r0,
                                                    double curved_half_length)
{
    if (limited_poles) {
        return std::max(std::max(kStabilitySpeedFactor * std::fabs(vcx), TNC_EPS), curved_half_length);
    }
    return std::max(kStabilityRadiusFactor * r0, curved_half_length);
}

// model version is 60, WIDTH, Q_RB1, Q_RB2, relative deflection => half-width b
double tnc_calculate_contact_patch_half_width(int fittyp_is_60, double width, double q_rb1, double q_rb2,
                                              double relative_deflection)
{
    if (fittyp_is_60) {
        return width / 2.0;
    }
    return (q_rb1 * std::pow(relative_deflection, kWidthExponent) + q_rb2 * relative_deflection) * width;
}

// thermal model, tyre properties, loads (Fz), contact-patch velocities (Vcx), curvature, mode => four dimensions
int tnc_contact_patch_calculate_dimensions(tnc_contact_patch_dimensions *dimensions,
                                           const tnc_temperature *temperature,
                                           const tnc_tyre_properties *tyre_properties,
                                           const tnc_tyre_loads *tyre_loads,
                                           const tnc_contact_patch_velocities *velocities,
                                           const double *external_curvature, const tnc_simulation_mode *mode)
{
    TNC_REQUIRE(dimensions != NULL);
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(tyre_loads != NULL);
    TNC_REQUIRE(velocities != NULL);
    TNC_REQUIRE(external_curvature != NULL);
    TNC_REQUIRE(mode != NULL);
    const tnc_tyre_properties *tp = tyre_properties;
    const double fz = tyre_loads->contact_force.z;
    const double r0 = tp->model.UNLOADED_RADIUS;
    const double dpi = patch_dpi(temperature, tp);

    const double a = half_length_of(temperature, tp, fz);
    const double a_c = tnc_calculate_contact_patch_curved_half_length(a, r0, *external_curvature);
    const double stability = tnc_calculate_contact_patch_stability_length(tnc_has_limited_poles(mode),
                                                                          velocities->translation_velocity.x, r0, a_c);
    const double rho = tnc_calculate_contact_patch_relative_deflection(
        fz, tp->vertical.VERTICAL_STIFFNESS, tp->vertical.PFZ1, dpi, r0, tp->dimension.RIM_RADIUS,
        tp->vertical.BOTTOM_OFFST);
    const int is_60 = tnc_check_pelmar_version_60(tnc_get_model_version(&tp->model.fittype_enum));
    const double b = tnc_calculate_contact_patch_half_width(is_60, tp->general.WIDTH, tp->contact.Q_RB1,
                                                            tp->contact.Q_RB2, rho);

    dimensions->half_length = a;
    dimensions->curved_half_length = a_c;
    dimensions->stability_length = stability;
    dimensions->half_width = b;
    return TNC_SUCCESS;
}

// mode, tyre properties, step (velocities), contact (curvature), thermal model, result => result's dimensions
int tnc_contact_patch_update_dimensions(const tnc_simulation_mode *mode, const tnc_tyre_properties *tyre_properties,
                                        const tnc_step_data *step, const tnc_contact *contact,
                                        const tnc_temperature *temperature, tnc_result_structure *result)
{
    TNC_REQUIRE(step != NULL);
    TNC_REQUIRE(contact != NULL);
    TNC_REQUIRE(result != NULL);
    const double curvature = tnc_contact_get_external_road_curvature(contact);
    return tnc_contact_patch_calculate_dimensions(&result->contact_patch_dimensions, temperature, tyre_properties,
                                                  &result->tyre_loads, &step->contact_patch_velocities, &curvature,
                                                  mode);
}

// thermal model, tyre properties, loads (Fz) => half-length a alone
double contact_patch_calculate_length(const tnc_temperature *temperature, const tnc_tyre_properties *tyre_properties,
                                      const tnc_tyre_loads *tyre_loads)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(tyre_loads != NULL);
    return half_length_of(temperature, tyre_properties, tyre_loads->contact_force.z);
}

// dimensions, equations => derivatives of the filtered half-length and half-width states
int tnc_contact_patch_update_derivatives(const tnc_contact_patch_dimensions *dimensions,
                                         tnc_transient_system *system)
{
    TNC_REQUIRE(dimensions != NULL);
    TNC_REQUIRE(system != NULL);
    tnc_transient_ode *length = &system->odes[TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_LENGTH];
    tnc_transient_ode *width = &system->odes[TNC_COMPONENT_ODE_CONTACT_PATCH_HALF_WIDTH];
    length->derivative = (dimensions->half_length - length->value) / kPatchTimeConstant;
    width->derivative = (dimensions->half_width - width->value) / kPatchTimeConstant;
    return TNC_SUCCESS;
}

} // extern "C"
