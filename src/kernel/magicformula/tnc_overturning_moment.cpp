// Overturning moment, normal and alternative form.
#include "kernel/magicformula/tnc_overturning_moment.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/magicformula/tnc_magic_formula_core.h"
#include "kernel/magicformula/tnc_magic_formula_guards.h"
#include "kernel/parser/tnc_tyre_properties.h"

extern "C" {

double tnc_calculate_overturning_moment(const tnc_tyre_properties_overturning *p_block, double fz, double fz_bounded,
                                        double fy, double gamma, double dpi, double r0, double fnomin, double lmx,
                                        double lvmx)
{
    TNC_REQUIRE(p_block != NULL);
    const tnc_tyre_properties_overturning &q = *p_block;
    // One guarded nominal load serves all four divisions below; only a magnitude under 1e-5 is
    // changed.
    const double fn = tnc_mf_safe_divisor(fnomin);
    // LVMX scales the constant offset alone, while LMX scales the whole moment at the end. With
    // QSX1 = 0.01, QSX2 = 0.5, QSX3 = 0.1, gamma = 0.1, dpi = 0, LVMX = 1 and Fy / fn = 0.5, the
    // sum is 0.01 - 0.05 + 0.05 = 0.01.
    double bracket = q.QSX1 * lvmx - q.QSX2 * gamma * (1.0 + q.PPMX1 * dpi) + q.QSX3 * fy / fn;
    // Terms whose leading coefficient is zero add exactly nothing; most tyre data leave them out.
    if (q.QSX4 != 0.0) {
        // The ratio is squared in the arctangent, so its sign does not matter. With QSX6 = 0 the
        // cosine becomes 1 and only the sine part remains.
        const double load_term = q.QSX6 * fz_bounded / fn;
        bracket += q.QSX4 * std::cos(q.QSX5 * std::atan(load_term * load_term)) *
                   std::sin(q.QSX7 * gamma + q.QSX8 * std::atan(q.QSX9 * fy / fn));
    }
    // The arctangent limits the load influence to pi/2 times QSX10, and the factor gamma makes the
    // term change sign with the inclination angle.
    if (q.QSX10 != 0.0) {
        bracket += q.QSX10 * std::atan(q.QSX11 * fz_bounded / fn) * gamma;
    }
    // The unbounded load multiplies the sum, whereas the terms inside use the bounded one. No
    // contact load therefore means no moment.
    return fz * r0 * lmx * bracket;
}

double tnc_calculate_overturning_moment_alternative(double qsx12, double qsx13, double qsx14, double fz, double fy,
                                                    double gamma, double r0, double lmx)
{
    // Gamma times |gamma| is quadratic but keeps its sign: gamma = -0.1 gives -0.01. This form
    // uses the forces directly, without nominal load or pressure influence.
    return r0 * lmx * ((qsx13 + qsx14 * std::fabs(gamma)) * fy - qsx12 * gamma * std::fabs(gamma) * fz);
}

int tnc_set_overturning_moment_normal(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre,
                                      const tnc_tyre_properties_overturning *p_block, const tnc_step_data *p_step,
                                      const tnc_scaling_overturning *p_scaling, const tnc_vertical_load_results *p_load,
                                      tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_tyre != NULL && p_step != NULL && p_scaling != NULL && p_load != NULL && p_loads != NULL);
    // The vertical and lateral contact forces are read from the same record that receives the
    // moment, so both must be set before this call.
    p_loads->contact_moment.x = tnc_calculate_overturning_moment(
        p_block, p_loads->contact_force.z, p_load->load_bounded, p_loads->contact_force.y, p_step->inclination_angle,
        tnc_mf_get_dpi(p_temperature, p_tyre), p_tyre->model.UNLOADED_RADIUS, p_tyre->model.FNOMIN, p_scaling->LMX,
        p_scaling->LVMX);
    return TNC_SUCCESS;
}

int tnc_set_overturning_moment_alternative(const tnc_tyre_properties *p_tyre,
                                           const tnc_tyre_properties_overturning *p_block, const tnc_step_data *p_step,
                                           const tnc_scaling_overturning *p_scaling, tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_tyre != NULL && p_block != NULL && p_step != NULL && p_scaling != NULL && p_loads != NULL);
    p_loads->contact_moment.x = tnc_calculate_overturning_moment_alternative(
        p_block->QSX12, p_block->QSX13, p_block->QSX14, p_loads->contact_force.z, p_loads->contact_force.y,
        p_step->inclination_angle, p_tyre->model.UNLOADED_RADIUS, p_scaling->LMX);
    return TNC_SUCCESS;
}

int tnc_set_overturning_moment(const tnc_temperature *p_temperature, const tnc_tyre_properties *p_tyre,
                               const tnc_tyre_properties_overturning *p_block, const tnc_step_data *p_step,
                               const tnc_scaling_overturning *p_scaling, const tnc_vertical_load_results *p_load,
                               tnc_tyre_loads *p_loads)
{
    TNC_REQUIRE(p_block != NULL);
    // Only the value 1 selects the alternative form; any other value takes the normal one. The
    // temperature model and the load results matter only to the normal form.
    if (p_block->overturning_alternative_equation == 1) {
        return tnc_set_overturning_moment_alternative(p_tyre, p_block, p_step, p_scaling, p_loads);
    }
    return tnc_set_overturning_moment_normal(p_temperature, p_tyre, p_block, p_step, p_scaling, p_load, p_loads);
}

} // extern "C"
