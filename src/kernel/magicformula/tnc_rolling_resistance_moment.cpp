// Rolling-resistance moment, reduced and full form.
#include "kernel/magicformula/tnc_rolling_resistance_moment.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/magicformula/tnc_magic_formula_core.h"
#include "kernel/magicformula/tnc_magic_formula_guards.h"
#include "kernel/magicformula/tnc_model_version.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {
// base, exponent => base^exponent for a positive base; 0 otherwise. A base is not positive only with a
// nominal load or pressure of the wrong sign, which the tyre-data check refuses; without this the power of a
// negative base would be a non-number.
double positive_power(double base, double exponent)
{
    // A base of exactly 0 gives 0 even for exponent 0, where std::pow would give 1; a base that is
    // not a number fails the comparison and gives 0 too.
    return base > 0.0 ? std::pow(base, exponent) : 0.0;
}
} // namespace

extern "C" {

double tnc_calculate_rolling_resistance_moment_5X(double fx, double shx, double svx, double r0, double lmy)
{
    // Fx weighted by the horizontal shift, plus the vertical shift, acts on the arm R0. At Fx = 0
    // only the vertical shift is left: SVx = -40, R0 = 0.3 and LMY = 1 give -12.
    return (fx * shx + svx) * r0 * lmy;
}

double tnc_calculate_rolling_resistance_moment_6X(const tnc_tyre_properties_rolling *p_block, double fz, double fx,
                                                  double vx, double gamma, double r0, double fnomin, double longvl,
                                                  double p, double p0, double lmy, int with_pressure_terms)
{
    TNC_REQUIRE(p_block != NULL);
    const tnc_tyre_properties_rolling &q = *p_block;
    const double fn = tnc_mf_safe_divisor(fnomin);
    // The sign of LONGVL is dropped and its magnitude kept at TNC_EPS or more, so the division
    // below never meets a zero reference speed.
    const double v0 = std::fabs(longvl) > TNC_EPS ? std::fabs(longvl) : TNC_EPS;
    const double v = vx / v0;
    const double v2 = v * v;
    // Speed enters only through |v| and v^4, so rolling backwards gives the same bracket as
    // rolling forwards. With Vx twice LONGVL, QSY3 is weighted by 2 and QSY4 by 16.
    const double bracket_base = q.QSY1 + q.QSY2 * fx / fn + q.QSY3 * std::fabs(v) + q.QSY4 * v2 * v2;
    if (!with_pressure_terms) {
        // Load enters linearly here, and gamma, p and p0 are not read.
        return -r0 * fn * lmy * (fz / fn) * bracket_base;
    }
    // Gamma is squared, so the sign of the inclination does not matter.
    const double bracket = bracket_base + (q.QSY5 + q.QSY6 * fz / fn) * gamma * gamma;
    // With QSY5 = QSY6 = 0, QSY7 = 1 and QSY8 = 0 this equals the form above for positive load and
    // pressure ratios.
    return -r0 * fn * lmy * positive_power(fz / fn, q.QSY7) * positive_power(p / tnc_mf_safe_divisor(p0), q.QSY8) *
           bracket;
}

int tnc_set_rolling_resistance_moment(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre,
                                      const tnc_tyre_properties_rolling *p_block, const tnc_step_data *p_step,
                                      const tnc_contact_patch_velocities *p_velocities,
                                      const tnc_scaling_resistance *p_scaling, const tnc_force_coefs *p_lon_set,
                                      tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_tyre != NULL && p_block != NULL && p_step != NULL && p_velocities != NULL && p_scaling != NULL);
    TNC_REQUIRE(p_lon_set != NULL && p_loads != NULL);
    const int version = tnc_get_model_version(&p_tyre->model.fittype_enum);
    const double r0 = p_tyre->model.UNLOADED_RADIUS;
    // Fx here and Fz below are read from the loads, so both forces must be set before this call;
    // only the y moment is written.
    const double fx = p_loads->contact_force.x;
    // The reduced form needs both conditions: one of QSY1 and QSY2 at or above TNC_EPS is enough
    // to select the full form.
    if (tnc_check_pelmar_version_le_6(version) && p_block->QSY1 < TNC_EPS && p_block->QSY2 < TNC_EPS) {
        p_loads->contact_moment.y =
            tnc_calculate_rolling_resistance_moment_5X(fx, p_lon_set->sh, p_lon_set->sv, r0, p_scaling->LMY);
        return TNC_SUCCESS;
    }
    const int with_pressure = tnc_check_pelmar_version_ge_61(version);
    // The 1.0 values only fill the arguments: the flag passed along keeps the full form from
    // reading them.
    const double p = with_pressure ? tnc_mf_get_inflation_pressure(p_temperature, p_tyre) : 1.0;
    const double p0 = with_pressure ? p_tyre->model.NOMPRES : 1.0;
    p_loads->contact_moment.y = tnc_calculate_rolling_resistance_moment_6X(
        p_block, p_loads->contact_force.z, fx, p_velocities->translation_velocity.x, p_step->inclination_angle, r0,
        p_tyre->model.FNOMIN, p_tyre->model.LONGVL, p, p0, p_scaling->LMY, with_pressure);
    return TNC_SUCCESS;
}

} // extern "C"
