// Tyre-data check: model version, defaults and estimates of missing values, tyre type, contact-patch
// shape parameters, the overturning form, the belt, carcass and residual stiffnesses, and the
// refusal of values that the model would divide by.
#include "kernel/parser/tnc_tyre_data_check.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/magicformula/tnc_model_version.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

constexpr double kMissing = TNC_EPS;       // a value below this counts as not given
constexpr double kNegligible = TNC_EPS4;   // |x| at or below this counts as zero
constexpr double kTwoPi = 6.2831854;
constexpr double kTwoPiMass = 6.2831845;   // the mass estimate's own value
constexpr double kTreadThickness = 0.008;

// tyre properties => the model version set by the first step
int version_of(const tnc_tyre_properties *tp)
{
    return tp->model.fittype_enum.value;
}

// value => true when it is below the missing threshold (NaN is never missing)
bool missing(double value)
{
    return value < kMissing;
}

// |x| <= 1e-20
bool negligible(double value)
{
    return std::fabs(value) <= kNegligible;
}

// carcass a, belt b => a b / (b - a) limited to 100 b: the residual spring that with b in series gives a
double series_remainder(double a, double b)
{
    return std::min(a * b / (b - a), 100.0 * b);
}

// carcass stiffness from the patch stiffness p and the overall stiffness k: k p / (p - k)
double carcass_from_patch(double overall, double patch)
{
    return overall * patch / (patch - overall);
}

// key, value => ERROR and false unless value > 0
bool require_positive(const char *key, double value)
{
    if (value > 0.0) {
        return true;
    }
    TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error: The property %s must be greater than zero, but is %g.", key, value);
    return false;
}

// key, value => ERROR and false when value is zero or not a finite number
bool require_nonzero(const char *key, double value)
{
    if (value != 0.0 && std::isfinite(value)) {
        return true;
    }
    TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error: The property %s must not be zero, but is %g.", key, value);
    return false;
}

// estimated belt-to-rim stiffness k, inertia m, frequency, stiffness => when the frequency is missing,
// the stiffness := k and the frequency := sqrt(k / m) / 2 pi; otherwise both are left as they are
void estimate_eigen_frequency(double stiffness_estimate, double inertia, double *frequency, double *stiffness)
{
    if (missing(*frequency)) {
        *stiffness = stiffness_estimate;
        *frequency = std::sqrt(stiffness_estimate / inertia) / kTwoPi;
    }
}

// tyre properties => pressure range defaulted from the nominal pressure where it is negative
void default_pressure_range(tnc_tyre_properties *tp)
{
    tnc_set_default_from_scaled_parameter(&tp->model.NOMPRES, &tp->operating_ranges.PRESMIN, 0.0, 0.5);
    tnc_set_default_from_scaled_parameter(&tp->model.NOMPRES, &tp->operating_ranges.PRESMAX, 0.0, 1.5);
}

} // namespace

extern "C" {

// target, value, threshold => target = value when threshold > target; 0
int tnc_set_default_parameter(double *target, double value, double threshold)
{
    TNC_REQUIRE(target != NULL);
    if (threshold > *target) {
        *target = value;
    }
    return TNC_SUCCESS;
}

// source, target, threshold, factor => target = factor source when threshold > target; 0
int tnc_set_default_from_scaled_parameter(const double *source, double *target, double threshold, double factor)
{
    TNC_REQUIRE(source != NULL);
    TNC_REQUIRE(target != NULL);
    if (threshold > *target) {
        *target = factor * *source;
    }
    return TNC_SUCCESS;
}

// frequency, mass => (6.2831854 frequency)^2 mass
double tnc_calculate_belt_to_rim_stiffness(double frequency, double mass)
{
    const double omega = kTwoPi * frequency;
    return omega * omega * mass;
}

// frequency, mass, out => belt-to-rim stiffness into out; 0
int tnc_set_belt_to_rim_stiffness_impl(const double *frequency, const double *mass, double *out)
{
    *out = tnc_calculate_belt_to_rim_stiffness(*frequency, *mass);
    return TNC_SUCCESS;
}

// tyre properties => model version record from FITTYP; -1 for an unknown version
int tnc_set_fittype_enum(tnc_tyre_properties *tyre_properties)
{
    int status = TNC_SUCCESS;
    const int version = tnc_convert_fittyp(&tyre_properties->model.FITTYP, &status);
    tyre_properties->model.fittype_enum.isSet = TNC_TRUE;
    tyre_properties->model.fittype_enum.value = version;
    if (status != TNC_SUCCESS) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Input error: FITTYP %g is not a supported model version.",
                 tyre_properties->model.FITTYP);
        return -1;
    }
    return TNC_SUCCESS;
}

// tyre properties => rim radius and aspect ratio estimated when missing; 0
int tnc_check_tyre_data_dimension(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    tnc_set_default_from_scaled_parameter(&tp->model.UNLOADED_RADIUS, &tp->dimension.RIM_RADIUS, kMissing, 0.5);
    if (missing(tp->dimension.ASPECT_RATIO)) {
        const double percent = 100.0 * (tp->model.UNLOADED_RADIUS - tp->dimension.RIM_RADIUS) / tp->general.WIDTH;
        tp->dimension.ASPECT_RATIO = std::trunc(percent) / 100.0;
    }
    return TNC_SUCCESS;
}

// tyre properties => pressure and load ranges defaulted from the nominal values; 0
int tnc_check_tyre_data_ranges(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    default_pressure_range(tp);
    tnc_set_default_from_scaled_parameter(&tp->model.FNOMIN, &tp->operating_ranges.FZMAX, 0.0, 3.0);
    return TNC_SUCCESS;
}

// tyre properties => missing masses and inertias estimated from the tyre's size; -1 without a size
int tnc_estimate_tyre_mass_inertia(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    tnc_tyre_properties_inertia &in = tp->inertia;
    if (!missing(in.MASS) && !missing(in.IXX) && !missing(in.IYY) && !missing(in.BELT_MASS) &&
        !missing(in.BELT_IXX) && !missing(in.BELT_IYY)) {
        return TNC_SUCCESS;
    }
    const double r0 = tp->model.UNLOADED_RADIUS;
    const double w = tp->general.WIDTH;
    const double r = tp->dimension.RIM_RADIUS;
    if (missing(w) || missing(r) || missing(r0)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Invalid or missing input values for width, rim radius or unloaded radius.");
        return -1;
    }
    const double g = (r0 - kTreadThickness) * (r0 - kTreadThickness);
    const double e = (kTwoPiMass * r0 - 0.0502654832) * w * 15.7018;
    const double f = kTwoPiMass * r * 0.4177;
    const double h = 13.205213675545 * (g - r * r);
    const double mt = 2.0 * f + 4.0 * h + e;
    const double m = mt * r0 * r0;
    const double o = (g + r * r) * h;
    const double iy = 2.0 * o + e * g + 2.0 * f * r * r;
    const double cs = 0.5 * h * (w * w + g + r * r);
    const double t = (e / 12.0) * (6.0 * g + w * w);
    const double ix = 2.0 * cs + t + 2.0 * (0.25 * f * w * w);
    if (missing(in.MASS)) {
        in.MASS = mt;
    }
    if (missing(in.IXX)) {
        in.IXX = ix / m * in.MASS * r0 * r0;
    }
    if (missing(in.IYY)) {
        in.IYY = iy / m * in.MASS * r0 * r0;
    }
    if (missing(in.BELT_MASS)) {
        in.BELT_MASS = (e + h) / mt * in.MASS;
    }
    if (missing(in.BELT_IXX)) {
        in.BELT_IXX = (cs + t) / ix * in.IXX;
    }
    if (missing(in.BELT_IYY)) {
        in.BELT_IYY = (0.7 * e * g + 0.7 * o) / iy * in.IYY;
    }
    return TNC_SUCCESS;
}

// tyre properties => bottoming offset reset when rim plus offset reach beyond the free radius; 0
int tnc_limit_bottoming_offset(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    if (tp->model.UNLOADED_RADIUS < tp->dimension.RIM_RADIUS + tp->vertical.BOTTOM_OFFST) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "Invalid or missing input value for Bottom offset.");
        tp->vertical.BOTTOM_OFFST = 0.01;
    }
    return TNC_SUCCESS;
}

// tyre properties => vertical stiffness estimated from pressure and size when missing; 0
int tnc_estimate_tyre_vertical_stiffness(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    if (missing(tp->vertical.VERTICAL_STIFFNESS)) {
        tp->vertical.VERTICAL_STIFFNESS =
            2.916 * tp->model.NOMPRES * std::sqrt(2.0 * tp->general.WIDTH * tp->model.UNLOADED_RADIUS);
    }
    return TNC_SUCCESS;
}

// tyre properties => contour pair checked (version 61 on); -1 when only one is given
int tnc_check_tyre_mc_contour_values(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    const int version = version_of(tp);
    if (!tnc_check_pelmar_version_ge_61(version)) {
        return TNC_SUCCESS;
    }
    double &a = tp->vertical.MC_CONTOUR_A;
    double &b = tp->vertical.MC_CONTOUR_B;
    if ((a > kMissing) != (b > kMissing)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Input error: One Motorcycle contour parameter is not defined correctly. It is "
                                     "zero or negative, while positive is expected.");
        return -1;
    }
    if (version == 61 && a == 0.5 && b == 0.5) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING,
                "The tyre properties MC_CONTOUR_A and MC_COUNTOUR_B both have the default value of 0.5.");
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "They are reset to 0.0 to avoid using Motorcyle behavior.");
        TNC_LOG(TNC_LOG_LEVEL_WARNING,
                "If Motorcycle behavior is needed, adjust at least one of the properties to a slightly different "
                "values.");
        a = 0.0;
        b = 0.0;
    }
    return TNC_SUCCESS;
}

// tyre properties => car or motorcycle from the contour pair; -1 and undetermined otherwise
int tnc_set_tyre_type(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    const bool a = tp->vertical.MC_CONTOUR_A > kMissing;
    const bool b = tp->vertical.MC_CONTOUR_B > kMissing;
    if (!a && !b) {
        tp->derived.tyre_type = TNC_TYRE_TYPE_CAR;
        return TNC_SUCCESS;
    }
    if (a && b) {
        if (tnc_check_pelmar_version_ge_61(version_of(tp))) {
            tp->derived.tyre_type = TNC_TYRE_TYPE_MOTORCYCLE;
            return TNC_SUCCESS;
        }
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Motorcycle tyre type is not supported for fittype older than 61.");
    }
    TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: could not determine tyre type.");
    tp->derived.tyre_type = TNC_TYRE_TYPE_UNDETERMINED;
    return -1;
}

// tyre properties => bottoming stiffness defaulted to 5 Cz, and never below Cz; 0
int tnc_limit_bottom_stiffness(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties_vertical &v = tyre_properties->vertical;
    if (missing(v.BOTTOM_STIFF)) {
        v.BOTTOM_STIFF = 5.0 * v.VERTICAL_STIFFNESS;
    } else {
        v.BOTTOM_STIFF = std::max(v.VERTICAL_STIFFNESS, v.BOTTOM_STIFF);
    }
    return TNC_SUCCESS;
}

// tyre properties => pressure increment (INFLPRES - NOMPRES) / NOMPRES; 0
int tnc_set_pressure_increment(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties_model &m = tyre_properties->model;
    tyre_properties->derived.pressure_increment = (m.INFLPRES - m.NOMPRES) / m.NOMPRES;
    return TNC_SUCCESS;
}

// tyre properties => pressures limited to the pressure range and the pressure increment; -1 on a crossed range
int tnc_check_tyre_data_correction(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    default_pressure_range(tp);
    const double lower = tp->operating_ranges.PRESMIN;
    const double upper = tp->operating_ranges.PRESMAX;
    if (lower > upper) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Boundary error. PRESMIN is higher than PRESMAX");
        return -1;
    }
    tp->model.NOMPRES = std::min(std::max(tp->model.NOMPRES, lower), upper);
    tp->model.INFLPRES = std::min(std::max(tp->model.INFLPRES, lower), upper);
    return tnc_set_pressure_increment(tp);
}

// tyre properties => the first crossed range of load, slip, slip angle or camber reported; -1 then
int tnc_chechk_tyre_data_bounds(tnc_tyre_properties *tyre_properties)
{
    const tnc_tyre_properties_operating_ranges &r = tyre_properties->operating_ranges;
    const char *text = nullptr;
    if (r.FZMIN > r.FZMAX) {
        text = "Boundary error. FZMIN is higher than FZMAX";
    } else if (r.KPUMIN > r.KPUMAX) {
        text = "Boundary error. KPUMIN is higher than KPUMAX";
    } else if (r.ALPMIN > r.ALPMAX) {
        text = "Boundary error. ALPMIN is higher than ALPMAX";
    } else if (r.CAMMIN > r.CAMMAX) {
        text = "Boundary error. CAMMIN is higher than CAMMAX";
    }
    if (text != nullptr) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, text);
        return -1;
    }
    return TNC_SUCCESS;
}

// tyre properties => contact-patch length parameters by model version; 0
int tnc_estimate_contact_patch_length_parameters(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties_contact &c = tyre_properties->contact;
    const int version = version_of(tyre_properties);
    if (tnc_check_pelmar_version_ge_61(version)) {
        if (negligible(c.Q_RA1) && negligible(c.Q_RA2)) {
            c.Q_RA1 = 0.67;
            c.Q_RA2 = 0.76;
        }
        c.Q_A1 = 0.0;
        c.Q_A2 = 0.0;
    } else if (tnc_check_pelmar_version_60(version)) {
        if (negligible(c.Q_A1) && negligible(c.Q_A2)) {
            c.Q_A1 = 0.0;
            c.Q_A2 = 0.0;
            c.Q_RA1 = 0.67;
            c.Q_RA2 = 0.76;
        }
    } else {
        c.Q_A1 = 0.0;
        c.Q_A2 = 0.0;
        c.Q_RA1 = 0.67;
        c.Q_RA2 = 0.76;
    }
    return TNC_SUCCESS;
}

// tyre properties => contact-patch width parameters defaulted (version 61 on); 0
int tnc_estimate_contact_patch_width_parameters(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties_contact &c = tyre_properties->contact;
    if (tnc_check_pelmar_version_ge_61(version_of(tyre_properties)) && negligible(c.Q_RB1) && negligible(c.Q_RB2)) {
        c.Q_RB1 = 1.24;
        c.Q_RB2 = -1.67;
    }
    return TNC_SUCCESS;
}

// tyre properties => which overturning-moment form the coefficients select; -1 when both are set
int tnc_set_tyre_overturning_alternative_equation(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties_overturning &o = tyre_properties->overturning;
    const double standard[] = {o.QSX1, o.QSX2, o.QSX3, o.QSX4, o.QSX5, o.QSX6, o.QSX7, o.QSX8, o.QSX9, o.QSX10, o.QSX11};
    const double alternative[] = {o.QSX12, o.QSX13, o.QSX14};
    // NaN compares unequal to 0, so it counts as set.
    const auto any_set = [](const double *values, int n) {
        for (int i = 0; i < n; ++i) {
            if (!(values[i] == 0.0)) {
                return true;
            }
        }
        return false;
    };
    const bool alternative_set = any_set(alternative, 3);
    const bool standard_set = any_set(standard, 11);
    if (!alternative_set) {
        o.overturning_alternative_equation = 0;
        return TNC_SUCCESS;
    }
    if (!standard_set) {
        o.overturning_alternative_equation = 1;
        return TNC_SUCCESS;
    }
    TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: The sets qSx1 - qSx11 and qSx12 - qSx14 cannot both be non-zero");
    return -1;
}

// tyre properties => residual damping defaulted; 0
int tnc_estimate_residual_damping(tnc_tyre_properties *tyre_properties)
{
    return tnc_set_default_parameter(&tyre_properties->structural_damping.DAMP_RESIDUAL, TNC_EPS, kMissing);
}

// tyre properties => longitudinal and lateral belt-to-rim stiffness from the file's frequencies; 0
int tnc_set_belt_to_rim_stiffness_linear(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    tnc_set_belt_to_rim_stiffness_impl(&tp->longitudinal_structure.FREQ_LONG, &tp->inertia.BELT_MASS,
                                       &tp->longitudinal_structure.belt_rim_stiffness_x);
    return tnc_set_belt_to_rim_stiffness_impl(&tp->lateral_structure.FREQ_LAT, &tp->inertia.BELT_MASS,
                                              &tp->lateral_structure.belt_rim_stiffness_y);
}

// tyre properties => windup belt-to-rim stiffness; 0
int tnc_set_belt_to_rim_stiffness_windup(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    return tnc_set_belt_to_rim_stiffness_impl(&tp->longitudinal_structure.FREQ_WINDUP, &tp->inertia.BELT_IYY,
                                              &tp->longitudinal_structure.belt_rim_stiffness_windup);
}

// tyre properties => yaw belt-to-rim stiffness; 0
int tnc_set_belt_to_rim_stiffness_yaw(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    return tnc_set_belt_to_rim_stiffness_impl(&tp->lateral_structure.FREQ_YAW, &tp->inertia.BELT_IXX,
                                              &tp->lateral_structure.belt_rim_stiffness_yaw);
}

// tyre properties => longitudinal stiffness 1.6 Cz when missing; 0
int tnc_estimate_tyre_longitudinal_stiffness(tnc_tyre_properties *tyre_properties)
{
    return tnc_set_default_from_scaled_parameter(&tyre_properties->vertical.VERTICAL_STIFFNESS,
                                                 &tyre_properties->longitudinal_structure.LONGITUDINAL_STIFFNESS,
                                                 kMissing, 1.6);
}

// tyre properties => lateral stiffness 0.6 Cz when missing; 0
int tnc_estimate_tyre_lateral_stiffness(tnc_tyre_properties *tyre_properties)
{
    return tnc_set_default_from_scaled_parameter(&tyre_properties->vertical.VERTICAL_STIFFNESS,
                                                 &tyre_properties->lateral_structure.LATERAL_STIFFNESS, kMissing, 0.6);
}

// tyre properties => yaw stiffness 2.55 NOMPRES WIDTH^3 when missing; 0
int tnc_estimate_tyre_yaw_stiffness(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    const double w = tp->general.WIDTH;
    return tnc_set_default_parameter(&tp->yaw_structure.YAW_STIFFNESS, 2.55 * tp->model.NOMPRES * w * w * w,
                                     kMissing);
}

// tyre properties => contact-patch half-length at the nominal load, by the model's own dimension formula
double tnc_estimate_contact_patch_length(const tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_loads loads;
    std::memset(&loads, 0, sizeof(loads));
    loads.contact_force.z = tyre_properties->model.FNOMIN;
    tnc_contact_patch_velocities velocities;
    std::memset(&velocities, 0, sizeof(velocities));
    tnc_simulation_mode mode;
    std::memset(&mode, 0, sizeof(mode));
    mode.limited_poles = 1;
    const double curvature = 0.0;
    tnc_contact_patch_dimensions dimensions;
    std::memset(&dimensions, 0, sizeof(dimensions));
    tnc_temperature *temperature = tnc_temperature_create(tyre_properties);
    // Without a model (out of memory, or a thermal mode this file cannot run) the dimensions use the
    // record's own pressure increment, which is what a new model would add nothing to.
    tnc_contact_patch_calculate_dimensions(&dimensions, temperature, tyre_properties, &loads, &velocities, &curvature,
                                           &mode);
    tnc_temperature_delete(&temperature);
    return dimensions.half_length;
}

// tyre properties => static carcass stiffnesses at the nominal load; -1 without a contact patch there
int tnc_set_static_carcass_stiffnesses(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    const double fz0 = tp->model.FNOMIN;
    const double fz0_scaled = tp->general.LFZO * fz0;
    const double dfz0 = (fz0 - fz0_scaled) / fz0_scaled;
    const double dpi = tp->derived.pressure_increment;
    const double r0 = tp->model.UNLOADED_RADIUS;
    const double a0 = tnc_estimate_contact_patch_length(tp);
    if (!(a0 > 0.0) || !std::isfinite(a0)) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                 "Input error: The contact patch length at the nominal load is %g; the carcass stiffnesses cannot "
                 "be estimated (check Q_RA1, Q_RA2, Q_A1, Q_A2, PFZ1 and VERTICAL_STIFFNESS).",
                 a0);
        return -1;
    }

    const tnc_tyre_properties_longitudinal &lon = tp->longitudinal;
    const double lon_exponent = lon.PKX3 * dfz0;
    const double lon_sign = lon_exponent >= 0.0 ? 1.0 : -1.0;
    const double kx_slip = fz0 * lon.LKX * (1.0 + lon.PPX1 * dpi + lon.PPX2 * dpi * dpi) *
                           (lon.PKX1 + lon.PKX2 * dfz0) * std::exp(lon_sign * std::min(std::fabs(lon_exponent), 50.0));
    const double kx = tp->longitudinal_structure.LONGITUDINAL_STIFFNESS;
    const double px = std::max(kx_slip / (lon.LKX * a0), 1.01 * kx);
    tp->longitudinal_structure.static_carcass_stiffness_x = carcass_from_patch(kx, px);

    const tnc_tyre_properties_lateral &lat = tp->lateral;
    const double ky_slip =
        std::fabs(lat.PKY1 * fz0_scaled * (1.0 + lat.PPY1 * dpi) *
                  std::sin(lat.PKY4 * std::atan(fz0 / std::max(lat.PKY2 * fz0_scaled * (1.0 + lat.PPY2 * dpi), TNC_EPS))) *
                  lat.LKY);
    const double ky = tp->lateral_structure.LATERAL_STIFFNESS;
    const double py = std::max(std::max(ky_slip, 1.0) / (lat.LKY * a0), 1.01 * ky);
    tp->lateral_structure.static_carcass_stiffness_y = carcass_from_patch(ky, py);

    const tnc_tyre_properties_aligning &al = tp->aligning;
    double eps = 1.0 - tp->general.PECP1 * (1.0 + tp->general.PECP2 * dfz0);
    eps = eps >= 0.0 ? eps + TNC_EPS2 : eps - TNC_EPS2;
    const double kpsi_slip = std::fabs((al.QDZ8 + al.QDZ9 * dfz0) * fz0 * r0 * al.LKZC * r0 / eps);
    const double kpsi = tp->yaw_structure.YAW_STIFFNESS;
    const double ppsi = std::max(std::max(kpsi_slip, 1.0) / (0.333 * a0 * al.LKZC), 1.01 * kpsi);
    tp->yaw_structure.static_carcass_stiffness_yaw = carcass_from_patch(kpsi, ppsi);
    return TNC_SUCCESS;
}

// tyre properties => missing belt eigenfrequencies and their stiffnesses from the carcass stiffnesses; 0
int tnc_estimate_tyre_eigen_frequencies(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    const double r0 = tp->model.UNLOADED_RADIUS;
    const double ccx = tp->longitudinal_structure.static_carcass_stiffness_x;
    const double ccy = tp->lateral_structure.static_carcass_stiffness_y;
    tnc_tyre_properties_longitudinal_structure &ls = tp->longitudinal_structure;
    tnc_tyre_properties_lateral_structure &lt = tp->lateral_structure;
    estimate_eigen_frequency(3.3333333333333335 * ccx, tp->inertia.BELT_MASS, &ls.FREQ_LONG,
                             &ls.belt_rim_stiffness_x);
    estimate_eigen_frequency(1.6666666666666667 * ccx * r0 * r0, tp->inertia.BELT_IYY, &ls.FREQ_WINDUP,
                             &ls.belt_rim_stiffness_windup);
    estimate_eigen_frequency(4.0 * ccy, tp->inertia.BELT_MASS, &lt.FREQ_LAT, &lt.belt_rim_stiffness_y);
    estimate_eigen_frequency(2.7027027027027026 * ccy * r0 * r0, tp->inertia.BELT_IXX, &lt.FREQ_YAW,
                             &lt.belt_rim_stiffness_yaw);
    return TNC_SUCCESS;
}

// tyre properties => static residual stiffnesses of carcass and belt springs in series; 0
int tnc_set_static_residual_stiffnesses(tnc_tyre_properties *tyre_properties)
{
    tnc_tyre_properties *tp = tyre_properties;
    const double r0 = tp->model.UNLOADED_RADIUS;
    tnc_tyre_properties_longitudinal_structure &ls = tp->longitudinal_structure;
    tnc_tyre_properties_lateral_structure &lt = tp->lateral_structure;
    tnc_tyre_properties_yaw_structure &ys = tp->yaw_structure;
    const double kbx = ls.belt_rim_stiffness_x;
    const double kbt = ls.belt_rim_stiffness_windup;
    const double kby = lt.belt_rim_stiffness_y;
    const double kbp = lt.belt_rim_stiffness_yaw;
    const double kx_belt = kbx * kbt / (kbx * r0 * r0 + kbt);
    const double ky_belt = kby * kbp / (kby * r0 * r0 + kbp);
    ls.static_residual_stiffness_x = series_remainder(ls.static_carcass_stiffness_x, kx_belt);
    ys.static_residual_stiffness_yaw = series_remainder(ys.static_carcass_stiffness_yaw, kbp);
    lt.static_residual_stiffness_y = series_remainder(lt.static_carcass_stiffness_y, ky_belt);
    if (ls.static_residual_stiffness_x < kMissing) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "Residual stiffness (CCX) is (almost) zero.");
        ls.static_residual_stiffness_x = 100.0 * kx_belt;
    }
    if (lt.static_residual_stiffness_y < kMissing) {
        TNC_LOG(TNC_LOG_LEVEL_WARNING, "Residual stiffness (CCY) is (almost) zero.");
        lt.static_residual_stiffness_y = 100.0 * ky_belt;
    }
    if (ys.static_residual_stiffness_yaw < kMissing) {
        ys.static_residual_stiffness_yaw = 100.0 * kbp;
    }
    return TNC_SUCCESS;
}

// tyre properties => ERROR for every property that a model equation divides by and that is unusable; -1 then
int tnc_check_tyre_data_divisors(tnc_tyre_properties *tyre_properties)
{
    const tnc_tyre_properties *tp = tyre_properties;
    bool ok = true;
    const struct {
        const char *key;
        double value;
    } positive[] = {
        {"FNOMIN", tp->model.FNOMIN},
        {"LFZO", tp->general.LFZO},
        {"UNLOADED_RADIUS", tp->model.UNLOADED_RADIUS},
        {"WIDTH", tp->general.WIDTH},
        {"LONGVL", tp->model.LONGVL},
        {"VXLOW", tp->model_settings.VXLOW},
        {"NOMPRES", tp->model.NOMPRES},
        {"INFLPRES", tp->model.INFLPRES},
        {"VERTICAL_STIFFNESS", tp->vertical.VERTICAL_STIFFNESS},
        {"MASS", tp->inertia.MASS},
        {"IYY", tp->inertia.IYY},
        {"BELT_MASS", tp->inertia.BELT_MASS},
        {"BELT_IXX", tp->inertia.BELT_IXX},
        {"BELT_IYY", tp->inertia.BELT_IYY},
    };
    for (const auto &p : positive) {
        ok = require_positive(p.key, p.value) && ok;
    }
    const struct {
        const char *key;
        double value;
    } scaling[] = {
        {"LKX", tp->longitudinal.LKX},
        {"LKY", tp->lateral.LKY},
        {"LKZC", tp->aligning.LKZC},
    };
    for (const auto &s : scaling) {
        ok = require_nonzero(s.key, s.value) && ok;
    }

    // The quadratic load law needs a real linear coefficient that gives Cz at the nominal load.
    const double r0 = tp->model.UNLOADED_RADIUS;
    const double fz0 = tp->model.FNOMIN;
    const double q_fz2 = tp->vertical.Q_FZ2;
    const double linear = r0 * tp->vertical.VERTICAL_STIFFNESS / fz0;
    if (tnc_check_pelmar_version_ge_60(version_of(tp)) && q_fz2 * fz0 / (r0 * r0) > TNC_EPS &&
        linear * linear < 4.0 * q_fz2) {
        TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                 "Input error: Q_FZ2 (%g) is too large for VERTICAL_STIFFNESS (%g): (UNLOADED_RADIUS * "
                 "VERTICAL_STIFFNESS / FNOMIN)^2 must be at least 4 * Q_FZ2.",
                 q_fz2, tp->vertical.VERTICAL_STIFFNESS);
        ok = false;
    }

    // The temperature and velocity model divides by its reference temperatures and material values,
    // each in the modes that use it.
    const double tv_model = tp->thermal_conditions.TV_MODEL;
    const int tv_mode = (tv_model > -1.0 && tv_model < 4.0) ? static_cast<int>(tv_model) : 0;
    if (std::trunc(tp->model.FITTYP) == 70.0 && tv_mode >= 1) {
        const tnc_tyre_properties_tvx &c = tp->tvx;
        const struct {
            const char *key;
            double value;
            int from_mode;
        } thermal[] = {
            {"PDXT2", c.PDXT2, 1},
            {"PDYT2", c.PDYT2, 1},
            {"CPRHO", c.CPRHO, 1},
            {"LAMBDA_TR", c.LAMBDA_TR, 1},
            {"LAMBDA_BL", c.LAMBDA_BL, 1},
            {"QRR_EM", c.QRR_EM, 2},
            {"PPT1", c.PPT1, 3},
        };
        for (const auto &t : thermal) {
            if (tv_mode >= t.from_mode) {
                ok = require_positive(t.key, t.value) && ok;
            }
        }
        if (tv_mode >= 2 && !(tp->dimension.RIM_RADIUS < r0)) {
            TNC_LOGF(TNC_LOG_LEVEL_ERROR,
                     "Input error: The property RIM_RADIUS (%g) must be smaller than UNLOADED_RADIUS (%g) for the "
                     "Temperature and Velocity model.",
                     tp->dimension.RIM_RADIUS, r0);
            ok = false;
        }
    }
    return ok ? TNC_SUCCESS : -1;
}

// tyre properties => every step run in order; 0 when all succeeded, else -1
int tnc_check_tyre_data(tnc_tyre_properties *tyre_properties)
{
    TNC_REQUIRE(tyre_properties != NULL);
    tnc_tyre_properties *tp = tyre_properties;
    int (*const steps[])(tnc_tyre_properties *) = {
        tnc_set_fittype_enum,
        tnc_check_tyre_data_dimension,
        tnc_check_tyre_data_ranges,
        tnc_estimate_tyre_mass_inertia,
        tnc_limit_bottoming_offset,
        tnc_estimate_tyre_vertical_stiffness,
        tnc_check_tyre_mc_contour_values,
        tnc_set_tyre_type,
        tnc_limit_bottom_stiffness,
        tnc_check_tyre_data_correction,
        tnc_chechk_tyre_data_bounds,
        tnc_estimate_contact_patch_length_parameters,
        tnc_estimate_contact_patch_width_parameters,
        tnc_set_tyre_overturning_alternative_equation,
        tnc_estimate_residual_damping,
        tnc_set_belt_to_rim_stiffness_linear,
        tnc_set_belt_to_rim_stiffness_windup,
        tnc_set_belt_to_rim_stiffness_yaw,
        tnc_estimate_tyre_longitudinal_stiffness,
        tnc_estimate_tyre_lateral_stiffness,
        tnc_estimate_tyre_yaw_stiffness,
        tnc_set_static_carcass_stiffnesses,
        tnc_estimate_tyre_eigen_frequencies,
        tnc_set_static_residual_stiffnesses,
        tnc_check_tyre_data_divisors,
    };
    int status = TNC_SUCCESS;
    for (const auto step : steps) {
        if (step(tp) != TNC_SUCCESS) {
            status = -1;
        }
    }
    return status;
}

// tyre properties => the tyre-data check
int tnc_parser_check_tyre_properties(tnc_tyre_properties *tyre_properties)
{
    return tnc_check_tyre_data(tyre_properties);
}

} // extern "C"
