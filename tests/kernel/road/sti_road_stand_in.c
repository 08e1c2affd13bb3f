/* A stand-in STI road routine in C (see sti_road_stand_in.h). */
#include "sti_road_stand_in.h"

#include <math.h>
#include <string.h>

/* Plays an external STI road routine whose answers are steered by one global record, which also
   keeps what the routine was handed. A test resets the record, sets the flags it needs, runs a
   road and then reads the counters. A reset wipes settings as well as counters, so it has to come
   before the settings. */
sti_stand_in_state g_sti_stand_in;

void sti_stand_in_reset(void)
{
    memset(&g_sti_stand_in, 0, sizeof(g_sti_stand_in));
}

void sti_stand_in_routine(double *time, double *position, int *bulk_mode, int *job, int *tyre_id, int *road_mode,
                          int *parameter_count, double *parameters, int *road_string_length, char *road_string,
                          int *arg_five, int *arg_zero, double *height, double *arg_two_doubles,
                          double *arg_three_doubles, int *point_limit, double *road_properties, int *error_flag)
{
    sti_stand_in_state *s = &g_sti_stand_in;
    int i;
    /* Judged before anything is written, since the answers below go into these same arguments. */
    int zero = *bulk_mode == 0 && *height == 0.0 && *error_flag == 0;
    for (i = 0; i < 2; ++i) {
        zero = zero && arg_two_doubles[i] == 0.0;
    }
    for (i = 0; i < 3; ++i) {
        zero = zero && arg_three_doubles[i] == 0.0;
    }
    for (i = 0; i < 5; ++i) {
        zero = zero && road_properties[i] == 0.0;
    }
    s->outputs_not_zero_on_entry += zero ? 0 : 1;
    if (*job >= 0 && *job < 100) {
        s->calls_of_job[*job] += 1;
    } else {
        s->other_jobs += 1;
    }
    s->last_time = *time;
    s->last_tyre_id = *tyre_id;
    s->last_road_mode = *road_mode;
    s->last_parameter_count = *parameter_count;
    s->last_point_limit = *point_limit;
    s->last_arg_five = *arg_five;
    s->last_arg_zero = *arg_zero;
    /* At most 63 characters are copied, so the last byte keeps the 0 it starts with and the text
       stays terminated. */
    strncpy(s->last_road_string, road_string, sizeof(s->last_road_string) - 1);
    (void)road_string_length;
    if (*job == 2) {
        *bulk_mode = s->bulk_mode_at_start;
    } else if (*job == 0 && !s->write_nothing) {
        const double x = position[0];
        const double y = position[1];
        *height = s->nan_height ? NAN : parameters[0] + parameters[1] * x + *road_mode * y;
        road_properties[0] = parameters[2];
        road_properties[1] = parameters[3];
        road_properties[2] = parameters[4];
    }
    /* Runs for write_nothing too, so a silent call can still report an error. */
    if (*job >= 0 && *job < 100) {
        *error_flag = s->error_flag_on_job[*job];
    }
    /* A careless routine: none of this may reach the road's own block. */
    parameters[0] = 99.0;
    road_string[0] = '#';
}
