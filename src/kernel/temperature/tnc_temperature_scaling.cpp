// Scaling half of the temperature and velocity model: eleven force-model scalings from the
// temperatures, load and speed, and the inflation-pressure ratio from the gas temperature, each
// passed through a first-order filter.
#include <algorithm>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"

namespace {

constexpr double kFilterGain = 62.8318530718; // 10 Hz
constexpr double kShapeClamp = 0.999;
constexpr double kPeakFlatTolerance = TNC_EPS2;
constexpr double kVelocityShapeTolerance = TNC_EPS2;

// lo, x, hi => x limited to [lo, hi] (NaN gives lo)
double clamp(double x, double lo, double hi)
{
    return std::max(lo, std::min(x, hi));
}

// Operating point shared by the eleven formulas.
struct scaling_inputs {
    double fz;
    double dfz;
    double vx;
    double v0;
    double vr;
    double t_surface;
    double t_effective;
    double half_length;
    double kappa;
    double alpha;
};

// PT3, PT4, dfz => reference temperature D of the peak and curvature scalings
double reference_temperature(double pt3, double pt4, const scaling_inputs &in)
{
    return pt3 + pt4 * in.dfz;
}

// PT1..PT5 (peak, optimum temperature, reference offset, its load slope, width), PV1, dfz, vr, T0
// => peak friction scaling, 1 at the reference temperature D and PT1 at the optimum PT2
double peak_scaling(double pt1, double pt2, double pt3, double pt4, double pt5, double pv1, const scaling_inputs &in)
{
    const double d = reference_temperature(pt3, pt4, in);
    const double ld = pt5 * std::log(d / pt2);
    const double f = std::exp(-0.5 * ld * ld);
    const double lt = pt5 * std::log((in.t_surface + pv1 * in.vr) / pt2);
    const double w = std::exp(-0.5 * lt * lt);
    // With the reference at the optimum (F = 1, also when PT5 = 0) the curve cannot be normalised to 1
    // there; it is flat at PT1, which is also what the formula gives wherever w = 1.
    const double g = (1.0 - f) < kPeakFlatTolerance ? pt1 : (pt1 * f - 1.0) / (f - 1.0);
    return g + w * (pt1 - g);
}

// PT1..PT6, PV1..PV3, operating point => slip-stiffness scaling
double slip_stiffness_scaling(double pt1, double pt2, double pt3, double pt4, double pt5, double pt6, double pv1,
                              double pv2, double pv3, const scaling_inputs &in)
{
    const double exponent_raw = pt2 + pt3 * in.dfz + pt4 * in.dfz * in.dfz;
    const double exponent = exponent_raw >= 0.0 ? exponent_raw : 0.0;
    const double k_t = std::pow(in.t_effective / (pt5 + pt6 * in.dfz), -exponent);
    const double k_v = pv2 + pv3 * in.dfz;
    // atan(c v)/atan(c) tends to v as c goes to 0: the limit replaces the 0/0 at PV1 = 0.
    const double speed_ratio = in.vx / in.v0;
    const double speed_shape = std::fabs(pv1) < kVelocityShapeTolerance
                                   ? speed_ratio
                                   : std::atan(speed_ratio * pv1) / std::atan(pv1);
    return ((1.0 - k_v) * speed_shape + k_v) * (pt1 + (1.0 - pt1) * k_t);
}

// PC1, raw peak scaling => force shape scaling
double shape_scaling(double pc1, double peak)
{
    const double s =
        1.0 - TNC_TWO_OVER_PI * std::asin(clamp(std::sin((2.0 - pc1) * TNC_PI_HALF) / peak, -kShapeClamp, kShapeClamp));
    const double c = pc1 >= 1.0 ? clamp(s + 1.0, 1.0, 2.0) : clamp(1.0 - s, 0.0, 1.0);
    return c / pc1;
}

// PEV1, PDV1, PT3, PT4 (reference temperature), curvature coefficients by slip sign, slip, operating point
// => curvature offset in [0, 1]
double curvature_offset(double pev1, double pdv1, double pt3, double pt4, double pe1, double pe2, double pe3,
                        double pe4, double slip, const scaling_inputs &in)
{
    const double d = reference_temperature(pt3, pt4, in);
    const double e = slip < 0.0 ? pe3 + pe4 * in.dfz : pe1 + pe2 * in.dfz;
    return clamp((1.0 - pev1 * in.vr) * ((in.t_surface + pdv1 * in.vr - d) / d) * e, 0.0, 1.0);
}

// structural stiffness, slip stiffness over patch half-length, raw slip-stiffness scaling => carcass scaling
double carcass_scaling(double structural_stiffness, double patch_stiffness, double slip_scaling)
{
    // The structural stiffness is the carcass and the tread in series. The temperature scales the
    // tread, whose share of the compliance is structural over patch stiffness; the carcass keeps its
    // own. Within the tyre's data the share lies between 0 and 1. Far beyond its loads the slip
    // stiffness formulas fall through zero and change sign: the share passes 1 or turns negative, the
    // carcass would need a negative compliance, and the denominator crosses zero, the stiffness
    // turning infinite or negative. So the share is taken by its size, at most 1: there the stiffness
    // scales at most as the tread does, and in the tread's direction. A share that is not a number (no
    // load, no contact patch) gives a scaling that is none either, which the filter passes over.
    const double share = std::fabs(structural_stiffness / patch_stiffness);
    const double tread_share = share > 1.0 ? 1.0 : share;
    return 1.0 / (tread_share * (1.0 / slip_scaling - 1.0) + 1.0);
}

// started mark, time of the last update => true once the filter has taken an update. The mark tells
// it; an image of an earlier version has no mark, and there the time -1 stood for "not yet". An
// update at -1 s is a time like any other: it sets the mark.
bool filter_has_started(double started_mark, double last_time)
{
    return started_mark != 0.0 || last_time != -1.0;
}

// first update flag, filtered value, raw value, gain => filtered value stepped toward the raw one
double filter_step(bool first, double filtered, double raw, double gain)
{
    // A raw value that is not a number (no contact patch, no load, a logarithm of a negative ratio)
    // must not enter the filter: it would stay there for the rest of the simulation.
    if (!std::isfinite(raw)) {
        return filtered;
    }
    return first ? raw : filtered + (raw - filtered) * gain;
}

// tyre data, out low and high => range of the pressure ratio: the data's pressure range over the
// inflation pressure
void pressure_ratio_range(const tnc_tyre_properties *tp, double *p_low, double *p_high)
{
    *p_low = tp->operating_ranges.PRESMIN / tp->model.INFLPRES;
    *p_high = tp->operating_ranges.PRESMAX / tp->model.INFLPRES;
}

// tyre data, pressure ratio => the normalised pressure offset of that ratio
double pressure_offset(const tnc_tyre_properties *tp, double ratio)
{
    return (tp->model.INFLPRES / tp->model.NOMPRES) * (ratio - 1.0);
}

// value, ends a and b (either order) of the raw values' range, the neutral value a filter starts
// from => true when the value lies where the filter can take it: between the lowest and the highest
// of the three. An explicit filter step between two values stays between them but for its rounding,
// a few units in the last place: that much is allowed beyond either end.
bool within(double value, double a, double b, double neutral)
{
    const double low = std::min(std::min(a, b), neutral);
    const double high = std::max(std::max(a, b), neutral);
    const double rounding = 1e-12 * (1.0 + std::fabs(low) + std::fabs(high));
    return value >= low - rounding && value <= high + rounding;
}

// previous update time, time => filter gain of an explicit 10 Hz step over the elapsed time, at most 1
double filter_gain(double last_time, double time)
{
    // Past 1/62.83 s the explicit step would overshoot the raw value, and from twice that on it would
    // diverge between sparse updates: a longer gap takes the raw value, most of the way to which the
    // filter would have come by then (63 % at 16 ms).
    return std::min(1.0, kFilterGain * std::max(0.0, time - last_time));
}

// first update flag, previous update time, time => the filter's new time: never back, so that an
// evaluation behind the last (a host's retry after a rejected stage) neither steps the filter back nor
// lets a later one filter the same stretch twice
double filter_time(bool first, double last_time, double time)
{
    return first ? time : std::max(last_time, time);
}

} // namespace

extern "C" {

// state => TNC_TRUE once its scaling filter has taken an update
int tnc_temperature_scalings_filtered(const tnc_temperature_transient_values *state)
{
    TNC_REQUIRE(state != NULL);
    return filter_has_started(state->scaling_filtered, state->scaling_update_time) ? TNC_TRUE : TNC_FALSE;
}

// state => TNC_TRUE once its pressure filter has taken an update
int tnc_temperature_pressure_filtered(const tnc_temperature_transient_values *state)
{
    TNC_REQUIRE(state != NULL);
    return filter_has_started(state->pressure_filtered, state->pressure_update_time) ? TNC_TRUE : TNC_FALSE;
}

// model, result (Fz, patch, time), wheel input (|Vx|), slips => the eleven unfiltered scalings
int tnc_temperature_update_scaling_raw(const tnc_temperature *temperature, const tnc_result_structure *result,
                                       const tnc_wheel_input *wheel_input, const tnc_mf_input *mf_input,
                                       double raw[TNC_TEMPERATURE_SCALING_COUNT])
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(result != NULL);
    TNC_REQUIRE(wheel_input != NULL);
    TNC_REQUIRE(mf_input != NULL);
    TNC_REQUIRE(raw != NULL);
    const tnc_tyre_properties *tp = temperature->tyre_properties;
    const tnc_tyre_properties_tvx &c = tp->tvx;
    const double fnomin = tp->model.FNOMIN;
    const double r0 = tp->model.UNLOADED_RADIUS;

    scaling_inputs in;
    in.fz = result->tyre_loads.contact_force.z;
    in.dfz = (in.fz - fnomin) / fnomin;
    // The speed acts by its size, as it does on the temperatures: rolling backwards the signed speed
    // took the slip stiffnesses below those at rest at the same temperature and load (and, where the
    // speed's share of them is large, through zero to a force of the wrong sign). Forwards the size
    // is the speed.
    in.vx = std::fabs(wheel_input->velocity.x);
    in.v0 = tp->model.LONGVL;
    in.vr = (in.vx - in.v0) / in.v0;
    in.t_surface = tnc_temperature_get_tread_surface_temperature(temperature);
    in.t_effective = 0.5 * (tnc_temperature_get_tread_bulk_temperature(temperature) + in.t_surface);
    in.half_length = result->contact_patch_dimensions.half_length;
    in.kappa = mf_input->kappa_kin;
    in.alpha = mf_input->alpha_kin;

    const double lon_peak = peak_scaling(c.PDXT1, c.PDXT2, c.PDXT3, c.PDXT4, c.PDXT5, c.PDXV1, in);
    const double lon_slip = slip_stiffness_scaling(c.PKXT1, c.PKXT2, c.PKXT3, c.PKXT4, c.PKXT5, c.PKXT6, c.PKXV1,
                                                   c.PKXV2, c.PKXV3, in);
    const double lat_peak = peak_scaling(c.PDYT1, c.PDYT2, c.PDYT3, c.PDYT4, c.PDYT5, c.PDYV1, in);
    const double lat_slip = slip_stiffness_scaling(c.PKYT1, c.PKYT2, c.PKYT3, c.PKYT4, c.PKYT5, c.PKYT6, c.PKYV1,
                                                   c.PKYV2, c.PKYV3, in);

    const tnc_tyre_properties_longitudinal &lon = tp->longitudinal;
    const tnc_tyre_properties_lateral &lat = tp->lateral;
    const double kx = in.fz * (lon.PKX1 + lon.PKX2 * in.dfz) * std::exp(lon.PKX3 * in.dfz);
    const double ky = -fnomin * lat.PKY1 * std::sin(lat.PKY4 * std::atan(in.fz / (fnomin * lat.PKY2)));
    const double load_ratio = in.fz / fnomin;
    const double yaw_patch_stiffness = ky * load_ratio * r0 * (tp->aligning.QDZ1 + tp->aligning.QDZ2 * in.dfz) /
                                       (in.half_length / 3.0);

    raw[TNC_TEMPERATURE_SCALING_LONGITUDINAL_PEAK] = lon_peak;
    raw[TNC_TEMPERATURE_SCALING_LONGITUDINAL_SLIP_STIFFNESS] = lon_slip;
    raw[TNC_TEMPERATURE_SCALING_LATERAL_PEAK] = lat_peak;
    raw[TNC_TEMPERATURE_SCALING_LATERAL_SLIP_STIFFNESS] = lat_slip;
    raw[TNC_TEMPERATURE_SCALING_LONGITUDINAL_SHAPE] = shape_scaling(lon.PCX1, lon_peak);
    raw[TNC_TEMPERATURE_SCALING_LATERAL_SHAPE] = shape_scaling(lat.PCY1, lat_peak);
    raw[TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET] = curvature_offset(
        c.PEXV1, c.PDXV1, c.PDXT3, c.PDXT4, c.PEXT1, c.PEXT2, c.PEXT3, c.PEXT4, in.kappa, in);
    raw[TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET] = curvature_offset(
        c.PEYV1, c.PDYV1, c.PDYT3, c.PDYT4, c.PEYT1, c.PEYT2, c.PEYT3, c.PEYT4, in.alpha, in);
    raw[TNC_TEMPERATURE_SCALING_LONGITUDINAL_STIFFNESS] =
        carcass_scaling(tp->longitudinal_structure.LONGITUDINAL_STIFFNESS, kx / in.half_length, lon_slip);
    raw[TNC_TEMPERATURE_SCALING_LATERAL_STIFFNESS] =
        carcass_scaling(tp->lateral_structure.LATERAL_STIFFNESS, ky / in.half_length, lat_slip);
    raw[TNC_TEMPERATURE_SCALING_YAW_STIFFNESS] =
        carcass_scaling(load_ratio * tp->yaw_structure.YAW_STIFFNESS, yaw_patch_stiffness, lat_slip);
    return TNC_SUCCESS;
}

// model, raw scalings, time => filtered scalings, update time, scaled_once
int tnc_temperature_apply_filter_temperature_scaling(tnc_temperature *temperature,
                                                     const double raw[TNC_TEMPERATURE_SCALING_COUNT], double time)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(raw != NULL);
    tnc_temperature_transient_values *v = &temperature->transient;
    const bool first = !filter_has_started(v->scaling_filtered, v->scaling_update_time);
    const double gain = filter_gain(v->scaling_update_time, time);
    for (int i = 0; i < TNC_TEMPERATURE_SCALING_COUNT; ++i) {
        v->scalings[i] = filter_step(first, v->scalings[i], raw[i], gain);
    }
    v->scaling_update_time = filter_time(first, v->scaling_update_time, time);
    v->scaling_filtered = 1.0;
    temperature->scaled_once = 1;
    return TNC_SUCCESS;
}

// model, result, wheel input, slips => scalings formed and filtered as the mode asks
int tnc_temperature_update_scaling(tnc_temperature *temperature, const tnc_result_structure *result,
                                   const tnc_wheel_input *wheel_input, const tnc_mf_input *mf_input)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(result != NULL);
    const int mode = temperature->mode;
    if (mode == TNC_TEMPERATURE_MODE_OFF) {
        return TNC_SUCCESS;
    }
    if (mode == TNC_TEMPERATURE_MODE_SCALING_ONCE && temperature->scaled_once) {
        return TNC_SUCCESS;
    }
    double raw[TNC_TEMPERATURE_SCALING_COUNT];
    tnc_temperature_update_scaling_raw(temperature, result, wheel_input, mf_input, raw);
    return tnc_temperature_apply_filter_temperature_scaling(temperature, raw, result->time);
}

// model => unfiltered pressure ratio (limited to the file's pressure range) and normalised offset
int tnc_temperature_update_pressure_scaling_raw(const tnc_temperature *temperature, double raw[2])
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(raw != NULL);
    const tnc_tyre_properties *tp = temperature->tyre_properties;
    double low = 0.0;
    double high = 0.0;
    pressure_ratio_range(tp, &low, &high);
    const double ratio = tnc_enforce_limits_with_warnings(low, temperature->transient.core_temperature / tp->tvx.PPT1,
                                                          high, TNC_LIMIT_INFLATION_PRESSURE);
    raw[0] = ratio;
    raw[1] = pressure_offset(tp, ratio);
    return TNC_SUCCESS;
}

// model, raw ratio and offset, time => filtered ratio and offset, update time
int tnc_temperature_apply_filter_pressure_scaling(tnc_temperature *temperature, const double raw[2], double time)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(raw != NULL);
    tnc_temperature_transient_values *v = &temperature->transient;
    const bool first = !filter_has_started(v->pressure_filtered, v->pressure_update_time);
    const double gain = filter_gain(v->pressure_update_time, time);
    v->inflation_pressure_scaling = filter_step(first, v->inflation_pressure_scaling, raw[0], gain);
    v->normalized_pressure_offset = filter_step(first, v->normalized_pressure_offset, raw[1], gain);
    v->pressure_update_time = filter_time(first, v->pressure_update_time, time);
    v->pressure_filtered = 1.0;
    return TNC_SUCCESS;
}

// model, time => pressure ratio and offset from the gas temperature (mode 3 only)
int tnc_temperature_update_pressure_scaling(tnc_temperature *temperature, double time)
{
    TNC_REQUIRE(temperature != NULL);
    if (temperature->mode != TNC_TEMPERATURE_MODE_TRANSIENT_PRESSURE) {
        return TNC_SUCCESS;
    }
    double raw[2];
    tnc_temperature_update_pressure_scaling_raw(temperature, raw);
    return tnc_temperature_apply_filter_pressure_scaling(temperature, raw, time);
}

// model, state => 1 when its curvature offsets lie in [0, 1] (their formula's limits), and its
// pressure ratio and offset within the data's pressure range (mode 3) or at their neutral values
// (the other modes never form them); else 0
int tnc_temperature_scalings_fit(const tnc_temperature *temperature, const tnc_temperature_transient_values *state)
{
    TNC_REQUIRE(temperature != NULL);
    TNC_REQUIRE(state != NULL);
    const tnc_tyre_properties *tp = temperature->tyre_properties;
    const double *scalings = state->scalings;
    if (!within(scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET], 0.0, 1.0, 0.0) ||
        !within(scalings[TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET], 0.0, 1.0, 0.0)) {
        return TNC_FALSE;
    }
    if (temperature->mode != TNC_TEMPERATURE_MODE_TRANSIENT_PRESSURE) {
        return state->inflation_pressure_scaling == 1.0 && state->normalized_pressure_offset == 0.0 ? TNC_TRUE
                                                                                                     : TNC_FALSE;
    }
    double low = 0.0;
    double high = 0.0;
    pressure_ratio_range(tp, &low, &high);
    return within(state->inflation_pressure_scaling, low, high, 1.0) &&
                   within(state->normalized_pressure_offset, pressure_offset(tp, low), pressure_offset(tp, high), 0.0)
               ? TNC_TRUE
               : TNC_FALSE;
}

} // extern "C"
