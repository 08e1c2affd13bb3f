// Input limits of the force model.
#include "kernel/magicformula/tnc_magic_formula_limits.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_tyre_properties.h"

extern "C" {

// Kappa is overwritten in place, so whatever reads the record afterwards gets the bounded slip.
// The kinematic slip kappa_kin is left as it was.
int tnc_check_bounds_slip_lon(const tnc_tyre_properties *p_tyre, tnc_mf_input *p_input)
{
    TNC_REQUIRE(p_tyre != NULL && p_input != NULL);
    const tnc_tyre_properties_operating_ranges *r = &p_tyre->operating_ranges;
    p_input->kappa = tnc_enforce_limits_with_warnings(r->KPUMIN, p_input->kappa, r->KPUMAX, TNC_LIMIT_LONGITUDINAL_SLIP);
    return TNC_SUCCESS;
}

int tnc_check_bounds_slip_lat(const tnc_tyre_properties *p_tyre, tnc_mf_input *p_input)
{
    TNC_REQUIRE(p_tyre != NULL && p_input != NULL);
    const tnc_tyre_properties_operating_ranges *r = &p_tyre->operating_ranges;
    p_input->alpha = tnc_enforce_limits_with_warnings(r->ALPMIN, p_input->alpha, r->ALPMAX, TNC_LIMIT_SLIP_ANGLE);
    // The aligning moment has its own slip angle, so it is clamped separately, with the same range
    // and the same warning id as alpha.
    p_input->alpha_m = tnc_enforce_limits_with_warnings(r->ALPMIN, p_input->alpha_m, r->ALPMAX, TNC_LIMIT_SLIP_ANGLE);
    return TNC_SUCCESS;
}

// The two checks write different fields, so their order decides only the order of the warnings.
int tnc_validate_mf_input(const tnc_tyre_properties *p_tyre, tnc_mf_input *p_input)
{
    tnc_check_bounds_slip_lon(p_tyre, p_input);
    tnc_check_bounds_slip_lat(p_tyre, p_input);
    return TNC_SUCCESS;
}

int tnc_check_bounds_camber(const tnc_tyre_properties *p_tyre, tnc_step_data *p_step)
{
    TNC_REQUIRE(p_tyre != NULL && p_step != NULL);
    const tnc_tyre_properties_operating_ranges *r = &p_tyre->operating_ranges;
    // The raw angle is read and the result goes to a separate field, so a repeated call starts
    // again from the unclamped value. The overturning moment reads the bounded field.
    p_step->inclination_angle = tnc_enforce_limits_with_warnings(r->CAMMIN, p_step->inclination_angle_raw, r->CAMMAX,
                                                                 TNC_LIMIT_INCLINATION_ANGLE);
    return TNC_SUCCESS;
}

} // extern "C"
