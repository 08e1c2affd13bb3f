// One complete force-model evaluation (combined slip, with and without turn slip, model versions 62 and
// 70), timed, with every heap allocation inside the timed loop counted.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>

#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/magicformula/tnc_magic_formula.h"
#include "kernel/magicformula/tnc_magic_formula_switches.h"
#include "kernel/magicformula/tnc_scaling_parameters.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/temperature/tnc_temperature.h"
#include "platform/generic/tnc_simulation_mode.h"

// Allocation counter: the C allocation functions are replaced (outside sanitizer builds, which have their own),
// so that any allocation made while counting is seen, whoever makes it.
#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
// glibc's own entry points, declared by hand because no public header offers them. The
// replacements below forward to them; calling malloc from inside malloc would recurse.
void *__libc_malloc(size_t);
void *__libc_calloc(size_t, size_t);
void *__libc_realloc(void *, size_t);
void __libc_free(void *);
}
namespace {
// Volatile, so the flag and the count are really written and read around calls the compiler knows
// as builtins. The increments are plain, so the count is exact as long as one thread allocates
// while counting.
volatile bool g_counting = false;
volatile long g_allocations = 0;
} // namespace
extern "C" {
// Counts the request before forwarding it, so a request that fails is counted as well.
void *malloc(size_t n)
{
    if (g_counting) {
        g_allocations = g_allocations + 1;
    }
    return __libc_malloc(n);
}
void *calloc(size_t n, size_t m)
{
    if (g_counting) {
        g_allocations = g_allocations + 1;
    }
    return __libc_calloc(n, m);
}
// A call counts once even when the block is resized in place.
void *realloc(void *p, size_t n)
{
    if (g_counting) {
        g_allocations = g_allocations + 1;
    }
    return __libc_realloc(p, n);
}
// Not counted: releasing a block that was allocated before counting began adds nothing.
void free(void *p)
{
    __libc_free(p);
}
}
// Tells evaluate() that the counter is compiled in; in an address sanitizer build the probe, the
// check and the "allocations" figure drop out together.
#define TNC_BENCH_COUNTS_ALLOCATIONS 1
#endif

namespace {

void fill_tyre(tnc_tyre_properties &t, int version)
{
    // The record is reused between runs, so it is cleared first: a coefficient not set below is 0,
    // whatever the previous version's run left.
    std::memset(&t, 0, sizeof t);
    t.model.FITTYP = version;
    t.model.fittype_enum.isSet = TNC_TRUE;
    t.model.fittype_enum.value = version;
    t.model.LONGVL = 16.7;
    t.model.UNLOADED_RADIUS = 0.31;
    t.model.INFLPRES = 240000.0;
    t.model.NOMPRES = 220000.0;
    t.model.FNOMIN = 4000.0;
    // Repeats the two pressures set above and must change with them: 20000 / 220000, about 0.091.
    t.derived.pressure_increment = (240000.0 - 220000.0) / 220000.0;
    // Positional list: the values follow the member order of operating_ranges.
    t.operating_ranges = {100000.0, 400000.0, 100.0, 12000.0, -1.5, 1.5, -1.5, 1.5, -0.3, 0.3};
    t.general.LFZO = 1.0;
    t.general.PECP1 = 0.5;
    t.general.PECP2 = 0.1;
    t.model_settings.VXLOW = 1.0;
    tnc_tyre_properties_longitudinal &x = t.longitudinal;
    // Scaling factors of 1 leave the coefficients as given; the 0 left by the memset would cancel
    // the terms they multiply.
    x.LCX = x.LMUX = x.LEX = x.LKX = x.LHX = x.LVX = x.LXAL = x.LSGKP = 1.0;
    x.PCX1 = 1.6, x.PDX1 = 1.2, x.PDX2 = -0.1, x.PDX3 = 5.0, x.PEX1 = 0.3, x.PEX2 = 0.2, x.PEX3 = -0.1;
    x.PEX4 = 0.05, x.PKX1 = 22.0, x.PKX2 = 12.0, x.PKX3 = -0.5, x.PHX1 = 0.001, x.PVX1 = -0.02;
    x.PPX1 = -0.3, x.PPX3 = -0.1, x.RBX1 = 12.0, x.RBX2 = 9.0, x.RCX1 = 1.0, x.REX1 = -0.4, x.RHX1 = 0.002;
    x.PDXP1 = 0.4, x.PDXP3 = 2.0;
    tnc_tyre_properties_lateral &y = t.lateral;
    y.LCY = y.LMUY = y.LEY = y.LKY = y.LKYC = y.LHY = y.LVY = y.LYKA = y.LVYKA = y.LSGAL = 1.0;
    y.PCY1 = 1.35, y.PDY1 = 1.0, y.PDY2 = -0.15, y.PDY3 = 5.0, y.PEY1 = -0.8, y.PEY2 = -0.6, y.PEY3 = 0.1;
    y.PEY4 = -6.0, y.PKY1 = -20.0, y.PKY2 = 1.6, y.PKY3 = 0.3, y.PKY4 = 2.0, y.PKY6 = -0.9, y.PHY1 = 0.002;
    y.PVY1 = 0.03, y.PVY3 = -0.2, y.RBY1 = 7.0, y.RBY2 = 2.5, y.RCY1 = 1.0, y.REY1 = -0.1, y.RHY1 = 0.01;
    y.RVY1 = 0.05, y.RVY4 = 10.0, y.RVY5 = 1.9, y.RVY6 = 10.0, y.PKYP1 = 1.0, y.PDYP1 = 0.4, y.PHYP1 = 1.0;
    y.PHYP2 = 0.15, y.PHYP4 = -4.0;
    t.overturning.LMX = t.overturning.LVMX = 1.0;
    t.overturning.QSX1 = -0.01, t.overturning.QSX2 = 1.0, t.overturning.QSX3 = 0.05;
    t.rolling.LMY = 1.0, t.rolling.QSY1 = 0.01, t.rolling.QSY3 = 0.0004, t.rolling.QSY7 = 0.85, t.rolling.QSY8 = -0.4;
    tnc_tyre_properties_aligning &z = t.aligning;
    z.LTR = z.LRES = z.LS = z.LMP = z.LKZC = z.LGYR = 1.0;
    z.QBZ1 = 10.0, z.QBZ2 = -1.5, z.QBZ9 = 15.0, z.QCZ1 = 1.2, z.QDZ1 = 0.09, z.QDZ3 = 0.5, z.QDZ6 = 0.003;
    z.QDZ8 = -0.1, z.QDZ10 = 0.1, z.QEZ1 = -1.6, z.QEZ4 = 0.2, z.QHZ1 = 0.002, z.QHZ3 = 0.15, z.SSZ1 = 0.02;
    z.SSZ2 = 0.03, z.QDTP1 = 10.0, z.QCRP1 = 0.2, z.QCRP2 = 0.1, z.QBRP1 = 0.1, z.QDRP1 = 1.0;
}

// One force-model evaluation per iteration, records zero-filled as the dynamics step does.
void evaluate(benchmark::State &state, int version, int slip_mode)
{
    static tnc_tyre_properties tyre;
    fill_tyre(tyre, version);
    // Created from the filled record and before counting starts, so its own allocations stay out
    // of the count. Both ways out of this function delete it.
    tnc_temperature *temperature = tnc_temperature_create(&tyre);
    tnc_simulation_mode mode{};
    mode.dynamics_mode = TNC_DYNAMICS_MODE_TRANSIENT_NONLINEAR;
    mode.slip_mode = slip_mode;
    mode.components_mode = TNC_COMPONENTS_MODE_ALL;
    static tnc_step_data step;
    static tnc_result_structure result;
    std::memset(&step, 0, sizeof step);
    const double fz = 4500.0;
    step.vertical_load_results.load_bounded = fz;
    step.vertical_load_results.scale_factor = 1.0;
    // (4500 - 4000) / 4000 = 0.125; the 4000 is the FNOMIN set in fill_tyre.
    step.vertical_load_results.dfz_bounded = (fz - 4000.0) / 4000.0;
    step.contact_patch_velocities.translation_velocity.x = 25.0;
    step.contact_patch_velocities.slip_velocity.x = -1.0;
    step.inclination_angle = 0.02;
    tnc_update_scaling_parameters(&tyre, nullptr, temperature, &step.scaling_parameters);
    tnc_magic_formula_switches switches{};
    // Reads the mode, the tyre and the velocities, so it comes after all three are set. Like the
    // scaling parameters, the switches are worked out once, outside the timed loop.
    tnc_set_magic_formula_switches(&mode, &tyre, &step.contact_patch_velocities, &switches);

    double kappa = 0.0;
    long evaluations = 0;
#if defined(TNC_BENCH_COUNTS_ALLOCATIONS)
    // The counter must see an allocation made on purpose, or its zero below would prove nothing.
    g_allocations = 0;
    g_counting = true;
    // The volatile pointer keeps the compiler from removing the unused malloc and free as a pair.
    void *volatile probe = malloc(16);
    free(probe);
    g_counting = false;
    // Exactly one is expected: the malloc counts, the free does not. A 0 means the calls do not
    // reach the replacements above.
    if (g_allocations != 1) {
        state.SkipWithError("the allocation counter is not active");
        tnc_temperature_delete(&temperature);
        return;
    }
    // Drops the probe's own count, so that what is left at the end belongs to the loop.
    g_allocations = 0;
    g_counting = true;
#endif
    for (auto _ : state) {
        tnc_mf_input input;
        tnc_result_mf_coefs coefs;
        // The clearing is inside the timed loop and so part of the measured time.
        std::memset(&input, 0, sizeof input);
        std::memset(&coefs, 0, sizeof coefs);
        std::memset(&result.tyre_loads, 0, sizeof result.tyre_loads);
        // Must follow the memset, which would wipe the load again.
        result.tyre_loads.contact_force.z = fz;
        // Sweeps kappa from 0 to just above 0.2, then jumps to -0.2 and climbs again, about 400
        // evaluations a cycle. The changing input keeps the work from being folded to a constant;
        // alpha follows it between about 0.01 and 0.09.
        kappa = kappa > 0.2 ? -0.2 : kappa + 0.001;
        input.kappa = kappa;
        input.alpha = 0.05 + 0.2 * kappa;
        input.alpha_m = input.alpha;
        // The same phi values go in for both slip modes, so two runs of one version differ only in
        // mode.slip_mode.
        input.phi = 0.3;
        input.phi_t = 0.3;
        input.phi_m = 0.25;
        tnc_magic_formula(temperature, &mode, &tyre, &switches, &step, &input, &coefs, &result);
        benchmark::DoNotOptimize(result.tyre_loads);
        ++evaluations;
    }
#if defined(TNC_BENCH_COUNTS_ALLOCATIONS)
    // Stopped before the counters are touched: inserting into that map allocates and would be
    // counted.
    g_counting = false;
    state.counters["allocations"] = static_cast<double>(g_allocations);
    // A single allocation turns the run into an error, so it cannot pass unnoticed as a mere
    // figure in the table.
    if (g_allocations != 0) {
        state.SkipWithError("the force model allocated heap memory");
    }
#endif
    state.counters["evaluations"] = static_cast<double>(evaluations);
    tnc_temperature_delete(&temperature);
}

void BM_CombinedSlip_Fittyp62(benchmark::State &state)
{
    evaluate(state, 62, TNC_SLIP_MODE_COMBINED);
}
void BM_CombinedTurnSlip_Fittyp62(benchmark::State &state)
{
    evaluate(state, 62, TNC_SLIP_MODE_COMBINED_TURN_SLIP);
}
void BM_CombinedSlip_Fittyp70(benchmark::State &state)
{
    evaluate(state, 70, TNC_SLIP_MODE_COMBINED);
}
void BM_CombinedTurnSlip_Fittyp70(benchmark::State &state)
{
    evaluate(state, 70, TNC_SLIP_MODE_COMBINED_TURN_SLIP);
}

} // namespace

// Five repetitions, reported as aggregates such as mean, median and standard deviation instead of
// single runs. evaluate() is entered afresh for each, so its setup and probe run again.
BENCHMARK(BM_CombinedSlip_Fittyp62)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CombinedTurnSlip_Fittyp62)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CombinedSlip_Fittyp70)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_CombinedTurnSlip_Fittyp70)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
