#pragma once
/* The tyre's clock: when the tyre's states are (the time of its last good update), whether its
 * force, moment and outputs belong to that time, and whether it has started. An update asks it what
 * its time means, does that, and tells it how it went; a restore, a stabilisation and the initial
 * conditions of the interface tell it too. Nothing else keeps the tyre's time: the step counters of
 * the kernel follow it, and the internal-state image takes it from here. */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_platform_data tnc_platform_data;
typedef struct tnc_temperature tnc_temperature;

/* Time of an update that, behind a started clock, takes one step outside the time line. */
#define TNC_TYRE_CLOCK_STEP_OUTSIDE_TIME -1.0

/* What an update at a given time means to the tyre. */
typedef enum tnc_tyre_clock_action {
    TNC_TYRE_CLOCK_START = 1, /* no good update yet: the tyre starts at the time */
    TNC_TYRE_CLOCK_REPEAT,    /* the clock's time, whose outputs the tyre holds: nothing to do */
    TNC_TYRE_CLOCK_EVALUATE,  /* no step due, but the outputs are not those of the states: evaluate */
    TNC_TYRE_CLOCK_STEP,      /* the steps due up to the time (or the one evaluation of the tyre) */
    TNC_TYRE_CLOCK_RESTART,   /* further ahead than one update steps: the tyre starts afresh there */
    TNC_TYRE_CLOCK_OUTSIDE    /* -1 s behind the clock: one step of the equations that belongs to no
                                 time; the clock stays */
} tnc_tyre_clock_action;

typedef struct tnc_tyre_clock {
    int steps;               /* 1: the equations step in 1 ms steps up to each update (internal solver) */
    int keeps_time;          /* 1: something of the tyre runs in time: those steps, or a thermal model */
    int skips_repeats;       /* 1: an update at the clock's time may be a repeat (not with the host
                                integrating) */
    int started;             /* 1 from the first good update on; before it `time` holds no time */
    int prepared;            /* before the start: 1 when the initial conditions are already set */
    int outputs_current;     /* 1 while force, moment and outputs are those of the states at `time` */
    double time;             /* time of the last good update */
    const tnc_temperature *thermal; /* the thermal model when it runs in time, else NULL: its 0.1 s
                                       steps are what keeps time where no equations step */
} tnc_tyre_clock;

/* clock, platform data of an initialised tyre => a clock that has not started, for the tyre's mode */
void tnc_tyre_clock_init(tnc_tyre_clock *p_clock, const tnc_platform_data *p_platform_data);

/* clock, time of an update => what the update means */
tnc_tyre_clock_action tnc_tyre_clock_meaning(const tnc_tyre_clock *p_clock, double time);

/* clock, what the update meant, its time, the kernel's status (0, -1, or TNC_SOLVER_REFUSED) => the
 * clock moved by the outcome: a start, a good step, a step outside the time line, a failed update,
 * a refused one (which moves nothing) or a start afresh after a gap (with its WARNING). Every gap is
 * measured in the steps of what keeps the tyre's time: 1 ms steps where the equations step, else
 * the thermal model's 0.1 s steps, which count from the tyre's start */
void tnc_tyre_clock_after_update(tnc_tyre_clock *p_clock, tnc_tyre_clock_action action, double time, int status);

/* clock => the initial conditions set: ahead of the start (the start then does not set them again),
 * or anew on the states of a running tyre at its time (its outputs no longer belong to them) */
void tnc_tyre_clock_prepared(tnc_tyre_clock *p_clock);

/* clock, whether the image is of a started tyre, its time => the clock at the image's time, started
 * with outputs that belong to no time; or, for an image from before the start, not started */
void tnc_tyre_clock_restored(tnc_tyre_clock *p_clock, int started, double time);

/* clock => the states moved at the clock's time: the outputs no longer belong to them */
void tnc_tyre_clock_stabilised(tnc_tyre_clock *p_clock);

#ifdef __cplusplus
}
#endif
