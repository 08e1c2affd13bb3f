#pragma once
/* Settings of the internal fixed-step Runge-Kutta solver. */

#ifdef __cplusplus
extern "C" {
#endif

/* Number of stages of the classical method. */
#define TNC_SOLVER_RK4_STAGES 4

typedef struct tnc_solver_method {
    int method;                          /* 1: classical Runge-Kutta */
    double step_size;                    /* h (s) */
    int number_of_stages;                /* 4 */
    double a[TNC_SOLVER_RK4_STAGES];     /* stage coefficients */
    double b[TNC_SOLVER_RK4_STAGES];     /* weights */
} tnc_solver_method;

/* Value of the method flag for the classical four-stage method. */
#define TNC_SOLVER_METHOD_RK4 1

/* solver method => classical four-stage settings with h = 0.001 s; 0 */
int tnc_set_solver_method(tnc_solver_method *p_solver_method);

#ifdef __cplusplus
}
#endif
