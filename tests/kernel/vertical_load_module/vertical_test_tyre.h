// Test helpers: a plausible passenger-car tyre record (own data, not taken from any tyre file), as the
// tyre-data check would leave it, for the vertical-load, thermal and contact-patch tests, and a holder
// that frees a thermal model whatever way the test ends.
#pragma once

#include <cstring>

#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"

namespace tnc_test {

// version (62 or 70), TV_MODEL => a completed car tyre record
inline tnc_tyre_properties make_car_tyre(int version = 62, double tv_model = 0.0)
{
    tnc_tyre_properties p;
    // Members not set below stay zero, among them Q_CAM1 to Q_CAM3 and the derived values; a test
    // that needs them sets them on its own copy.
    std::memset(&p, 0, sizeof(p));
    p.model.FITTYP = version;
    // The version is held twice, here and in FITTYP, and both must agree.
    p.model.fittype_enum.isSet = 1;
    p.model.fittype_enum.value = version;
    p.model.TYRESIDE = 1;
    p.model.LONGVL = 16.7;
    p.model.UNLOADED_RADIUS = 0.31;
    // Inflation and nominal pressure are equal, so the record itself implies no pressure
    // increment; the effective-radius test writes one into the derived values.
    p.model.INFLPRES = 220000;
    p.model.NOMPRES = 220000;
    p.model.FNOMIN = 4000;

    // The pressure 220000 and nominal load 4000 lie inside these ranges. CAMMAX = 0.2 sits between
    // the angles 0.1 and 0.3 that the deflection tests use as limited and raw inclination.
    p.operating_ranges.PRESMIN = 100000;
    p.operating_ranges.PRESMAX = 350000;
    p.operating_ranges.FZMIN = 100;
    p.operating_ranges.FZMAX = 12000;
    p.operating_ranges.KPUMIN = -1.5;
    p.operating_ranges.KPUMAX = 1.5;
    p.operating_ranges.ALPMIN = -1.5;
    p.operating_ranges.ALPMAX = 1.5;
    p.operating_ranges.CAMMIN = -0.2;
    p.operating_ranges.CAMMAX = 0.2;

    p.general.LFZO = 1.0;
    p.general.WIDTH = 0.205;

    p.longitudinal_structure.LONGITUDINAL_STIFFNESS = 350000;
    p.lateral_structure.LATERAL_STIFFNESS = 150000;
    p.yaw_structure.YAW_STIFFNESS = 5000;

    p.contact.Q_RA1 = 0.5;
    p.contact.Q_RA2 = 1.0;
    p.contact.Q_RB1 = 1.0;
    p.contact.Q_RB2 = -0.5;

    p.dimension.RIM_RADIUS = 0.19;
    // Together with WIDTH = 0.205 this fixes the expected camber deflections; changing either one
    // breaks those numbers.
    p.dimension.ASPECT_RATIO = 0.55;
    p.model_settings.VXLOW = 1.0;

    p.longitudinal.LKX = 1.0;
    p.longitudinal.LMUX = 1.0;
    p.longitudinal.PCX1 = 1.6;
    p.longitudinal.PKX1 = 20.0;
    p.longitudinal.PKX2 = 10.0;
    p.longitudinal.PKX3 = 0.5;
    p.lateral.LKY = 1.0;
    p.lateral.LMUY = 1.0;
    p.lateral.PCY1 = 1.3;
    p.lateral.PKY1 = -15.0;
    p.lateral.PKY2 = 1.7;
    p.lateral.PKY4 = 2.0;
    p.aligning.LKZC = 1.0;
    p.aligning.QDZ1 = 0.08;
    p.aligning.QDZ2 = -0.001;

    // The stiffness, PFZ1, BREFF, DREFF and FREFF, with FNOMIN, are the arguments of the
    // hand-worked effective radius, which the record forms must reproduce.
    p.vertical.VERTICAL_STIFFNESS = 220000;
    p.vertical.Q_RE0 = 1.0;
    p.vertical.Q_V1 = 7e-4;
    p.vertical.Q_V2 = 0.04;
    p.vertical.Q_FZ2 = 15.0;
    p.vertical.PFZ1 = 0.7;
    p.vertical.BOTTOM_OFFST = 0.01;
    p.vertical.BOTTOM_STIFF = 2e6;
    p.vertical.BREFF = 8.0;
    p.vertical.DREFF = 0.26;
    p.vertical.FREFF = 0.07;
    p.vertical.VERTICAL_DAMPING = 500;

    // The tyre starts warmer than the road and the air at 295, so a thermal test does not begin in
    // equilibrium.
    p.initial_temperatures.INITTREAD = 315;
    p.initial_temperatures.INITLINER = 315;
    p.initial_temperatures.INITCOREAIR = 305;
    p.thermal_conditions.TROAD = 295;
    p.thermal_conditions.TAMB = 295;
    p.thermal_conditions.TV_MODEL = tv_model;

    // A reference, so the assignments through t land in the record that is returned.
    tnc_tyre_properties_tvx &t = p.tvx;
    t.PPT1 = 305;
    t.PKXT1 = 0.9;
    t.PKXT2 = 0.5;
    t.PKXT5 = 330;
    t.PKXV1 = 1.0;
    t.PKXV2 = 0.5;
    t.PKYT1 = 0.85;
    t.PKYT2 = 0.4;
    t.PKYT5 = 330;
    t.PKYV1 = 1.2;
    t.PKYV2 = 0.4;
    t.PDXT1 = 1.1;
    t.PDXT2 = 350;
    t.PDXT3 = 320;
    t.PDXT5 = 2.0;
    t.PDYT1 = 1.08;
    t.PDYT2 = 345;
    t.PDYT3 = 318;
    t.PDYT5 = 2.5;
    t.PEXT1 = 0.1;
    t.PEXT3 = 0.1;
    t.PEYT1 = 0.1;
    t.PEYT3 = 0.1;
    t.QRR_EM = 5e6;
    t.QRR_EL = 0.1;
    t.CPRHO = 1.8e6;
    t.LAMBDA_TR = 0.3;
    t.LAMBDA_BL = 0.5;
    t.HCV_IA = 50;
    t.HCV_RM = 20;
    t.HCV_AA_NOM = 30;
    t.HCV_TR = 500;
    t.ETATR1 = 0.5;
    t.ALSL = 1.0;
    return p;
}

// tyre record => its thermal model (NULL when the creation fails), freed with the holder
struct owned_thermal_model {
    // Owned by the holder; a test must check it for NULL before use.
    tnc_temperature *model;
    explicit owned_thermal_model(const tnc_tyre_properties *p) : model(tnc_temperature_create(p)) {}
    // Runs also when a failed ASSERT returns early from the test, and it is called even if no
    // model was created.
    ~owned_thermal_model() { tnc_temperature_delete(&model); }
    // A copy would hold the same pointer, and both destructors would free one model.
    owned_thermal_model(const owned_thermal_model &) = delete;
    owned_thermal_model &operator=(const owned_thermal_model &) = delete;
};

} // namespace tnc_test
