// Shared set-up of the force-model tests: a passenger-car tyre record filled here, the per-evaluation
// records as the dynamics step would prepare them, and a log writer that counts messages.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "generic/tnc_log.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/magicformula/tnc_magic_formula.h"
#include "kernel/magicformula/tnc_magic_formula_switches.h"
#include "kernel/magicformula/tnc_magic_formula_types.h"
#include "kernel/magicformula/tnc_scaling_parameters.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace mf_test {

// Builds a complete tyre record in memory and drives the force model through single evaluations,
// so that a test changes just the coefficients it is about. An Evaluation holds the tyre, mode,
// switches, step, input, coefficient and result records: its constructor fills the tyre and mode,
// and evaluate() clears the per-call records, derives loads, scaling factors and switches in that
// order, then calls the model. A change to the tyre or mode therefore takes effect at the next
// evaluate(). LogCapture stands apart: it takes over the global log for its lifetime and gathers
// messages in a static list.
inline const int kVersions[] = {6, 60, 61, 62, 70};

// A plausible passenger-car tyre of our own, valid for every model version.
inline void fill_tyre(tnc_tyre_properties &t, int version)
{
    // Coefficients not set below, such as QSX12 to QSX14, stay 0 because of this; the record must
    // remain a plain struct for the memset to be valid.
    std::memset(&t, 0, sizeof t);
    t.model.FITTYP = version;
    // The version is held twice, as the FITTYP number and in the set-once record that
    // tnc_get_model_version() reads, so both must change together.
    t.model.fittype_enum.isSet = TNC_TRUE;
    t.model.fittype_enum.value = version;
    // The moment tests repeat 16.7, 0.31 and 4000 as literals; changing LONGVL, UNLOADED_RADIUS or
    // FNOMIN here means changing them there too.
    t.model.LONGVL = 16.7;
    t.model.UNLOADED_RADIUS = 0.31;
    t.model.INFLPRES = 220000.0;
    t.model.NOMPRES = 220000.0;
    t.model.FNOMIN = 4000.0;
    t.operating_ranges.PRESMIN = 100000.0;
    t.operating_ranges.PRESMAX = 400000.0;
    t.operating_ranges.FZMIN = 100.0;
    t.operating_ranges.FZMAX = 12000.0;
    // The slip sweeps of the pure-slip tests reach 1.2, inside these limits.
    t.operating_ranges.KPUMIN = -1.5;
    t.operating_ranges.KPUMAX = 1.5;
    t.operating_ranges.ALPMIN = -1.5;
    t.operating_ranges.ALPMAX = 1.5;
    t.operating_ranges.CAMMIN = -0.3;
    t.operating_ranges.CAMMAX = 0.3;
    t.general.LFZO = 1.0;
    t.general.PECP1 = 0.5;
    t.general.PECP2 = 0.1;
    t.general.WIDTH = 0.2;
    t.model_settings.VXLOW = 1.0;
    // Matches INFLPRES = NOMPRES above. evaluate() does not assign it, so a test that changes only
    // INFLPRES leaves this increment at 0.
    t.derived.pressure_increment = 0.0;
    t.derived.tyre_type = TNC_TYRE_TYPE_CAR;

    tnc_tyre_properties_longitudinal &x = t.longitudinal;
    // Unit factors let the results follow from the coefficients alone, which the hand calculations
    // in the tests rely on.
    x.LCX = x.LMUX = x.LEX = x.LKX = x.LHX = x.LVX = x.LXAL = x.LSGKP = 1.0;
    x.PCX1 = 1.6;
    x.PDX1 = 1.2;
    x.PDX2 = -0.1;
    x.PDX3 = 5.0;
    x.PEX1 = 0.3;
    x.PEX2 = 0.2;
    x.PEX3 = -0.1;
    x.PEX4 = 0.05;
    x.PKX1 = 22.0;
    x.PKX2 = 12.0;
    x.PKX3 = -0.5;
    x.PHX1 = 0.001;
    x.PHX2 = 0.0005;
    x.PVX1 = -0.02;
    x.PVX2 = 0.05;
    x.PPX1 = -0.3;
    x.PPX2 = 0.4;
    x.PPX3 = -0.1;
    x.PPX4 = 0.2;
    x.RBX1 = 12.0;
    x.RBX2 = 9.0;
    x.RBX3 = 1.0;
    x.RCX1 = 1.0;
    x.REX1 = -0.4;
    x.REX2 = -0.2;
    x.RHX1 = 0.002;
    x.PDXP1 = 0.4;
    x.PDXP2 = 0.1;
    x.PDXP3 = 2.0;

    tnc_tyre_properties_lateral &y = t.lateral;
    y.LCY = y.LMUY = y.LEY = y.LKY = y.LKYC = y.LHY = y.LVY = y.LYKA = y.LVYKA = y.LSGAL = 1.0;
    y.PCY1 = 1.35;
    y.PDY1 = 1.0;
    y.PDY2 = -0.15;
    y.PDY3 = 5.0;
    y.PEY1 = -0.8;
    y.PEY2 = -0.6;
    y.PEY3 = 0.1;
    y.PEY4 = -6.0;
    y.PEY5 = 0.2;
    // The negative sign makes the cornering stiffness negative, so a positive slip angle gives a
    // negative lateral force; tests of the lateral peak take absolute values for this reason.
    y.PKY1 = -20.0;
    y.PKY2 = 1.6;
    y.PKY3 = 0.3;
    y.PKY4 = 2.0;
    y.PKY5 = 0.1;
    y.PKY6 = -0.9;
    y.PKY7 = -0.2;
    y.PHY1 = 0.002;
    y.PHY2 = 0.001;
    y.PHY3 = 0.03;
    y.PVY1 = 0.03;
    y.PVY2 = -0.01;
    y.PVY3 = -0.2;
    y.PVY4 = 0.4;
    y.PPY1 = -0.4;
    y.PPY2 = 0.6;
    y.PPY3 = -0.1;
    y.PPY4 = 0.2;
    y.PPY5 = 0.3;
    y.RBY1 = 7.0;
    y.RBY2 = 2.5;
    y.RBY3 = 0.002;
    y.RBY4 = 1.0;
    y.RCY1 = 1.0;
    y.REY1 = -0.1;
    y.REY2 = 0.1;
    y.RHY1 = 0.01;
    y.RHY2 = 0.003;
    y.RVY1 = 0.05;
    y.RVY2 = 0.02;
    y.RVY3 = -0.2;
    y.RVY4 = 10.0;
    y.RVY5 = 1.9;
    y.RVY6 = 10.0;
    y.PKYP1 = 1.0;
    y.PDYP1 = 0.4;
    y.PDYP2 = 0.1;
    y.PDYP3 = 0.5;
    y.PDYP4 = 0.2;
    y.PHYP1 = 1.0;
    y.PHYP2 = 0.15;
    y.PHYP3 = 0.02;
    y.PHYP4 = -4.0;

    tnc_tyre_properties_overturning &o = t.overturning;
    o.LMX = o.LVMX = 1.0;
    o.QSX1 = -0.01;
    o.QSX2 = 1.0;
    o.QSX3 = 0.05;
    o.QSX4 = 0.1;
    o.QSX5 = 1.0;
    o.QSX6 = 1.0;
    o.QSX7 = 0.5;
    o.QSX8 = 1.0;
    o.QSX9 = 0.5;
    o.QSX10 = 0.1;
    o.QSX11 = 1.0;
    o.PPMX1 = 0.2;
    // Selects the normal form. A test of the alternative form sets this to 1 and must also give
    // QSX12 to QSX14 values.
    o.overturning_alternative_equation = 0;

    tnc_tyre_properties_rolling &r = t.rolling;
    r.LMY = 1.0;
    // Version 6 data with both QSY1 and QSY2 at 0 takes the reduced rolling-resistance form, so
    // these stay nonzero to select the full one.
    r.QSY1 = 0.01;
    r.QSY2 = 0.001;
    r.QSY3 = 0.0004;
    r.QSY4 = 4e-5;
    r.QSY5 = 0.1;
    r.QSY6 = 0.05;
    // Load exponent 0.85 and, in the next line, pressure exponent -0.4; the moment tests expect
    // exactly 2^0.85 and 2^-0.4 when load or pressure doubles.
    r.QSY7 = 0.85;
    r.QSY8 = -0.4;

    tnc_tyre_properties_aligning &z = t.aligning;
    z.LTR = z.LRES = z.LS = z.LMP = z.LKZC = z.LGYR = 1.0;
    z.QBZ1 = 10.0;
    z.QBZ2 = -1.5;
    z.QBZ3 = -0.5;
    z.QBZ4 = 0.2;
    z.QBZ5 = -0.1;
    z.QBZ9 = 15.0;
    z.QBZ10 = 0.1;
    z.QCZ1 = 1.2;
    z.QDZ1 = 0.09;
    z.QDZ2 = -0.005;
    z.QDZ3 = 0.5;
    z.QDZ4 = 10.0;
    z.QDZ6 = 0.003;
    z.QDZ7 = -0.001;
    z.QDZ8 = -0.1;
    z.QDZ9 = 0.3;
    z.QDZ10 = 0.1;
    z.QDZ11 = -0.2;
    z.QEZ1 = -1.6;
    z.QEZ2 = 0.3;
    z.QEZ3 = 0.0;
    z.QEZ4 = 0.2;
    z.QEZ5 = -3.0;
    z.QHZ1 = 0.002;
    z.QHZ2 = 0.002;
    z.QHZ3 = 0.15;
    z.QHZ4 = -0.1;
    z.SSZ1 = 0.02;
    z.SSZ2 = 0.03;
    z.SSZ3 = 0.4;
    z.SSZ4 = -0.3;
    z.PPZ1 = -0.5;
    z.PPZ2 = 0.1;
    z.QDTP1 = 10.0;
    z.QCRP1 = 0.2;
    z.QCRP2 = 0.1;
    z.QBRP1 = 0.1;
    z.QDRP1 = 1.0;
}

// Every shift and asymmetry coefficient zero: the tyre of the symmetry properties.
inline void make_symmetric(tnc_tyre_properties &t)
{
    tnc_tyre_properties_longitudinal &x = t.longitudinal;
    x.PHX1 = x.PHX2 = x.PVX1 = x.PVX2 = x.PEX4 = x.RHX1 = 0.0;
    tnc_tyre_properties_lateral &y = t.lateral;
    // Terms that act only with camber, such as PEY4, are kept, so the tyre is symmetric only at
    // zero camber.
    y.PHY1 = y.PHY2 = y.PHY3 = y.PVY1 = y.PVY2 = y.PVY3 = y.PVY4 = y.PEY3 = 0.0;
    // RVY4 to RVY6 may stay: they shape a term whose amplitude, made of RVY1 to RVY3, is now zero.
    y.RBY3 = y.RHY1 = y.RHY2 = y.RVY1 = y.RVY2 = y.RVY3 = 0.0;
    tnc_tyre_properties_aligning &z = t.aligning;
    z.QHZ1 = z.QHZ2 = z.QHZ3 = z.QHZ4 = z.QDZ6 = z.QDZ7 = z.SSZ1 = z.QEZ4 = 0.0;
}

// One evaluation's records, prepared as the dynamics step prepares them.
struct Evaluation {
    tnc_tyre_properties tyre{};
    tnc_simulation_mode mode{};
    tnc_magic_formula_switches switches{};
    tnc_step_data step{};
    tnc_mf_input input{};
    tnc_result_mf_coefs coefs{};
    tnc_result_structure result{};
    const tnc_temperature *temperature = nullptr;
    // The speeds are not derived from the slips passed to evaluate(); a test sets them itself to
    // reach the low-speed switches.
    double vx = 20.0;
    double vsx = 0.0;
    double phi_t = 0.0; // kinematic turn slip handed to every evaluation

    explicit Evaluation(int version, int slip_mode = TNC_SLIP_MODE_COMBINED,
                        int dynamics_mode = TNC_DYNAMICS_MODE_STEADY_STATE)
    {
        fill_tyre(tyre, version);
        mode.dynamics_mode = dynamics_mode;
        mode.slip_mode = slip_mode;
        mode.components_mode = TNC_COMPONENTS_MODE_ALL;
        mode.limited_poles = 1;
    }

    // Vertical-load results as the vertical-load step would leave them for the load fz.
    void set_load(double fz)
    {
        const double lower = tyre.operating_ranges.FZMIN * tyre.general.LFZO;
        const double upper = tyre.operating_ranges.FZMAX * tyre.general.LFZO;
        const double fz0 = tyre.model.FNOMIN * tyre.general.LFZO;
        tnc_vertical_load_results &v = step.vertical_load_results;
        v.load_damped = fz;
        // With the default ranges a load of 50 gives 100, and 15000 gives 12000.
        v.load_bounded = fz < lower ? lower : (fz > upper ? upper : fz);
        // Falls linearly to zero below the lower bound: a load of 50 gives 0.5, a negative load
        // gives 0, and 100 or more gives 1. A lower bound of 0 takes the 1.0 branch, so nothing is
        // divided by zero.
        v.scale_factor = lower > (fz > 0.0 ? fz : 0.0) ? (fz > 0.0 ? fz : 0.0) / lower : 1.0;
        // A zero nominal load is the force model's own concern here, not the vertical step's: dfz 0 then.
        v.dfz = fz0 != 0.0 ? (fz - fz0) / fz0 : 0.0;
        v.dfz_bounded = fz0 != 0.0 ? (v.load_bounded - fz0) / fz0 : 0.0;
    }

    // One complete force-model evaluation at the given slips and camber; returns the status.
    int evaluate(double fz, double kappa, double alpha, double gamma = 0.0, double phi = 0.0)
    {
        // Clearing first keeps values of the previous call out of this one. Callers must copy what
        // they want to compare before evaluating again, and anything they wrote into input is
        // lost.
        std::memset(&result, 0, sizeof result);
        std::memset(&coefs, 0, sizeof coefs);
        std::memset(&switches, 0, sizeof switches);
        std::memset(&input, 0, sizeof input);
        set_load(fz);
        // The model reads the vertical force from the result record, so it has to be stored after
        // the memset; it is the raw load, not the bounded one.
        result.tyre_loads.contact_force.z = fz;
        step.contact_patch_velocities.translation_velocity.x = vx;
        step.contact_patch_velocities.slip_velocity.x = vsx;
        step.inclination_angle_raw = gamma;
        step.inclination_angle = gamma;
        // Recomputed on each call so that changed raw factors count. The null contact stands for a
        // road without friction or curvature effects, and scaling parameters set by hand are
        // overwritten here.
        tnc_update_scaling_parameters(&tyre, nullptr, temperature, &step.scaling_parameters);
        // Needs the velocities stored above. A failure is recorded by the test framework but does
        // not stop the evaluation.
        EXPECT_EQ(0, tnc_set_magic_formula_switches(&mode, &tyre, &step.contact_patch_velocities, &switches));
        input.kappa = kappa;
        input.kappa_kin = kappa;
        input.alpha = alpha;
        input.alpha_kin = alpha;
        input.alpha_m = alpha;
        input.phi = phi;
        input.phi_m = phi;
        input.phi_t = phi_t;
        return tnc_magic_formula(temperature, &mode, &tyre, &switches, &step, &input, &coefs, &result);
    }

    double fx() const { return result.tyre_loads.contact_force.x; }
    double fy() const { return result.tyre_loads.contact_force.y; }
    double mx() const { return result.tyre_loads.contact_moment.x; }
    double my() const { return result.tyre_loads.contact_moment.y; }
    double mz() const { return result.tyre_loads.magic_formula_mz; }
};

// Collects every log record while it lives.
class LogCapture {
  public:
    LogCapture()
    {
        // Restarts the log so that the capture does not build on an earlier set-up; whatever was
        // logging before is not restored afterwards.
        tnc_log_uninit();
        tnc_log_init(1);
        // The list is static and outlives the object, so it is emptied here and can still be read
        // after destruction.
        records().clear();
        tnc_add_writer(&LogCapture::write);
    }
    ~LogCapture() { tnc_log_uninit(); }
    // A copy would shut the global log down a second time from its own destructor.
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    struct Record {
        int level;
        std::string message;
        std::string function;
    };
    static std::vector<Record> &records()
    {
        static std::vector<Record> r;
        return r;
    }
    static int count(int level, const std::string &text)
    {
        int n = 0;
        for (const Record &r : records()) {
            // The level must match exactly while the text may occur anywhere in the message; an
            // empty text counts every record of that level.
            if (r.level == level && r.message.find(text) != std::string::npos) {
                ++n;
            }
        }
        return n;
    }

  private:
    static void write(const tnc_log_message *m) { records().push_back({m->level, m->message, m->function}); }
};

inline bool all_finite(const Evaluation &e)
{
    return std::isfinite(e.fx()) && std::isfinite(e.fy()) && std::isfinite(e.mx()) && std::isfinite(e.my()) &&
           std::isfinite(e.mz()) && std::isfinite(e.result.tyre_loads.lateral_force_zero_camber) &&
           std::isfinite(e.result.tyre_loads.relative_force_lon) && std::isfinite(e.result.tyre_loads.relative_force_lat);
}

} // namespace mf_test
