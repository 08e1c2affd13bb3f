/* A stand-in STI road routine, written in C as an application linking the kernel would write
 * it: answers job 2 (start), 0 (one point) and 99 (end), and records what it was handed. */
#pragma once

#ifdef __cplusplus
extern "C" {
#endif

typedef struct sti_stand_in_state {
    /* how it answers */
    int error_flag_on_job[100]; /* error flag written for a job code */
    int bulk_mode_at_start;     /* bulk-mode flag written at job 2 */
    int write_nothing;          /* job 0 leaves every output as it came */
    int nan_height;             /* job 0 answers a NaN height */
    /* what it saw */
    int calls_of_job[100];
    int other_jobs;
    double last_time;
    int last_tyre_id;
    int last_road_mode;
    int last_parameter_count;
    int last_point_limit;
    int last_arg_five;
    int last_arg_zero;
    char last_road_string[64];
    int outputs_not_zero_on_entry; /* calls whose output arguments did not all arrive as 0 */
} sti_stand_in_state;

/* The routine's state, reset by sti_stand_in_reset. */
extern sti_stand_in_state g_sti_stand_in;
void sti_stand_in_reset(void);

/* The routine: height parameters[0] + parameters[1] x + road_mode y, friction parameters[2] and
 * parameters[3], curvature parameters[4]; it overwrites parameters[0] and the road string of the
 * block it is handed, which must not reach the road. */
void sti_stand_in_routine(double *time, double *position, int *bulk_mode, int *job, int *tyre_id, int *road_mode,
                          int *parameter_count, double *parameters, int *road_string_length, char *road_string,
                          int *arg_five, int *arg_zero, double *height, double *arg_two_doubles,
                          double *arg_three_doubles, int *point_limit, double *road_properties, int *error_flag);

#ifdef __cplusplus
}
#endif
