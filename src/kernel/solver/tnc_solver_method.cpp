/*
 * Fills the settings record that each Runge-Kutta step reads for its stage states and final slope.
 */
#include "kernel/solver/tnc_solver_method.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_types.h"

/* solver method => classical four-stage settings with h = 0.001 s; 0 */
int tnc_set_solver_method(tnc_solver_method *p_solver_method)
{
    TNC_REQUIRE(p_solver_method != NULL);
    p_solver_method->method = TNC_SOLVER_METHOD_RK4;
    // Must stay 1 / TNC_SOLVER_STEP_RATE, or states and step counter drift apart.
    p_solver_method->step_size = 0.001;
    p_solver_method->number_of_stages = TNC_SOLVER_RK4_STAGES;
    // Stage i reads a[i - 1]: stage 1 starts from y + 0.0005 k1.
    p_solver_method->a[0] = 0.5;
    p_solver_method->a[1] = 0.5;
    p_solver_method->a[2] = 1.0;
    p_solver_method->a[3] = 0.0;
    // The weights sum to 1, so four equal slopes k advance y by h k.
    p_solver_method->b[0] = 1.0 / 6.0;
    p_solver_method->b[1] = 1.0 / 3.0;
    p_solver_method->b[2] = 1.0 / 3.0;
    p_solver_method->b[3] = 1.0 / 6.0;
    return TNC_SUCCESS;
}
