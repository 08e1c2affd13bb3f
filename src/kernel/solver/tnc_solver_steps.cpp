#include <climits>
#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_numerics.h"
#include "generic/tnc_types.h"
#include "kernel/solver/tnc_solver.h"

namespace {

/* rate, time => index of the last step due at that time, limited to the range of an int */
int step_index_at(int rate, double time)
{
    const double shifted = time >= 0.0 ? time + TNC_EPS : time - TNC_EPS;
    const double index = std::trunc(static_cast<double>(rate) * shifted);
    if (index >= static_cast<double>(INT_MAX)) {
        return INT_MAX;
    }
    if (index <= static_cast<double>(INT_MIN)) {
        return INT_MIN;
    }
    return static_cast<int>(index);
}

} // namespace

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
