// Radii and deflections: free radius, loaded radius, tyre and belt deflections, effective rolling radius.
#include "kernel/vertical_load_module/tnc_vertical_load_radii.h"

#include <algorithm>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"

namespace {

constexpr double kCamberWidthBase = 1.075;
constexpr double kCamberWidthAspect = 0.5;

// x => x moved away from zero by 1e-5 on its own side when |x| < 1e-5, else x
double guarded(double x)
{
    if (std::fabs(x) < TNC_EPS) {
        return tnc_sign_matched_divisor(x);
    }
    return x;
}

// a, b => a . b
double dot(TNC_VECTOR a, TNC_VECTOR b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// tyre properties, step => camber deflection of the tyre's own loaded radius and limited camber
double step_camber_deflection(const tnc_tyre_properties *tp, const tnc_tyre_properties_vertical *vertical,
                              const tnc_step_data *step)
{
    return tnc_calculate_deflection_camber(vertical->Q_CAM1, vertical->Q_CAM2, vertical->Q_CAM3,
                                           tp->dimension.ASPECT_RATIO, tp->general.WIDTH, step->loaded_radius,
                                           step->effective_radius_zero_load, step->deflection_free_rolling,
                                           step->inclination_angle);
}

} // namespace

extern "C" {

// Q_RE0, Q_V1, V0, R0 => the terms of the free radius that do not depend on the spin (a search
// over the wheel speed forms them once)
tnc_free_radius_terms tnc_calculate_free_radius_terms(double q_re0, double q_v1, double v0, double r0)
{
#if defined(TNC_EXTRA_CHECKS)
    if (std::fabs(v0) < TNC_EPS) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Division by zero due to zero longitudinal velocity.");
    }
#endif
    const double v0g = guarded(v0);
    tnc_free_radius_terms terms;
    terms.growth = q_v1 * r0 * r0 * r0;
    terms.speed_squared = v0g * v0g;
    terms.base = r0 * q_re0;
    return terms;
}

// terms, spin => free radius grown by the centrifugal term
double tnc_calculate_free_radius_from_terms(const tnc_free_radius_terms *p_terms, double omega)
{
    return p_terms->growth * omega * omega / p_terms->speed_squared + p_terms->base;
}

// Q_RE0, Q_V1, V0, spin, R0 => free radius grown by the centrifugal term
double tnc_calculate_free_radius(double q_re0, double q_v1, double v0, double omega, double r0)
{
    const tnc_free_radius_terms terms = tnc_calculate_free_radius_terms(q_re0, q_v1, v0, r0);
    return tnc_calculate_free_radius_from_terms(&terms, omega);
}

// BREFF, DREFF, FREFF, Cz, Fz, Fz0, PFZ1, dpi, factor => how far the effective rolling radius lies
// below its base radius (the base radius itself does not enter, so a search over the wheel speed
// forms it once)
double tnc_calculate_effective_radius_reduction(double breff, double dreff, double freff, double cz, double fz,
                                                double fz0, double pfz1, double dpi, double factor)
{
    const double cz_pressure = (1.0 + pfz1 * dpi) * cz;
#if defined(TNC_EXTRA_CHECKS)
    if (std::fabs(cz_pressure) < TNC_EPS) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Division by zero due to zero vertical stiffness or zero inflation pressure");
    }
#endif
    const double x = fz / fz0;
    return factor * (fz0 / guarded(cz_pressure)) * (dreff * std::atan(breff * x) + freff * x);
}

// base radius, reduction => effective rolling radius
double tnc_calculate_effective_radius_from_reduction(double r_base, double reduction)
{
    return r_base - reduction;
}

// BREFF, DREFF, FREFF, Cz, Fz, Fz0, PFZ1, dpi, base radius, factor => effective rolling radius
double tnc_calculate_effective_radius(double breff, double dreff, double freff, double cz, double fz, double fz0,
                                      double pfz1, double dpi, double r_base, double factor)
{
    return tnc_calculate_effective_radius_from_reduction(
        r_base, tnc_calculate_effective_radius_reduction(breff, dreff, freff, cz, fz, fz0, pfz1, dpi, factor));
}

// road normal n, wheel centre C, point P => |P - C|, negative when P lies above C along n
double tnc_calculate_loaded_radius(TNC_VECTOR normal, TNC_VECTOR wheel_centre, TNC_VECTOR point)
{
    const TNC_VECTOR d = {point.x - wheel_centre.x, point.y - wheel_centre.y, point.z - wheel_centre.z};
    const double along = -dot(normal, d);
    const double sign = (along >= 0.0 || std::isnan(along)) ? 1.0 : -1.0;
    return sign * std::sqrt(dot(d, d));
}

// Q_CAM1..3, ASPECT_RATIO, WIDTH, Rl, R0z, free-rolling deflection, limited camber => camber deflection
double tnc_calculate_deflection_camber(double q_cam1, double q_cam2, double q_cam3, double aspect_ratio,
                                       double width, double loaded_radius, double effective_radius_zero_load,
                                       double deflection_free_rolling, double camber_limited)
{
    const double w = (kCamberWidthBase - kCamberWidthAspect * aspect_ratio) * width;
    const double t = std::tan(camber_limited);
    const double rl = loaded_radius;
    const double r0z = effective_radius_zero_load;
    if (std::fabs(camber_limited) < TNC_EPS || (std::fabs(q_cam1) < TNC_EPS && std::fabs(q_cam2) < TNC_EPS)) {
        return 0.0;
    }
    if (rl >= r0z) {
        const double shoulder_width = std::fabs(t) * w;
        // The lower shoulder reaches down by half the cambered width; a zero width leaves no shoulder.
        if (rl <= r0z + std::fabs(0.5 * w * t) && shoulder_width != 0.0) {
            const double reach = r0z - rl + 0.5 * shoulder_width;
            return 0.5 * reach * reach / shoulder_width;
        }
#if defined(TNC_EXTRA_CHECKS)
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Cambered tyre not touching the road. Zero tyre-deflection (camber).");
#endif
        return 0.0;
    }
    const double loaded = q_cam1 * rl * camber_limited + q_cam2 * rl * rl * camber_limited;
    const double unloaded = q_cam1 * r0z * camber_limited + q_cam2 * r0z * r0z * camber_limited;
    const double denominator = unloaded * unloaded;
    // Q_CAM1 + Q_CAM2 R0z = 0 leaves no reference for the ratio: no camber deflection can be formed.
    if (!(denominator > 0.0)) {
        return 0.0;
    }
    return 0.125 * w * std::fabs(t) * loaded * loaded / denominator -
           q_cam3 * deflection_free_rolling * std::fabs(camber_limited);
}

// a, b => max(0, a - b)
double tnc_calculate_deflection_free_rolling(double a, double b)
{
    return std::max(0.0, a - b);
}

// a, b => max(0, a + b)
double tnc_calculate_deflection_total(double a, double b)
{
    return std::max(0.0, a + b);
}

// angle, deflection => its vertical part
double tnc_calculate_deflection_vertical(double angle, double deflection)
{
    return deflection * std::cos(angle);
}

// angle, deflection => its lateral part
double tnc_calculate_deflection_lateral(double angle, double deflection)
{
    return deflection * std::sin(angle);
}

// r, d1, d2 => r - d1 - d2
double tnc_calculate_effective_radius_zero_load(double r, double d1, double d2)
{
    return r - d1 - d2;
}

// Cy, dpi, PCFX3, deflection, angle => lateral carcass force of a cambered deflection
double tnc_calculate_lateral_force(double cy, double dpi, double pcfx3, double deflection, double angle)
{
    return (1.0 + pcfx3 * dpi) * cy * deflection * std::sin(angle);
}

// Fy, Fz, angle => force along the wheel plane's radial direction
double tnc_calculate_total_force(double fy, double fz, double angle)
{
    return fz * std::cos(angle) + fy * std::sin(angle);
}

// Re, R0, external curvature, road curvature, deflection => Re corrected for a curved road
double tnc_calculate_effective_radius_curvature_correction(double effective_radius, double r0,
                                                           double external_curvature, double road_curvature,
                                                           double deflection)
{
    const double divisor = 1.0 + (r0 - effective_radius) * external_curvature;
    // A hollow tighter than the tyre's own compression radius has no rolling radius of its own:
    // the curvature factor is then left out rather than turning the radius infinite or negative.
    const double curved = divisor > 0.0 ? effective_radius / divisor : effective_radius;
    return curved * (1.0 - deflection * road_curvature);
}

// C, offset d, n, P => max(0, -((C + d - P) . n))
void tnc_set_deflection_radial(TNC_VECTOR centre, TNC_VECTOR offset, TNC_VECTOR normal, TNC_VECTOR point,
                               double *out)
{
    TNC_REQUIRE(out != NULL);
    const TNC_VECTOR d = {centre.x + offset.x - point.x, centre.y + offset.y - point.y,
                          centre.z + offset.z - point.z};
    *out = std::max(0.0, -dot(d, normal));
}

// pointers to a, b => max(0, a - b) into out
void tnc_set_deflection_free_rolling_impl(const double *a, const double *b, double *out)
{
    *out = tnc_calculate_deflection_free_rolling(*a, *b);
}

// pointers to a, b => max(0, a + b) into out
void tnc_set_deflection_total_impl(const double *a, const double *b, double *out)
{
    *out = tnc_calculate_deflection_total(*a, *b);
}

// pointers to angle, deflection => vertical part into out
void tnc_set_deflection_vertical_impl(const double *angle, const double *deflection, double *out)
{
    *out = tnc_calculate_deflection_vertical(*angle, *deflection);
}

// pointers to the camber-deflection inputs => camber deflection into out
void tnc_set_deflection_camber_impl(const double *q_cam1, const double *q_cam2, const double *q_cam3,
                                    const double *aspect_ratio, const double *width, const double *loaded_radius,
                                    const double *effective_radius_zero_load, const double *deflection_free_rolling,
                                    const double *camber_limited, double *out)
{
    *out = tnc_calculate_deflection_camber(*q_cam1, *q_cam2, *q_cam3, *aspect_ratio, *width, *loaded_radius,
                                           *effective_radius_zero_load, *deflection_free_rolling, *camber_limited);
}

// pointers to n, C, P => signed loaded radius into out
void tnc_set_loaded_radius_impl(const TNC_VECTOR *normal, const TNC_VECTOR *wheel_centre, const TNC_VECTOR *point,
                                double *out)
{
    *out = tnc_calculate_loaded_radius(*normal, *wheel_centre, *point);
}

// tyre properties, vertical block, velocities (spin), step => free radius
int tnc_set_free_radius(const tnc_tyre_properties *tyre_properties, const tnc_tyre_properties_vertical *vertical,
                        const tnc_wheel_velocities *velocities, tnc_step_data *step)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(velocities != NULL);
    TNC_REQUIRE(step != NULL);
    step->free_radius =
        tnc_calculate_free_radius(vertical->Q_RE0, vertical->Q_V1, tyre_properties->model.LONGVL,
                                  velocities->rotation_velocity_rim.y, tyre_properties->model.UNLOADED_RADIUS);
    return TNC_SUCCESS;
}

// contact, step => zero-load effective radius = free radius (car)
int tnc_set_effective_radius_zero_load_car(const tnc_contact *contact, tnc_step_data *step)
{
    (void)contact;
    TNC_REQUIRE(step != NULL);
    step->effective_radius_zero_load = step->free_radius;
    return TNC_SUCCESS;
}

// contact, step => zero-load effective radius from the motorcycle contour contact
int tnc_copy_effective_radius_zero_load_motorcycle(const tnc_contact *contact, tnc_step_data *step)
{
    TNC_REQUIRE(contact != NULL);
    TNC_REQUIRE(step != NULL);
    step->effective_radius_zero_load = tnc_contact_get_effective_radius_zero_load(contact);
    return TNC_SUCCESS;
}

// contact (point, normal), wheel input (centre), step => loaded radius
int tnc_set_loaded_radius(const tnc_contact *contact, const tnc_wheel_input *wheel_input, tnc_step_data *step)
{
    TNC_REQUIRE(contact != NULL);
    TNC_REQUIRE(wheel_input != NULL);
    TNC_REQUIRE(step != NULL);
    step->loaded_radius = tnc_calculate_loaded_radius(tnc_contact_get_effective_road_normal(contact),
                                                      wheel_input->position,
                                                      tnc_contact_get_effective_road_contact_point_position(contact));
    return TNC_SUCCESS;
}

// contact, wheel input, step => wheel-frame loaded radius = loaded radius (car)
int tnc_copy_loaded_radius_W_frame(const tnc_contact *contact, const tnc_wheel_input *wheel_input,
                                   tnc_step_data *step)
{
    (void)contact;
    (void)wheel_input;
    TNC_REQUIRE(step != NULL);
    step->loaded_radius_wheel_frame = step->loaded_radius;
    return TNC_SUCCESS;
}

// contact (wheel-frame origin and normal), wheel input, step => wheel-frame loaded radius (motorcycle)
int tnc_set_loaded_radius_W_frame(const tnc_contact *contact, const tnc_wheel_input *wheel_input, tnc_step_data *step)
{
    TNC_REQUIRE(contact != NULL);
    TNC_REQUIRE(wheel_input != NULL);
    TNC_REQUIRE(step != NULL);
    step->loaded_radius_wheel_frame = tnc_calculate_loaded_radius(
        tnc_contact_get_normal_wheel_frame(contact), wheel_input->position, tnc_contact_get_origin_wheel_frame(contact));
    return TNC_SUCCESS;
}

// step => free-rolling deflection max(0, Rf - Rl)
int tnc_set_tyre_deflection_free_rolling(tnc_step_data *step)
{
    TNC_REQUIRE(step != NULL);
    tnc_set_deflection_free_rolling_impl(&step->free_radius, &step->loaded_radius, &step->deflection_free_rolling);
    return TNC_SUCCESS;
}

// tyre properties, vertical block, step => camber deflection
int tnc_set_tyre_deflection_camber(const tnc_tyre_properties *tyre_properties,
                                   const tnc_tyre_properties_vertical *vertical, tnc_step_data *step)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(step != NULL);
    step->deflection_camber = step_camber_deflection(tyre_properties, vertical, step);
    return TNC_SUCCESS;
}

// step => tyre deflection max(0, free-rolling + camber deflection)
int tnc_set_tyre_deflection_total(tnc_step_data *step)
{
    TNC_REQUIRE(step != NULL);
    tnc_set_deflection_total_impl(&step->deflection_free_rolling, &step->deflection_camber, &step->tyre_deflection);
    return TNC_SUCCESS;
}

// step => tyre deflection = free-rolling deflection times cos of the raw camber
int tnc_set_tyre_deflection_vertical(tnc_step_data *step)
{
    TNC_REQUIRE(step != NULL);
    tnc_set_deflection_vertical_impl(&step->inclination_angle_raw, &step->deflection_free_rolling,
                                     &step->tyre_deflection);
    return TNC_SUCCESS;
}

// contact, tyre properties, vertical block, step => free-rolling, camber and tyre deflection (car)
int tnc_set_tyre_deflection_car(const tnc_contact *contact, const tnc_tyre_properties *tyre_properties,
                                const tnc_tyre_properties_vertical *vertical, tnc_step_data *step)
{
    (void)contact;
    tnc_set_tyre_deflection_free_rolling(step);
    tnc_set_tyre_deflection_camber(tyre_properties, vertical, step);
    tnc_set_tyre_deflection_total(step);
    return TNC_SUCCESS;
}

// contact (contour deflection), tyre properties, vertical block, step => free-rolling and tyre deflection
int tnc_set_tyre_deflection_motorcycle(const tnc_contact *contact, const tnc_tyre_properties *tyre_properties,
                                       const tnc_tyre_properties_vertical *vertical, tnc_step_data *step)
{
    (void)tyre_properties;
    (void)vertical;
    TNC_REQUIRE(contact != NULL);
    TNC_REQUIRE(step != NULL);
    step->deflection_free_rolling = tnc_contact_get_deflection_free_rolling(contact);
    tnc_set_tyre_deflection_vertical(step);
    return TNC_SUCCESS;
}

// thermal model (dpi), tyre properties, vertical block, results (undamped load), step => Re (car)
int tnc_set_effective_radius_car(const tnc_temperature *temperature, const tnc_tyre_properties *tyre_properties,
                                 const tnc_tyre_properties_vertical *vertical, const tnc_vertical_load_results *results,
                                 tnc_step_data *step)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(results != NULL);
    TNC_REQUIRE(step != NULL);
    step->effective_rolling_radius = tnc_calculate_effective_radius(
        vertical->BREFF, vertical->DREFF, vertical->FREFF, vertical->VERTICAL_STIFFNESS, results->load_undamped,
        tyre_properties->model.FNOMIN, vertical->PFZ1, tnc_temperature_get_dpi(temperature), step->free_radius, 1.0);
    return TNC_SUCCESS;
}

// thermal model, tyre properties, vertical block, results, step => Re from R0z and the raw camber (motorcycle)
int tnc_set_effective_radius_motorcycle(const tnc_temperature *temperature,
                                        const tnc_tyre_properties *tyre_properties,
                                        const tnc_tyre_properties_vertical *vertical,
                                        const tnc_vertical_load_results *results, tnc_step_data *step)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(results != NULL);
    TNC_REQUIRE(step != NULL);
    step->effective_rolling_radius = tnc_calculate_effective_radius(
        vertical->BREFF, vertical->DREFF, vertical->FREFF, vertical->VERTICAL_STIFFNESS, results->load_undamped,
        tyre_properties->model.FNOMIN, vertical->PFZ1, tnc_temperature_get_dpi(temperature),
        step->effective_radius_zero_load, std::cos(step->inclination_angle_raw));
    return TNC_SUCCESS;
}

// contact (curvatures), R0, deflection, step => Re corrected for the road curvature in place
int tnc_apply_effective_radius_curvature_correction(const tnc_contact *contact, double r0, double deflection,
                                                    tnc_step_data *step)
{
    TNC_REQUIRE(contact != NULL);
    TNC_REQUIRE(step != NULL);
    step->effective_rolling_radius = tnc_calculate_effective_radius_curvature_correction(
        step->effective_rolling_radius, r0, tnc_contact_get_external_road_curvature(contact),
        tnc_contact_get_effective_road_curvature(contact), deflection);
    return TNC_SUCCESS;
}

// step (free radius), belt => belt free-rolling deflection max(0, Rf - Rb)
int tnc_set_belt_deflection_free_rolling(tnc_step_data *step, tnc_belt_geometry *belt)
{
    TNC_REQUIRE(step != NULL);
    TNC_REQUIRE(belt != NULL);
    tnc_set_deflection_free_rolling_impl(&step->free_radius, &belt->loaded_belt_radius,
                                         &belt->belt_deflection_free_rolling);
    return TNC_SUCCESS;
}

// tyre properties, vertical block, step (the tyre's own radii and camber), belt => belt camber deflection
int tnc_set_belt_deflection_camber(const tnc_tyre_properties *tyre_properties,
                                   const tnc_tyre_properties_vertical *vertical, tnc_step_data *step,
                                   tnc_belt_geometry *belt)
{
    TNC_REQUIRE(tyre_properties != NULL);
    TNC_REQUIRE(vertical != NULL);
    TNC_REQUIRE(step != NULL);
    TNC_REQUIRE(belt != NULL);
    belt->belt_deflection_camber = step_camber_deflection(tyre_properties, vertical, step);
    return TNC_SUCCESS;
}

// belt => belt deflection max(0, free-rolling + camber)
int tnc_set_belt_deflection_total(tnc_belt_geometry *belt)
{
    TNC_REQUIRE(belt != NULL);
    tnc_set_deflection_total_impl(&belt->belt_deflection_free_rolling, &belt->belt_deflection_camber,
                                  &belt->belt_deflection_total);
    return TNC_SUCCESS;
}

// contact, tyre properties, vertical block, step, belt => belt deflections (car)
int tnc_set_belt_deflection_car(const tnc_contact *contact, const tnc_tyre_properties *tyre_properties,
                                const tnc_tyre_properties_vertical *vertical, tnc_step_data *step,
                                tnc_belt_geometry *belt)
{
    (void)contact;
    tnc_set_belt_deflection_free_rolling(step, belt);
    tnc_set_belt_deflection_camber(tyre_properties, vertical, step, belt);
    tnc_set_belt_deflection_total(belt);
    return TNC_SUCCESS;
}

// contact (belt deflection of the contour), tyre properties, vertical block, step, belt
// => belt deflections and the step's tyre deflection (motorcycle)
int tnc_set_belt_deflection_motorcycle(const tnc_contact *contact, const tnc_tyre_properties *tyre_properties,
                                       const tnc_tyre_properties_vertical *vertical, tnc_step_data *step,
                                       tnc_belt_geometry *belt)
{
    (void)tyre_properties;
    (void)vertical;
    TNC_REQUIRE(contact != NULL);
    TNC_REQUIRE(step != NULL);
    TNC_REQUIRE(belt != NULL);
    const double d = tnc_contact_get_belt_deflection_free_rolling(contact, belt);
    belt->belt_deflection_free_rolling = d;
    belt->belt_deflection_total = d;
    tnc_set_deflection_vertical_impl(&step->inclination_angle_raw, &d, &step->tyre_deflection);
    return TNC_SUCCESS;
}

} // extern "C"
