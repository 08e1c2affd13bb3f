#include "kernel/dynamics/tnc_transient_coefs.h"

#include <algorithm>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact_patch_dimensions.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/magicformula/tnc_model_version.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"
#include "kernel/vertical_load_module/tnc_vertical_load_module.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

/* Largest magnitude of the exponent of the longitudinal slip stiffness. */
constexpr double kExponentLimit = 50.0;
/* Largest exponent of the model version 6 longitudinal relaxation length. */
constexpr double kRelaxationExponentLimit = 100.0;
/* Ratio that keeps the patch stiffness above the overall stiffness. */
constexpr double kPatchStiffnessMargin = 1.01;
/* Share of the stability length over which the yaw slip stiffness acts. */
constexpr double kRotationalLengthFactor = 0.333;

/* x, lo, hi => the smaller of x and hi, then the larger of that and lo */
double clamp_low_last(double x, double lo, double hi)
{
    return std::max(std::min(x, hi), lo);
}

/* tyre => the model version */
int model_version(const tnc_tyre_properties *p_tyre_properties)
{
    return tnc_get_model_version(&p_tyre_properties->model.fittype_enum);
}

/* Kt, Kr, R0 => stiffness of the belt's translation and rotation in series at the radius R0 */
double belt_series_stiffness(double kt, double kr, double r0)
{
    return kt * kr / (kt * r0 * r0 + kr);
}

} // namespace

/* thermal model (NULL: none), tyre => dpi: the tyre's pressure increment plus the thermal offset */
double tnc_transient_coefs_get_dpi(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre_properties)
{
    return p_temperature != NULL ? tnc_temperature_get_dpi(p_temperature)
                                 : p_tyre_properties->derived.pressure_increment;
}

/* Fz, PKX1, PKX2, PKX3, dfz, PPX1, PPX2, dpi => Kxk with the exponent clamped to +-50 */
double tnc_calculate_transient_stiffness_lon(double fz, double pkx1, double pkx2, double pkx3, double dfz,
                                             double ppx1, double ppx2, double dpi)
{
    double exponent = pkx3 * dfz;
    if (std::fabs(exponent) > kExponentLimit) {
        exponent = std::copysign(kExponentLimit, exponent);
    }
    return fz * (pkx1 + pkx2 * dfz) * std::exp(exponent) * (1.0 + ppx1 * dpi + ppx2 * dpi * dpi);
}

/* Fz0', PKY1..PKY5, PPY1, PPY2, gamma, dpi, Fz => Kya */
double tnc_calculate_transient_stiffness_lat(double fz0_scaled, double pky1, double pky2, double pky3, double pky4,
                                             double pky5, double ppy1, double ppy2, double gamma, double dpi,
                                             double fz)
{
    const double h = fz0_scaled;
    const double m = (pky2 * h + pky5 * gamma * gamma * h) * (1.0 + ppy2 * dpi);
    return std::fabs(pky1 * h * (1.0 + ppy1 * dpi) * std::sin(pky4 * std::atan(fz / std::max(m, TNC_EPS))) *
                     (1.0 - pky3 * std::fabs(gamma)));
}

/* PECP1, PECP2, Kzyr0, dfz, R0 => Kzyr0 R0 / (1 - PECP1 (1 + PECP2 dfz) + 1e-10 s) */
double tnc_calculate_stiffness_rot(double pecp1, double pecp2, double kzyr0, double dfz, double r0)
{
    const double denominator = 1.0 - pecp1 * (1.0 + pecp2 * dfz);
    const double guard = denominator >= 0.0 ? TNC_EPS2 : -TNC_EPS2;
    return kzyr0 * r0 / (denominator + guard);
}

/* Fz, QDZ8, QDZ9, R0, scale, dfz => Fz R0 scale (QDZ8 + QDZ9 dfz) */
double tnc_calculate_transient_stiffness_Kzyr0_06(double fz, double qdz8, double qdz9, double r0, double scale,
                                                  double dfz)
{
    return fz * r0 * scale * (qdz8 + qdz9 * dfz);
}

/* C0, PCF1, PCF2, PCF3, dpi, dfz_u => clamp(C0 (1 + PCF1 dfz_u + PCF2 dfz_u^2)(1 + PCF3 dpi), 0.1 C0, 10 C0) */
double tnc_calculate_overall_stiffness_contact(double c0, double pcf1, double pcf2, double pcf3, double dpi,
                                               double dfz_u)
{
    const double value = c0 * (1.0 + pcf1 * dfz_u + pcf2 * dfz_u * dfz_u) * (1.0 + pcf3 * dpi);
    return clamp_low_last(value, 0.1 * c0, 10.0 * c0);
}

/* C, LK, sigma, C0 => clamp(C / LK / sigma, 0.1 C0, 10 C0) */
double tnc_calculate_overall_stiffness_contact_06(double c, double lk, double sigma, double c0)
{
    return clamp_low_last(c / lk / sigma, 0.1 * c0, 10.0 * c0);
}

/* C0, Fz, FNOMIN, PCMZ1, dpi => clamp(Fz / FNOMIN C0 (1 + PCMZ1 dpi), 0.1 C0, 10 C0) */
double tnc_calculate_overall_stiffness_contact_rot(double c0, double fz, double fnomin, double pcmz1, double dpi)
{
    return clamp_low_last(fz / fnomin * c0 * (1.0 + pcmz1 * dpi), 0.1 * c0, 10.0 * c0);
}

/* C, L, Co, factor => max(C / (L factor), 1.01 Co) */
double tnc_calculate_patch_stiffness(double c, double l, double co, double factor)
{
    return std::max(c / (l * factor), kPatchStiffnessMargin * co);
}

/* Co, Cp => Co Cp / (Cp - Co) */
double tnc_calculate_carcass_stiffness(double co, double cp)
{
    return co * cp / (cp - co);
}

/* DAMP_VLOW, Cc, f => product */
double tnc_calculate_damping(double damp_vlow, double cc, double f)
{
    return damp_vlow * cc * f;
}

/* C, Cstatic, Ls => C / Cstatic + Ls */
double tnc_calculate_relaxation_length(double c, double c_static, double ls)
{
    return c / c_static + ls;
}

/* Fz, LSGKP, R0, FNOMIN, PTX1, PTX2, PTX3, dfz => model version 6 longitudinal relaxation length */
double tnc_calculate_relaxation_length_lon_06(double fz, double lsgkp, double r0, double fnomin, double ptx1,
                                              double ptx2, double ptx3, double dfz)
{
    return fz * lsgkp * r0 / fnomin * (ptx1 + ptx2 * dfz) * std::exp(std::min(-ptx3 * dfz, kRelaxationExponentLimit));
}

/* PTY1, PTY2, Fz, FNOMIN, PKY3, gamma, R0, LFZO, LSGAL => model version 6 lateral relaxation length */
double tnc_calculate_relaxation_length_lat_06(double pty1, double pty2, double fz, double fnomin, double pky3,
                                              double gamma, double r0, double lfzo, double lsgal)
{
    const double reference = pty2 * fnomin;
    const double guard = reference < 0.0 ? -TNC_EPS : TNC_EPS;
    return pty1 * std::sin(2.0 * std::atan(fz / (reference + guard))) *
           std::max(1.0 - pky3 * std::fabs(gamma), TNC_EPS) * r0 * lfzo * lsgal;
}

/* Cc, H => Cc H / (H - Cc), H first raised to 1.01 Cc (a non-number H gives 1.01 Cc) */
double tnc_calculate_residual_stiffness(double cc, double h)
{
    const double floor = kPatchStiffnessMargin * cc;
    if (!(h > floor)) {
        h = floor;
    }
    return cc * h / (h - cc);
}

/* one value => relaxation length of the longitudinal, lateral and rotational blocks; 0 */
int tnc_set_relaxation_length_longitudinal_lateral(double length, tnc_transient_coefs *p_transient_coefs)
{
    p_transient_coefs->longitudinal.relaxation_length = length;
    p_transient_coefs->lateral.relaxation_length = length;
    p_transient_coefs->rotational.relaxation_length = length;
    return TNC_SUCCESS;
}

/* block => relaxation length 0; 0 */
int tnc_set_relaxation_length_to_zero(tnc_transient_component_coefs *p_block)
{
    p_block->relaxation_length = 0.0;
    return TNC_SUCCESS;
}

/* DAMP_VLOW, switches, block => damping = DAMP_VLOW Cc f; 0 */
int tnc_set_transient_damping(double damp_vlow, const tnc_magic_formula_switches *p_switches,
                              tnc_transient_component_coefs *p_block)
{
    p_block->damping = tnc_calculate_damping(damp_vlow, tnc_get_carcass_stiffness(p_block), p_switches->fade);
    return TNC_SUCCESS;
}

/* block => damping 0; 0 */
int tnc_damping_to_zero(tnc_transient_component_coefs *p_block)
{
    p_block->damping = 0.0;
    return TNC_SUCCESS;
}

/* block => Cc */
double tnc_get_carcass_stiffness(const tnc_transient_component_coefs *p_block)
{
    return p_block->carcass_stiffness;
}

namespace {

/* tyre => true for a model version 6 tyre file */
bool is_version_06(const tnc_tyre_properties *p_tyre_properties)
{
    return tnc_check_pelmar_version_06(model_version(p_tyre_properties)) == TNC_TRUE;
}

/* version 6, PT coefficients given, C, LK, sigma, stiffness, its scaling, PCF1..3, dpi, dfz_u =>
 * overall stiffness of a translational block (longitudinal or lateral) */
double translational_overall_stiffness(bool version_06, bool pt_given, double c, double lk, double sigma,
                                       double stiffness, double stiffness_scaling, double pcf1, double pcf2,
                                       double pcf3, double dpi, double dfz_u)
{
    if (version_06) {
        return pt_given ? tnc_calculate_overall_stiffness_contact_06(c, lk, sigma, stiffness) : stiffness;
    }
    return tnc_calculate_overall_stiffness_contact(stiffness * stiffness_scaling, pcf1, pcf2, pcf3, dpi, dfz_u);
}

/* mode, the block's LK factor, length, length factor, block (C and Co set) => patch stiffness Cp */
void set_patch_stiffness(const tnc_simulation_mode *p_simulation_mode, double lk, double length, double factor,
                         tnc_transient_component_coefs *p_block)
{
    /* Without the pole limit the slip stiffness enters with its scaling factor. */
    const double c = tnc_has_limited_poles(p_simulation_mode) != TNC_FALSE ? p_block->slip_stiffness
                                                                           : p_block->slip_stiffness * lk;
    p_block->patch_stiffness = tnc_calculate_patch_stiffness(c, length, p_block->overall_stiffness, factor);
}

/* tyre, static carcass stiffness, block (Co and Cp set) => carcass stiffness Cc */
void set_carcass_stiffness(const tnc_tyre_properties *p_tyre_properties, double static_carcass,
                           tnc_transient_component_coefs *p_block)
{
    p_block->carcass_stiffness =
        tnc_check_pelmar_version_60(model_version(p_tyre_properties)) == TNC_TRUE
            ? static_carcass
            : tnc_calculate_carcass_stiffness(p_block->overall_stiffness, p_block->patch_stiffness);
}

/* mode, tyre, switches, static residual stiffness, belt stiffness H, block (Cc set) => with the rigid
 * ring the residual stiffness and no damping, else the low-speed damping */
void set_damping_or_residual_stiffness(const tnc_simulation_mode *p_simulation_mode,
                                       const tnc_tyre_properties *p_tyre_properties,
                                       const tnc_magic_formula_switches *p_switches, double static_residual,
                                       double h_belt, tnc_transient_component_coefs *p_block)
{
    if (tnc_dynamics_mode_is_rigid_ring(p_simulation_mode) == TNC_TRUE) {
        tnc_damping_to_zero(p_block);
        p_block->residual_stiffness = tnc_check_pelmar_version_60(model_version(p_tyre_properties)) == TNC_TRUE
                                          ? static_residual
                                          : tnc_calculate_residual_stiffness(p_block->carcass_stiffness, h_belt);
    } else {
        tnc_set_transient_damping(p_tyre_properties->structural_damping.DAMP_VLOW, p_switches, p_block);
    }
}

} // namespace

/* thermal model, tyre, vertical-load results, scaling, block => slip stiffness max(1/LKX, Kxk); 0 */
int tnc_set_transient_stiffness_lon(const tnc_temperature *p_temperature,
                                    const tnc_tyre_properties *p_tyre_properties,
                                    const tnc_vertical_load_results *p_vertical_load_results,
                                    const tnc_scaling_parameters *p_scaling, tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_vertical_load_results != NULL && p_scaling != NULL);
    TNC_REQUIRE(p_block != NULL);
    const tnc_tyre_properties_longitudinal &lon = p_tyre_properties->longitudinal;
    const double kxk = tnc_calculate_transient_stiffness_lon(
        p_vertical_load_results->load_bounded, lon.PKX1, lon.PKX2, lon.PKX3, p_vertical_load_results->dfz_bounded,
        lon.PPX1, lon.PPX2, tnc_transient_coefs_get_dpi(p_temperature, p_tyre_properties));
#if defined(TNC_EXTRA_CHECKS)
    if (std::fabs(kxk) <= TNC_EPS) {
        TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Stiffness is zero.");
    }
#endif
    p_block->slip_stiffness = std::max(1.0 / p_scaling->longitudinal.LKX, kxk);
    return TNC_SUCCESS;
}

/* thermal model, tyre, vertical-load results, scaling, step (camber), block => slip stiffness
 * max(1/LKY, Kya); 0 */
int tnc_set_transient_stiffness_lat(const tnc_temperature *p_temperature,
                                    const tnc_tyre_properties *p_tyre_properties,
                                    const tnc_vertical_load_results *p_vertical_load_results,
                                    const tnc_scaling_parameters *p_scaling, const tnc_step_data *p_step_data,
                                    tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_vertical_load_results != NULL && p_scaling != NULL);
    TNC_REQUIRE(p_step_data != NULL && p_block != NULL);
    const tnc_tyre_properties_lateral &lat = p_tyre_properties->lateral;
    const double kya = tnc_calculate_transient_stiffness_lat(
        p_tyre_properties->model.FNOMIN * p_tyre_properties->general.LFZO, lat.PKY1, lat.PKY2, lat.PKY3, lat.PKY4,
        lat.PKY5, lat.PPY1, lat.PPY2, p_step_data->inclination_angle,
        tnc_transient_coefs_get_dpi(p_temperature, p_tyre_properties), p_vertical_load_results->load_bounded);
    p_block->slip_stiffness = std::max(1.0 / p_scaling->lateral.LKY, kya);
    return TNC_SUCCESS;
}

/* tyre, vertical-load results, scaling, block => slip stiffness max(1/LKZC, Cpsi); 0 */
int tnc_set_transient_stiffness_rot(const tnc_tyre_properties *p_tyre_properties,
                                    const tnc_vertical_load_results *p_vertical_load_results,
                                    const tnc_scaling_parameters *p_scaling, tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_vertical_load_results != NULL && p_scaling != NULL);
    TNC_REQUIRE(p_block != NULL);
    const tnc_tyre_properties_aligning &aligning = p_tyre_properties->aligning;
    const double r0 = p_tyre_properties->model.UNLOADED_RADIUS;
    const double dfz = p_vertical_load_results->dfz_bounded;
    const double kzyr0 = tnc_calculate_transient_stiffness_Kzyr0_06(p_vertical_load_results->load_bounded,
                                                                    aligning.QDZ8, aligning.QDZ9, r0, 1.0, dfz);
    const double cpsi = std::fabs(tnc_calculate_stiffness_rot(p_tyre_properties->general.PECP1,
                                                              p_tyre_properties->general.PECP2, kzyr0, dfz, r0));
    p_block->slip_stiffness = std::max(1.0 / p_scaling->aligning.LKZC, cpsi);
    return TNC_SUCCESS;
}

/* tyre, vertical-load results, scaling, patch dimensions, block (C set) => model version 6
 * longitudinal relaxation length; other versions write nothing; 0 */
int tnc_set_relaxation_length_lon(const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_vertical_load_results *p_vertical_load_results,
                                  const tnc_scaling_parameters *p_scaling,
                                  const tnc_contact_patch_dimensions *p_dimensions,
                                  tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_vertical_load_results != NULL && p_scaling != NULL);
    TNC_REQUIRE(p_dimensions != NULL && p_block != NULL);
    if (!is_version_06(p_tyre_properties)) {
        return TNC_SUCCESS;
    }
    const tnc_tyre_properties_longitudinal &lon = p_tyre_properties->longitudinal;
    p_block->relaxation_length =
        std::fabs(lon.PTX1) > TNC_EPS
            ? tnc_calculate_relaxation_length_lon_06(p_vertical_load_results->load_bounded,
                                                     p_scaling->longitudinal.LSGKP,
                                                     p_tyre_properties->model.UNLOADED_RADIUS,
                                                     p_tyre_properties->model.FNOMIN, lon.PTX1, lon.PTX2, lon.PTX3,
                                                     p_vertical_load_results->dfz_bounded)
            : tnc_calculate_relaxation_length(p_block->slip_stiffness,
                                              p_tyre_properties->longitudinal_structure.static_carcass_stiffness_x,
                                              p_dimensions->stability_length);
    return TNC_SUCCESS;
}

/* tyre, vertical-load results, scaling, patch dimensions, step (camber), block (C set) => model
 * version 6 lateral relaxation length; other versions write nothing; 0 */
int tnc_set_relaxation_length_lat(const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_vertical_load_results *p_vertical_load_results,
                                  const tnc_scaling_parameters *p_scaling,
                                  const tnc_contact_patch_dimensions *p_dimensions, const tnc_step_data *p_step_data,
                                  tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_vertical_load_results != NULL && p_scaling != NULL);
    TNC_REQUIRE(p_dimensions != NULL && p_step_data != NULL && p_block != NULL);
    if (!is_version_06(p_tyre_properties)) {
        return TNC_SUCCESS;
    }
    const tnc_tyre_properties_lateral &lat = p_tyre_properties->lateral;
    p_block->relaxation_length =
        std::fabs(lat.PTY1) > TNC_EPS
            ? tnc_calculate_relaxation_length_lat_06(
                  lat.PTY1, lat.PTY2, p_vertical_load_results->load_bounded, p_tyre_properties->model.FNOMIN,
                  lat.PKY3, p_step_data->inclination_angle, p_tyre_properties->model.UNLOADED_RADIUS,
                  p_tyre_properties->general.LFZO, p_scaling->lateral.LSGAL)
            : tnc_calculate_relaxation_length(p_block->slip_stiffness,
                                              p_tyre_properties->lateral_structure.static_carcass_stiffness_y,
                                              p_dimensions->stability_length);
    return TNC_SUCCESS;
}

/* thermal model, tyre, vertical-load results, scaling, block (C and the version 6 length set) =>
 * overall stiffness Co; 0 */
int tnc_set_stiffness_overall_lon(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_vertical_load_results *p_vertical_load_results,
                                  const tnc_scaling_parameters *p_scaling, tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_vertical_load_results != NULL && p_scaling != NULL);
    TNC_REQUIRE(p_block != NULL);
    const tnc_tyre_properties_longitudinal_structure &structure = p_tyre_properties->longitudinal_structure;
    p_block->overall_stiffness = translational_overall_stiffness(
        is_version_06(p_tyre_properties), std::fabs(p_tyre_properties->longitudinal.PTX1) > TNC_EPS,
        p_block->slip_stiffness, p_scaling->longitudinal.LKX, p_block->relaxation_length,
        structure.LONGITUDINAL_STIFFNESS, p_scaling->longitudinal.stiffness_scaling, structure.PCFX1,
        structure.PCFX2, structure.PCFX3, tnc_transient_coefs_get_dpi(p_temperature, p_tyre_properties),
        p_vertical_load_results->dfz);
    return TNC_SUCCESS;
}

/* thermal model, tyre, vertical-load results, scaling, block (C and the version 6 length set) =>
 * overall stiffness Co; 0 */
int tnc_set_stiffness_overall_lat(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_vertical_load_results *p_vertical_load_results,
                                  const tnc_scaling_parameters *p_scaling, tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_vertical_load_results != NULL && p_scaling != NULL);
    TNC_REQUIRE(p_block != NULL);
    const tnc_tyre_properties_lateral_structure &structure = p_tyre_properties->lateral_structure;
    p_block->overall_stiffness = translational_overall_stiffness(
        is_version_06(p_tyre_properties), std::fabs(p_tyre_properties->lateral.PTY1) > TNC_EPS,
        p_block->slip_stiffness, p_scaling->lateral.LKY, p_block->relaxation_length, structure.LATERAL_STIFFNESS,
        p_scaling->lateral.stiffness_scaling, structure.PCFY1, structure.PCFY2, structure.PCFY3,
        tnc_transient_coefs_get_dpi(p_temperature, p_tyre_properties), p_vertical_load_results->dfz);
    return TNC_SUCCESS;
}

/* thermal model, tyre, result (contact Fz), scaling, block => overall stiffness Co; 0 */
int tnc_set_stiffness_overall_rot(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_result_structure *p_result, const tnc_scaling_parameters *p_scaling,
                                  tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_result != NULL && p_scaling != NULL && p_block != NULL);
    const tnc_tyre_properties_yaw_structure &structure = p_tyre_properties->yaw_structure;
    if (is_version_06(p_tyre_properties)) {
        p_block->overall_stiffness = structure.YAW_STIFFNESS;
        return TNC_SUCCESS;
    }
    const double dpi = tnc_transient_coefs_get_dpi(p_temperature, p_tyre_properties);
    p_block->overall_stiffness = tnc_calculate_overall_stiffness_contact_rot(
        structure.YAW_STIFFNESS * p_scaling->yaw.stiffness_scaling, p_result->tyre_loads.contact_force.z,
        p_tyre_properties->model.FNOMIN, structure.PCMZ1, dpi);
    return TNC_SUCCESS;
}

/* mode, scaling, patch dimensions, block (C and Co set) => patch stiffness max(C' / Ls, 1.01 Co); 0 */
int tnc_set_stiffness_contact_patch_lon(const tnc_simulation_mode *p_simulation_mode,
                                        const tnc_scaling_parameters *p_scaling,
                                        const tnc_contact_patch_dimensions *p_dimensions,
                                        tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_scaling != NULL && p_dimensions != NULL && p_block != NULL);
    set_patch_stiffness(p_simulation_mode, p_scaling->longitudinal.LKX, p_dimensions->stability_length, 1.0,
                        p_block);
    return TNC_SUCCESS;
}

/* mode, scaling, patch dimensions, block (C and Co set) => patch stiffness max(C' / Ls, 1.01 Co); 0 */
int tnc_set_stiffness_contact_patch_lat(const tnc_simulation_mode *p_simulation_mode,
                                        const tnc_scaling_parameters *p_scaling,
                                        const tnc_contact_patch_dimensions *p_dimensions,
                                        tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_scaling != NULL && p_dimensions != NULL && p_block != NULL);
    set_patch_stiffness(p_simulation_mode, p_scaling->lateral.LKY, p_dimensions->stability_length, 1.0, p_block);
    return TNC_SUCCESS;
}

/* mode, scaling, patch dimensions, block (C and Co set) => patch stiffness max(C' / (0.333 Ls), 1.01 Co); 0 */
int tnc_set_stiffness_contact_patch_rot(const tnc_simulation_mode *p_simulation_mode,
                                        const tnc_scaling_parameters *p_scaling,
                                        const tnc_contact_patch_dimensions *p_dimensions,
                                        tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_simulation_mode != NULL && p_scaling != NULL && p_dimensions != NULL && p_block != NULL);
    set_patch_stiffness(p_simulation_mode, p_scaling->aligning.LKZC, p_dimensions->stability_length,
                        kRotationalLengthFactor, p_block);
    return TNC_SUCCESS;
}

/* tyre, static carcass stiffness of the component, block (Co and Cp set) => carcass stiffness of
 * the longitudinal or lateral block; 0 */
int tnc_set_stiffness_carcass_linear(const tnc_tyre_properties *p_tyre_properties, double static_carcass_stiffness,
                                     tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_block != NULL);
    set_carcass_stiffness(p_tyre_properties, static_carcass_stiffness, p_block);
    return TNC_SUCCESS;
}

/* tyre, block (Co and Cp set) => carcass stiffness of the rotational block; 0 */
int tnc_set_stiffness_carcass_rot(const tnc_tyre_properties *p_tyre_properties, tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_block != NULL);
    set_carcass_stiffness(p_tyre_properties, p_tyre_properties->yaw_structure.static_carcass_stiffness_yaw, p_block);
    return TNC_SUCCESS;
}

/* thermal model, mode, tyre, vertical-load results, switches, patch dimensions, scaling =>
 * longitudinal block; 0 */
int tnc_determine_transient_coefs_lon(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_simulation_mode,
                                      const tnc_tyre_properties *p_tyre_properties,
                                      const tnc_vertical_load_results *p_vertical_load_results,
                                      const tnc_magic_formula_switches *p_switches,
                                      const tnc_contact_patch_dimensions *p_dimensions,
                                      const tnc_scaling_parameters *p_scaling,
                                      tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_block != NULL);
    const tnc_tyre_properties_longitudinal_structure &structure = p_tyre_properties->longitudinal_structure;
    tnc_set_transient_stiffness_lon(p_temperature, p_tyre_properties, p_vertical_load_results, p_scaling, p_block);
    tnc_set_relaxation_length_lon(p_tyre_properties, p_vertical_load_results, p_scaling, p_dimensions, p_block);
    tnc_set_stiffness_overall_lon(p_temperature, p_tyre_properties, p_vertical_load_results, p_scaling, p_block);
    tnc_set_stiffness_contact_patch_lon(p_simulation_mode, p_scaling, p_dimensions, p_block);
    tnc_set_stiffness_carcass_linear(p_tyre_properties, structure.static_carcass_stiffness_x, p_block);
    const double h_belt = belt_series_stiffness(p_block->belt_translational_stiffness,
                                                p_block->belt_rotational_stiffness,
                                                p_tyre_properties->model.UNLOADED_RADIUS);
    set_damping_or_residual_stiffness(p_simulation_mode, p_tyre_properties, p_switches,
                                      structure.static_residual_stiffness_x, h_belt, p_block);
    return TNC_SUCCESS;
}

/* as the longitudinal one plus the step (camber) => lateral block; 0 */
int tnc_determine_transient_coefs_lat(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_simulation_mode,
                                      const tnc_tyre_properties *p_tyre_properties,
                                      const tnc_vertical_load_results *p_vertical_load_results,
                                      const tnc_magic_formula_switches *p_switches,
                                      const tnc_contact_patch_dimensions *p_dimensions,
                                      const tnc_scaling_parameters *p_scaling, const tnc_step_data *p_step_data,
                                      tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_block != NULL);
    const tnc_tyre_properties_lateral_structure &structure = p_tyre_properties->lateral_structure;
    tnc_set_transient_stiffness_lat(p_temperature, p_tyre_properties, p_vertical_load_results, p_scaling,
                                    p_step_data, p_block);
    tnc_set_relaxation_length_lat(p_tyre_properties, p_vertical_load_results, p_scaling, p_dimensions, p_step_data,
                                  p_block);
    tnc_set_stiffness_overall_lat(p_temperature, p_tyre_properties, p_vertical_load_results, p_scaling, p_block);
    tnc_set_stiffness_contact_patch_lat(p_simulation_mode, p_scaling, p_dimensions, p_block);
    tnc_set_stiffness_carcass_linear(p_tyre_properties, structure.static_carcass_stiffness_y, p_block);
    const double h_belt = belt_series_stiffness(p_block->belt_translational_stiffness,
                                                p_block->belt_rotational_stiffness,
                                                p_tyre_properties->model.UNLOADED_RADIUS);
    set_damping_or_residual_stiffness(p_simulation_mode, p_tyre_properties, p_switches,
                                      structure.static_residual_stiffness_y, h_belt, p_block);
    return TNC_SUCCESS;
}

/* thermal model, mode, tyre, vertical-load results, result (contact Fz), switches, patch
 * dimensions, scaling => rotational block; 0 */
int tnc_determine_transient_coefs_rot(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_simulation_mode,
                                      const tnc_tyre_properties *p_tyre_properties,
                                      const tnc_vertical_load_results *p_vertical_load_results,
                                      const tnc_result_structure *p_result,
                                      const tnc_magic_formula_switches *p_switches,
                                      const tnc_contact_patch_dimensions *p_dimensions,
                                      const tnc_scaling_parameters *p_scaling,
                                      tnc_transient_component_coefs *p_block)
{
    TNC_REQUIRE(p_tyre_properties != NULL && p_block != NULL);
    tnc_set_transient_stiffness_rot(p_tyre_properties, p_vertical_load_results, p_scaling, p_block);
    tnc_set_stiffness_overall_rot(p_temperature, p_tyre_properties, p_result, p_scaling, p_block);
    tnc_set_stiffness_contact_patch_rot(p_simulation_mode, p_scaling, p_dimensions, p_block);
    tnc_set_stiffness_carcass_rot(p_tyre_properties, p_block);
    set_damping_or_residual_stiffness(p_simulation_mode, p_tyre_properties, p_switches,
                                      p_tyre_properties->yaw_structure.static_residual_stiffness_yaw,
                                      p_block->belt_rotational_stiffness, p_block);
    return TNC_SUCCESS;
}

/* the inputs of the three => longitudinal, lateral and rotational blocks in this order; 0 */
int tnc_determine_transient_coefs(const tnc_temperature *p_temperature, const tnc_simulation_mode *p_simulation_mode,
                                  const tnc_tyre_properties *p_tyre_properties,
                                  const tnc_vertical_load_results *p_vertical_load_results,
                                  const tnc_result_structure *p_result, const tnc_magic_formula_switches *p_switches,
                                  const tnc_contact_patch_dimensions *p_dimensions,
                                  const tnc_scaling_parameters *p_scaling, const tnc_step_data *p_step_data,
                                  tnc_transient_coefs *p_transient_coefs)
{
    tnc_determine_transient_coefs_lon(p_temperature, p_simulation_mode, p_tyre_properties, p_vertical_load_results,
                                      p_switches, p_dimensions, p_scaling, &p_transient_coefs->longitudinal);
    tnc_determine_transient_coefs_lat(p_temperature, p_simulation_mode, p_tyre_properties, p_vertical_load_results,
                                      p_switches, p_dimensions, p_scaling, p_step_data, &p_transient_coefs->lateral);
    tnc_determine_transient_coefs_rot(p_temperature, p_simulation_mode, p_tyre_properties, p_vertical_load_results,
                                      p_result, p_switches, p_dimensions, p_scaling, &p_transient_coefs->rotational);
    return TNC_SUCCESS;
}
