#include <climits>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/solver/tnc_solver.h"

namespace {

/* rate, time => index of the last step due at that time, as a double that may lie outside the
 * range of an int (NaN for a time that is not a number). Step n is due from 1e-5 s before n / rate
 * on, on either side of 0: a host that starts before 0 meets its steps as evenly as after it (the
 * thermal model's 0.1 s steps included). */
double unbounded_step_index(int rate, double time)
{
    return std::floor(static_cast<double>(rate) * (time + TNC_EPS));
}

/* rate, time => index of the last step due at that time, limited to the range of an int (0 for a
 * time that is not a number) */
int step_index_at(int rate, double time)
{
    const double index = unbounded_step_index(rate, time);
    if (std::isnan(index)) {
        return 0;
    }
    if (index >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (index <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(index);
}

/* time, reporting function and line => the ERROR of a time whose steps the counter cannot count; -1 */
int refuse_time_beyond_range(double time, const char *function, int line)
{
    tnc_log_msgf_ex(TNC_LOG_LEVEL_ERROR, function, line,
                    "Simulation time %.10g s is beyond the range of the step counter: nothing is stepped", time);
    return TNC_FAILURE;
}

} // namespace

/* rate, time => index of the last step due at that time, limited to the range of an int (0 for a
 * time that is not a number) */
int tnc_solver_step_index(int rate, double time)
{
    return step_index_at(rate, time);
}

/* counter, rate, time => 1 when the time lies more than TNC_SOLVER_MAXIMUM_UPDATE_GAP ahead of the
 * counter, else 0 */
int tnc_solver_time_is_beyond_gap(int step_index, int rate, double time)
{
    const double index = unbounded_step_index(rate, time);
    return index - static_cast<double>(step_index) > static_cast<double>(rate) * TNC_SOLVER_MAXIMUM_UPDATE_GAP
               ? TNC_TRUE
               : TNC_FALSE;
}

/* counter, rate, time, steps due at the time (0 or 1), reporting function and line => 0 with the
 * counter where an update at that time takes that many steps; -1 with an ERROR from the reporting
 * function and the counter unchanged when the time lies beyond the counter's range */
int tnc_solver_set_counter(int *p_step_index, int rate, double time, int steps_due, const char *function, int line)
{
    TNC_REQUIRE(p_step_index != NULL);
    TNC_REQUIRE(steps_due == 0 || steps_due == 1);
    const double index = unbounded_step_index(rate, time) - static_cast<double>(steps_due);
    if (!(index >= static_cast<double>(INT_MIN) && index + steps_due <= static_cast<double>(INT_MAX))) {
        return refuse_time_beyond_range(time, function, line);
    }
    *p_step_index = static_cast<int>(index);
    return TNC_SUCCESS;
}

/* counter, rate, time => number of steps due; the counter takes the new step index */
int tnc_amount_of_solver_steps_necessary(int *p_step_index, int rate, double time)
{
    TNC_REQUIRE(p_step_index != NULL);
    /* A time that is not a number has no step index: nothing is due and the counter stays. */
    if (std::isnan(time)) {
        return 0;
    }
    const int new_index = step_index_at(rate, time);
    const long long count = static_cast<long long>(new_index) - static_cast<long long>(*p_step_index);
    *p_step_index = new_index;
    if (count > INT_MAX) {
        return INT_MAX;
    }
    if (count < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(count);
}

/* counter, rate, time, reporting function and line => 0 when the time lies within reach of the
 * counter (a time behind it included); -1 with an ERROR from the reporting function when it lies
 * beyond the counter's range or more than TNC_SOLVER_MAXIMUM_UPDATE_GAP ahead of it */
int tnc_solver_time_within_reach(int step_index, int rate, double time, const char *function, int line)
{
    const double index = unbounded_step_index(rate, time);
    /* Past the top of the counter's range the steps could no longer be counted: the tyre would
     * stand still while its inputs change. */
    if (!(index <= static_cast<double>(INT_MAX))) {
        return refuse_time_beyond_range(time, function, line);
    }
    if (tnc_solver_time_is_beyond_gap(step_index, rate, time) == TNC_TRUE) {
        tnc_log_msgf_ex(TNC_LOG_LEVEL_ERROR, function, line,
                        "Simulation time %.10g s is more than %g s ahead of the last step: nothing is stepped", time,
                        TNC_SOLVER_MAXIMUM_UPDATE_GAP);
        return TNC_FAILURE;
    }
    return TNC_SUCCESS;
}

/* counter, rate, time, out count, reporting function and line => 0 with the count of steps due
 * and the counter at the new index; -1 with an ERROR from the reporting function and the counter
 * unchanged when the time lies behind the counter, beyond its range, or more than
 * TNC_SOLVER_MAXIMUM_UPDATE_GAP ahead of it */
int tnc_solver_steps_due(int *p_step_index, int rate, double time, int *p_count, const char *function, int line)
{
    TNC_REQUIRE(p_step_index != NULL);
    TNC_REQUIRE(p_count != NULL);
    *p_count = 0;
    /* Every refusal leaves the counter alone: one bad time must not decide where the next good
     * one steps from. */
    const double index = unbounded_step_index(rate, time);
    if (index < static_cast<double>(*p_step_index)) {
        tnc_log_msg_ex(TNC_LOG_LEVEL_ERROR, "Simulation time is going backwards", function, line);
        return TNC_FAILURE;
    }
    if (tnc_solver_time_within_reach(*p_step_index, rate, time, function, line) != TNC_SUCCESS) {
        return TNC_FAILURE;
    }
    *p_count = static_cast<int>(index) - *p_step_index;
    *p_step_index = static_cast<int>(index);
    return TNC_SUCCESS;
}
