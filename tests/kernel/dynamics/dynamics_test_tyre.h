// Shared set-up of the dynamics tests: a passenger-car tyre record of our own and the
// per-evaluation records as the evaluation sequence prepares them.
#pragma once

#include <cstring>

#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/dynamics/tnc_transient_coefs.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace dyn_test {

// A plausible 205/55 R16-like car tyre, completed as the tyre-data check would leave it.
inline void fill_tyre(tnc_tyre_properties &t, int version)
{
    // Clears the whole record first, so a field not assigned below reads as 0 and callers may pass
    // an uninitialised record.
    std::memset(&t, 0, sizeof t);
    t.model.FITTYP = version;
    // The version is held twice, as FITTYP and as this enum with its set flag; keep both in step.
    t.model.fittype_enum.isSet = 1;
    t.model.fittype_enum.value = version;
    t.model.TYRESIDE = 1.0;
    t.model.LONGVL = 16.7;
    t.model.UNLOADED_RADIUS = 0.3135;
    // Equal to NOMPRES, so the relative pressure deviation is zero and the pressure coefficients
    // further down have no effect until a test changes the pressure.
    t.model.INFLPRES = 220000.0;
    t.model.NOMPRES = 220000.0;
    t.model.FNOMIN = 4000.0;

    t.operating_ranges.PRESMIN = 10000.0;
    t.operating_ranges.PRESMAX = 1000000.0;
    t.operating_ranges.FZMIN = 100.0;
    t.operating_ranges.FZMAX = 10000.0;
    t.operating_ranges.KPUMIN = -1.5;
    t.operating_ranges.KPUMAX = 1.5;
    // In radians, just inside a quarter turn (1.571).
    t.operating_ranges.ALPMIN = -1.5;
    t.operating_ranges.ALPMAX = 1.5;
    t.operating_ranges.CAMMIN = -0.26;
    t.operating_ranges.CAMMAX = 0.26;

    t.general.LFZO = 1.0;
    t.general.PECP1 = 0.5;
    t.general.PECP2 = 0.1;
    t.general.WIDTH = 0.205;

    // The overall, carcass and residual stiffnesses are set independently, not derived from each
    // other: 350000 and 900000 in series give 252000, not 300000. Changing one does not update the
    // rest.
    t.longitudinal_structure.LONGITUDINAL_STIFFNESS = 300000.0;
    t.longitudinal_structure.PCFX1 = 0.1;
    t.longitudinal_structure.PCFX2 = 0.01;
    t.longitudinal_structure.PCFX3 = 0.2;
    t.longitudinal_structure.static_carcass_stiffness_x = 350000.0;
    t.longitudinal_structure.static_residual_stiffness_x = 900000.0;
    t.lateral_structure.LATERAL_STIFFNESS = 100000.0;
    t.lateral_structure.PCFY1 = 0.1;
    t.lateral_structure.PCFY2 = 0.01;
    t.lateral_structure.PCFY3 = 0.2;
    t.lateral_structure.static_carcass_stiffness_y = 120000.0;
    t.lateral_structure.static_residual_stiffness_y = 400000.0;
    t.yaw_structure.YAW_STIFFNESS = 5000.0;
    t.yaw_structure.PCMZ1 = 0.1;
    t.yaw_structure.static_carcass_stiffness_yaw = 6000.0;
    t.yaw_structure.static_residual_stiffness_yaw = 20000.0;
    t.structural_damping.DAMP_RESIDUAL = 0.002;
    t.structural_damping.DAMP_VLOW = 0.001;

    t.inertia.MASS = 9.3;
    t.inertia.IXX = 0.4;
    t.inertia.IYY = 0.7;
    t.dimension.RIM_RADIUS = 0.2;
    // The slip tests count on this value: a standing wheel with a slip velocity of 0.1 has slip
    // -0.1 only while the floor is 1.
    t.model_settings.VXLOW = 1.0;
    t.derived.tyre_type = TNC_TYRE_TYPE_CAR;

    // Scale factors multiply their terms, so they have to be set to 1 explicitly; the 0 left by
    // the clearing would remove the term.
    t.longitudinal.LCX = 1.0;
    t.longitudinal.LMUX = 1.0;
    t.longitudinal.LKX = 1.0;
    // With the Magic Formula this gives a slip stiffness of 21.7 * 4000 = 86800 at nominal load
    // and pressure.
    t.longitudinal.PKX1 = 21.7;
    t.longitudinal.PKX2 = 13.8;
    t.longitudinal.PKX3 = -0.4;
    t.longitudinal.PPX1 = -0.35;
    t.longitudinal.PPX2 = 0.1;
    t.longitudinal.LSGKP = 1.0;
    t.lateral.LKY = 1.0;
    // Negative, which sets the sign of the cornering stiffness and so the direction of the lateral
    // force.
    t.lateral.PKY1 = -15.3;
    t.lateral.PKY2 = 2.1;
    t.lateral.PKY3 = 0.7;
    t.lateral.PKY4 = 2.0;
    t.lateral.PKY5 = 0.1;
    t.lateral.PPY1 = -0.6;
    t.lateral.PPY2 = 0.2;
    t.lateral.LSGAL = 1.0;
    t.aligning.LKZC = 1.0;
    t.aligning.QDZ1 = 0.1;
    t.aligning.QDZ8 = -0.1;
    t.aligning.QDZ9 = 0.02;

    // The linear term alone would carry the nominal 4000 at a deflection of about 18 mm.
    t.vertical.VERTICAL_STIFFNESS = 220000.0;
    t.vertical.Q_FCX = 0.1;
    t.vertical.Q_FCY = 0.1;
    t.vertical.Q_FCY2 = 0.5;
    t.vertical.Q_FYS1 = 0.2;
    t.vertical.Q_FYS2 = 0.1;
    t.vertical.Q_FYS3 = 0.05;
}

// scaling record with every factor 1, as without curvature and thermal model
inline void neutral_scaling(tnc_scaling_parameters &s)
{
    // A factor missing from the list below stays 0, so a new multiplying factor needs its own
    // assignment here.
    std::memset(&s, 0, sizeof s);
    s.longitudinal.LCX = s.longitudinal.LMUX = s.longitudinal.LEX = 1.0;
    s.longitudinal.stiffness_scaling = s.longitudinal.LKX = s.longitudinal.LHX = 1.0;
    s.longitudinal.LVX = s.longitudinal.LXAL = s.longitudinal.LSGKP = 1.0;
    s.lateral.LCY = s.lateral.LMUY = s.lateral.LEY = s.lateral.stiffness_scaling = 1.0;
    s.lateral.LKY = s.lateral.LKYC = s.lateral.LHY = s.lateral.LVY = s.lateral.LYKA = 1.0;
    s.lateral.LVYKA = s.lateral.LSGAL = 1.0;
    s.yaw.stiffness_scaling = 1.0;
    s.aligning.LTR = s.aligning.LRES = s.aligning.LS = s.aligning.LMP = s.aligning.LKZC = s.aligning.LGYR = 1.0;
    s.generic.LFZO = 1.0;
    s.resistance.LMY = 1.0;
    s.overturning.LMX = s.overturning.LVMX = 1.0;
}

// Callers choose only the dynamics mode: 1 steady state, 2 linear transient, 3 non-linear
// transient, 4 rigid ring. The other settings are fixed, with the smooth road as contact method,
// and switches not named here stay off.
inline tnc_simulation_mode make_mode(int dynamics_mode)
{
    tnc_simulation_mode mode;
    std::memset(&mode, 0, sizeof mode);
    mode.tyre_side = 1;
    mode.dynamics_mode = dynamics_mode;
    mode.slip_mode = 2;
    mode.components_mode = 4;
    mode.contact_method = 1;
    mode.road_type = 1;
    mode.limited_poles = 1;
    return mode;
}

// T must be a plain record without constructors or virtual functions of its own, because its bytes
// are overwritten directly. All-zero bytes read as 0.0 in a double and as 0 in an integer.
template <typename T> T zeroed()
{
    T value;
    std::memset(&value, 0, sizeof value);
    return value;
}

} // namespace dyn_test
