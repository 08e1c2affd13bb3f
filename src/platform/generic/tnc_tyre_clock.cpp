// The tyre's clock: what an update's time means, and how each event moves the clock.
#include "platform/generic/tnc_tyre_clock.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_mode_predicates.h"
#include "generic/tnc_types.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/solver/tnc_solver.h"
#include "kernel/temperature/tnc_temperature.h"

namespace {

// Updates closer than this to the clock's time are repeats.
constexpr double k_repeat_tolerance = 1e-5;

// clock, time => the first good update: the tyre's time starts there, with its outputs
void start(tnc_tyre_clock *p_clock, double time)
{
    p_clock->started = 1;
    p_clock->prepared = 0;
    p_clock->outputs_current = 1;
    p_clock->time = time;
}

// clock, time => a good update: the states and the outputs are those of the time
void step(tnc_tyre_clock *p_clock, double time)
{
    p_clock->outputs_current = 1;
    p_clock->time = time;
}

// clock => a failed update was undone to the last good one: its time stays, and what the host
// reads is the failure's, not that time's
void fail(tnc_tyre_clock *p_clock)
{
    p_clock->outputs_current = 0;
}

// clock, time => a good update after a gap beyond what one update steps through: the tyre started
// afresh at the time, and the host hears so once
void restart(tnc_tyre_clock *p_clock, double time)
{
    const char *what = p_clock->steps ? "the tyre's equations start afresh at that time as at a first update"
                                      : "the thermal model goes on from that time without stepping through the gap";
    TNC_LOGF(TNC_LOG_LEVEL_WARNING,
             "Simulation time %.10g s is %.10g s after the last update (%.10g s), more than the %g s that one "
             "update steps through: %s, and the tyre keeps its temperatures",
             time, time - p_clock->time, p_clock->time, TNC_SOLVER_MAXIMUM_UPDATE_GAP, what);
    start(p_clock, time);
}

// clock, time => true when what keeps the tyre's time has a step due at the time: a 1 ms step of
// the equations, or where none step a 0.1 s step of the thermal model
bool step_is_due(const tnc_tyre_clock *p_clock, double time)
{
    if (p_clock->steps) {
        return tnc_solver_step_index(TNC_SOLVER_STEP_RATE, time) >
               tnc_solver_step_index(TNC_SOLVER_STEP_RATE, p_clock->time);
    }
    return p_clock->thermal != NULL && tnc_temperature_steps_are_due(p_clock->thermal, time) == TNC_TRUE;
}

// clock, time => true when the time lies further ahead than one update steps through, counted in
// the steps of what keeps the tyre's time
bool beyond_gap(const tnc_tyre_clock *p_clock, double time)
{
    if (p_clock->steps) {
        const int now = tnc_solver_step_index(TNC_SOLVER_STEP_RATE, p_clock->time);
        return tnc_solver_time_is_beyond_gap(now, TNC_SOLVER_STEP_RATE, time) == TNC_TRUE;
    }
    if (p_clock->thermal != NULL) {
        return tnc_temperature_time_is_beyond_gap(p_clock->thermal, time) == TNC_TRUE;
    }
    // A clock given no thermal model to ask (as in its own tests): the gap in plain time.
    return time - p_clock->time > TNC_SOLVER_MAXIMUM_UPDATE_GAP;
}

} // namespace

// clock, platform data => a clock that has not started, for the tyre's mode
void tnc_tyre_clock_init(tnc_tyre_clock *p_clock, const tnc_platform_data *p_platform_data)
{
    TNC_REQUIRE(p_clock != NULL && p_platform_data != NULL);
    const tnc_simulation_mode *p_mode = &p_platform_data->simulation_mode;
    const tnc_temperature *p_temperature = p_platform_data->temperature;
    p_clock->steps = tnc_solver_is_used(p_mode) == TNC_TRUE && tnc_internal_solver_is_used(p_mode) == TNC_TRUE;
    p_clock->thermal =
        p_temperature != NULL && tnc_temperature_runs_in_time(p_temperature) == TNC_TRUE ? p_temperature : NULL;
    p_clock->keeps_time = p_clock->steps || p_clock->thermal != NULL;
    p_clock->skips_repeats = tnc_internal_solver_is_used(p_mode) == TNC_TRUE;
    p_clock->started = 0;
    p_clock->prepared = 0;
    p_clock->outputs_current = 0;
    p_clock->time = 0.0;
}

// clock, time => what an update at the time means
tnc_tyre_clock_action tnc_tyre_clock_meaning(const tnc_tyre_clock *p_clock, double time)
{
    TNC_REQUIRE(p_clock != NULL);
    if (!p_clock->started) {
        return TNC_TYRE_CLOCK_START;
    }
    // Only behind a clock that has passed it can a host mean -1 s as no time: a clock that comes
    // to it from before steps through it as through any time.
    if (p_clock->steps && time == TNC_TYRE_CLOCK_STEP_OUTSIDE_TIME && p_clock->time > time) {
        return TNC_TYRE_CLOCK_OUTSIDE;
    }
    // An update with a step due is never a repeat, however close to the clock's time.
    if (p_clock->skips_repeats && p_clock->outputs_current && !(std::fabs(time - p_clock->time) > k_repeat_tolerance) &&
        !step_is_due(p_clock, time)) {
        return TNC_TYRE_CLOCK_REPEAT;
    }
    if (!p_clock->keeps_time) {
        return TNC_TYRE_CLOCK_STEP;
    }
    if (beyond_gap(p_clock, time)) {
        return TNC_TYRE_CLOCK_RESTART;
    }
    if (p_clock->steps && !p_clock->outputs_current &&
        tnc_solver_step_index(TNC_SOLVER_STEP_RATE, time) == tnc_solver_step_index(TNC_SOLVER_STEP_RATE, p_clock->time)) {
        return TNC_TYRE_CLOCK_EVALUATE;
    }
    return TNC_TYRE_CLOCK_STEP;
}

// clock, meaning, time, kernel status => the clock moved by the update's outcome
void tnc_tyre_clock_after_update(tnc_tyre_clock *p_clock, tnc_tyre_clock_action action, double time, int status)
{
    TNC_REQUIRE(p_clock != NULL);
    // A refused time changed nothing, the clock included.
    if (status == TNC_SOLVER_REFUSED || action == TNC_TYRE_CLOCK_REPEAT) {
        return;
    }
    // A start that failed was undone: the tyre has still not started.
    if (action == TNC_TYRE_CLOCK_START) {
        if (status == TNC_SUCCESS) {
            start(p_clock, time);
        }
        return;
    }
    if (status != TNC_SUCCESS || action == TNC_TYRE_CLOCK_OUTSIDE) {
        // A step outside the time line leaves outputs of no time, as a failure does.
        fail(p_clock);
    } else if (action == TNC_TYRE_CLOCK_RESTART) {
        restart(p_clock, time);
    } else {
        step(p_clock, time);
    }
}

// clock => the initial conditions set: ahead of the start, or anew on a running tyre at its time
void tnc_tyre_clock_prepared(tnc_tyre_clock *p_clock)
{
    TNC_REQUIRE(p_clock != NULL);
    if (p_clock->started) {
        p_clock->outputs_current = 0;
    } else {
        p_clock->prepared = 1;
    }
}

// clock, started flag, time => the clock of a restored image
void tnc_tyre_clock_restored(tnc_tyre_clock *p_clock, int started, double time)
{
    TNC_REQUIRE(p_clock != NULL);
    p_clock->started = started ? 1 : 0;
    p_clock->prepared = 0;
    p_clock->outputs_current = 0;
    p_clock->time = started ? time : 0.0;
}

// clock => the states moved at the clock's time
void tnc_tyre_clock_stabilised(tnc_tyre_clock *p_clock)
{
    TNC_REQUIRE(p_clock != NULL);
    p_clock->outputs_current = 0;
}
