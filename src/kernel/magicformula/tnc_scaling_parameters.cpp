// Effective scaling factors: user factors times thermal scalings, road friction and curvature reduction.
#include "kernel/magicformula/tnc_scaling_parameters.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_types.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"

namespace {
// Loss of the factor per unit of external road curvature. At curvature 2 a user factor of 1
// becomes 0.8 for LKX, 0.7 for LKY and 0.74 for LTR.
constexpr double kCurvatureFactorLkx = 0.1;
constexpr double kCurvatureFactorLky = 0.15;
constexpr double kCurvatureFactorLtr = 0.13;

// Thermal factor read through a getter; 1 (or 0 for offsets) without a temperature model.
double thermal(const tnc_temperature *p_temperature, double (*getter)(const tnc_temperature *), double neutral)
{
    // The caller picks the neutral value to suit its use: 1 where the result multiplies, 0 where
    // it is an offset.
    return p_temperature != NULL ? getter(p_temperature) : neutral;
}

double friction_x(const tnc_contact *p_contact)
{
    // Without a contact the factor 1 leaves LMUX to the user and thermal factors alone.
    return p_contact != NULL ? tnc_contact_get_effective_road_friction_coefficient_x(p_contact) : 1.0;
}

double friction_y(const tnc_contact *p_contact)
{
    return p_contact != NULL ? tnc_contact_get_effective_road_friction_coefficient_y(p_contact) : 1.0;
}

double external_curvature(const tnc_contact *p_contact)
{
    // Zero curvature makes the reduction subtract nothing, though its floor of 0.01 still applies
    // to the user factor.
    return p_contact != NULL ? tnc_contact_get_external_road_curvature(p_contact) : 0.0;
}
} // namespace

extern "C" {

double tnc_calculate_curvature_reduced_scaling(double raw, double k, double curvature)
{
    // A negative curvature raises the factor: raw 1, k 0.1 and curvature -2 give 1.2.
    const double value = raw - k * curvature;
    // Raw 1, k 0.15 and curvature 10 give -0.5, which becomes 0.01; the floor keeps a stiffness or
    // trail factor from vanishing or changing sign on a sharp curve. The comparison is false for a
    // value that is not a number, so that lands on the floor as well.
    return value > 0.01 ? value : 0.01;
}

// Results are assigned from the tyre data, never multiplied onto the old group, so repeated calls
// do not compound the scalings.
int tnc_update_scaling_parameters_longitudinal(const tnc_tyre_properties_longitudinal *p_block,
                                               const tnc_contact *p_contact, const tnc_temperature *p_temperature,
                                               tnc_scaling_longitudinal *p_group)
{
    TNC_REQUIRE(p_block != NULL && p_group != NULL);
    p_group->LCX = p_block->LCX * thermal(p_temperature, tnc_temperature_get_longitudinal_force_shape_scaling, 1.0);
    // Three independent factors: road friction 0.8, thermal 0.9 and user 1.1 give 0.792.
    p_group->LMUX =
        friction_x(p_contact) * thermal(p_temperature, tnc_temperature_get_longitudinal_peak_scaling, 1.0) * p_block->LMUX;
    p_group->LEX = p_block->LEX;
    // Kept apart from LEX because it is an offset and not a factor; hence its neutral value 0.
    p_group->curvature_offset =
        thermal(p_temperature, tnc_temperature_get_longitudinal_force_curvature_offset, 0.0);
    // Stored on its own and not folded into LKX, which takes the separate slip-stiffness scaling
    // below.
    p_group->stiffness_scaling = thermal(p_temperature, tnc_temperature_get_longitudinal_stiffness_scaling, 1.0);
    // The floor acts before the thermal factor, so the product can fall below 0.01: a floored 0.01
    // with thermal 0.5 gives 0.005.
    p_group->LKX = thermal(p_temperature, tnc_temperature_get_longitudinal_slip_stiffness_scaling, 1.0) *
                   tnc_calculate_curvature_reduced_scaling(p_block->LKX, kCurvatureFactorLkx,
                                                           external_curvature(p_contact));
    // From here on the user factors pass unchanged; friction, heat and curvature do not touch
    // them.
    p_group->LHX = p_block->LHX;
    p_group->LVX = p_block->LVX;
    p_group->LXAL = p_block->LXAL;
    p_group->LSGKP = p_block->LSGKP;
    return TNC_SUCCESS;
}

// Same scheme as the longitudinal group, but with the y friction and the lateral thermal getters,
// so the two directions can differ on one road.
int tnc_update_scaling_parameters_lateral(const tnc_tyre_properties_lateral *p_block, const tnc_contact *p_contact,
                                          const tnc_temperature *p_temperature, tnc_scaling_lateral *p_group)
{
    TNC_REQUIRE(p_block != NULL && p_group != NULL);
    p_group->LCY = p_block->LCY * thermal(p_temperature, tnc_temperature_get_lateral_force_shape_scaling, 1.0);
    p_group->LMUY =
        friction_y(p_contact) * thermal(p_temperature, tnc_temperature_get_lateral_peak_scaling, 1.0) * p_block->LMUY;
    p_group->LEY = p_block->LEY;
    p_group->curvature_offset = thermal(p_temperature, tnc_temperature_get_lateral_force_curvature_offset, 0.0);
    p_group->stiffness_scaling = thermal(p_temperature, tnc_temperature_get_lateral_stiffness_scaling, 1.0);
    // LKY = 1 at curvature 2 is reduced to 0.7; a thermal factor of 0.9 then gives 0.63.
    p_group->LKY = thermal(p_temperature, tnc_temperature_get_lateral_slip_stiffness_scaling, 1.0) *
                   tnc_calculate_curvature_reduced_scaling(p_block->LKY, kCurvatureFactorLky,
                                                           external_curvature(p_contact));
    // LKYC is copied as it is: the curvature and thermal reduction of LKY does not carry over to
    // it.
    p_group->LKYC = p_block->LKYC;
    p_group->LHY = p_block->LHY;
    p_group->LVY = p_block->LVY;
    p_group->LYKA = p_block->LYKA;
    p_group->LVYKA = p_block->LVYKA;
    p_group->LSGAL = p_block->LSGAL;
    return TNC_SUCCESS;
}

int tnc_update_scaling_parameters_yaw(const tnc_temperature *p_temperature, tnc_scaling_yaw *p_group)
{
    TNC_REQUIRE(p_group != NULL);
    // The yaw group takes no user factor from the tyre data, so without a temperature model it is
    // simply 1.
    p_group->stiffness_scaling = thermal(p_temperature, tnc_temperature_get_yaw_stiffness_scaling, 1.0);
    return TNC_SUCCESS;
}

int tnc_update_scaling_parameters_overturning(const tnc_tyre_properties_overturning *p_block,
                                              tnc_scaling_overturning *p_group)
{
    TNC_REQUIRE(p_block != NULL && p_group != NULL);
    // Both factors come from the tyre data alone; contact and temperature have no part in this
    // group.
    p_group->LMX = p_block->LMX;
    p_group->LVMX = p_block->LVMX;
    return TNC_SUCCESS;
}

int tnc_update_scaling_parameters_aligning(const tnc_tyre_properties_aligning *p_block, const tnc_contact *p_contact,
                                           tnc_scaling_aligning *p_group)
{
    TNC_REQUIRE(p_block != NULL && p_group != NULL);
    // LTR is the one factor of this group that depends on the road. No thermal factor follows, so
    // the result stays at 0.01 or above.
    p_group->LTR =
        tnc_calculate_curvature_reduced_scaling(p_block->LTR, kCurvatureFactorLtr, external_curvature(p_contact));
    p_group->LRES = p_block->LRES;
    p_group->LS = p_block->LS;
    p_group->LMP = p_block->LMP;
    p_group->LKZC = p_block->LKZC;
    p_group->LGYR = p_block->LGYR;
    return TNC_SUCCESS;
}

int tnc_update_scaling_parameters_generic(const tnc_tyre_properties *p_tyre, tnc_scaling_generic *p_group)
{
    TNC_REQUIRE(p_tyre != NULL && p_group != NULL);
    p_group->LFZO = p_tyre->general.LFZO;
    return TNC_SUCCESS;
}

int tnc_update_scaling_parameters_resistance(const tnc_tyre_properties_rolling *p_block,
                                             tnc_scaling_resistance *p_group)
{
    TNC_REQUIRE(p_block != NULL && p_group != NULL);
    // This factor multiplies the whole rolling-resistance moment in its reduced and its full form,
    // so 0 switches the moment off.
    p_group->LMY = p_block->LMY;
    return TNC_SUCCESS;
}

int tnc_update_scaling_parameters(const tnc_tyre_properties *p_tyre, const tnc_contact *p_contact,
                                  const tnc_temperature *p_temperature, tnc_scaling_parameters *p_scaling)
{
    // Contact and temperature model are left out of this check because NULL is a valid choice for
    // both.
    TNC_REQUIRE(p_tyre != NULL && p_scaling != NULL);
    // Each call writes only its own group and reads none of the others, so the order of the calls
    // does not matter. A change of contact or temperature reaches the factors only when they are
    // updated again.
    tnc_update_scaling_parameters_longitudinal(&p_tyre->longitudinal, p_contact, p_temperature,
                                               &p_scaling->longitudinal);
    tnc_update_scaling_parameters_lateral(&p_tyre->lateral, p_contact, p_temperature, &p_scaling->lateral);
    tnc_update_scaling_parameters_yaw(p_temperature, &p_scaling->yaw);
    tnc_update_scaling_parameters_overturning(&p_tyre->overturning, &p_scaling->overturning);
    tnc_update_scaling_parameters_aligning(&p_tyre->aligning, p_contact, &p_scaling->aligning);
    tnc_update_scaling_parameters_generic(p_tyre, &p_scaling->generic);
    tnc_update_scaling_parameters_resistance(&p_tyre->rolling, &p_scaling->resistance);
    return TNC_SUCCESS;
}

} // extern "C"
