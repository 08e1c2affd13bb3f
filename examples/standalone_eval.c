/* The stand-alone evaluation of the interface reference (docs/interface.md): steady-state forces
 * of a tyre rolling on a flat road at a given load, slips, camber and forward speed Vx, without a
 * simulation, without time stepping.
 *
 *   tarnic_example_standalone_eval [tyre property file]
 *
 * Plain C99 against the public header. Exit status 0 when the evaluation gives the load it was
 * given and the tyre-side digit of the use mode changes nothing (the data are used as the file
 * gives them). */
#include <math.h>
#include <stdio.h>

#include "tnc_api.h"

/* The tyre property file read when the command line names none: in the installed copy of this
 * source, the sample car tyre where it was installed. */
#ifndef TNC_EXAMPLE_TYRE_FILE
#define TNC_EXAMPLE_TYRE_FILE "tyre_car_fittyp62.tir"
#endif

/* severity, line => warnings and errors on standard error */
static void log_line(int severity, const char *text)
{
    if (severity >= 2) {
        fprintf(stderr, "[tarnic] %s\n", text);
    }
}

/* BEGIN stand-alone (shown in docs/interface.md) */
/* use mode, tyre property file, load (N), slip ratio, slip angle (rad), camber (rad), forward speed
 * Vx (m/s) => the 60 outputs of the tyre rolling steadily at that state; 1, or 0 with the reason
 * printed */
static int evaluate(int use_mode, const char *file, double load, double slip_ratio, double slip_angle, double camber,
                    double vx, double varinf[TNC_API_VARINF_SIZE])
{
    double typarr[TNC_API_TYPARR_SIZE]; /* receives the checked tyre data */
    char error_text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE];
    tnc_api_mf_eval_context *context =
        tnc_api_mf_eval_initialize(use_mode, file, typarr, TNC_API_TYPARR_SIZE, -1, log_line, error_text);
    int status;
    if (context == NULL) {
        fprintf(stderr, "cannot set up the evaluation: %s\n", error_text);
        return 0;
    }
    /* Turn slip 0: it would show only in output 9, never in the forces. */
    status = tnc_api_mf_eval_evaluate(context, TNC_API_VARINF_SIZE, varinf, load, slip_ratio, slip_angle, camber,
                                      0.0, vx);
    tnc_api_mf_eval_terminate(context);
    return status;
}
/* END stand-alone */

int main(int argc, char **argv)
{
    const char *file = argc > 1 ? argv[1] : TNC_EXAMPLE_TYRE_FILE;
    double left[TNC_API_VARINF_SIZE];
    double right[TNC_API_VARINF_SIZE];
    int i;

    if (!evaluate(11104, file, 4000.0, 0.02, 0.05, 0.01, 20.0, left) ||
        !evaluate(12104, file, 4000.0, 0.02, 0.05, 0.01, 20.0, right)) {
        return 1;
    }
    printf("Fx %.1f N, Fy %.1f N, Fz %.1f N, Mz %.2f Nm, slip ratio %.4f, slip angle %.4f rad\n", left[0], left[1],
           left[2], left[5], left[6], left[7]);
    if (fabs(left[2] - 4000.0) > 1e-9) {
        fprintf(stderr, "the evaluation does not carry the load it was given\n");
        return 1;
    }
    /* No tyre side: a right tyre (12104) gives what the left one (11104) gives, not its mirror. */
    for (i = 0; i < 6; ++i) {
        if (fabs(left[i] - right[i]) > 1e-6 * 4000.0) {
            fprintf(stderr, "output %d differs with the tyre side: %.6g and %.6g\n", i, left[i], right[i]);
            return 1;
        }
    }
    return 0;
}
