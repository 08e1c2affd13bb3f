/* tarnic tyre model: the exported C interface.
 *
 * A host creates one simulation context, one tyre object per wheel against it, configures each
 * tyre (use mode, tyre property file or 400-value array, road, solver), initialises it, and then
 * per time step stores the wheel's kinematic input, updates the tyre and reads force, moment and
 * the 60 output values back. Every call runs on the caller's thread and returns when done.
 *
 * Conventions: calls that report a status return 1 for success and 0 for failure (the reason
 * goes to the log callback); creators return a handle or NULL. Sizes are written through size_t
 * out-parameters. Handles are opaque. A failed call changes nothing unless stated.
 *
 * Use mode (ISWITCH): five decimal digits E A B C D, from the ten-thousands to the units:
 *   E road type     0 or 3 host road callback, 1 flat road, 2 road data files, 4 none (refused)
 *   A tyre side     0 or 1 left, 2 right, 3 symmetric, 4 mirrored
 *   B contact       0 or 1 smooth road, 3 moving road, 5 enveloping
 *   C dynamics      0 steady state, 1 transient linear, 2 transient non-linear, 3 rigid ring
 *   D slip forces   0 vertical only, 1 longitudinal, 2 lateral, 3 all (pure slip),
 *                   4 combined slip, 5 combined slip with turn slip
 * Example: 11104 = flat road, left tyre, smooth road, steady state, combined slip.
 * With road digit 0 write the use mode without its leading 0: C reads 01104 as the octal number
 * 580; the host road callback, left tyre, smooth road, steady state, combined slip is 1104.
 * Combinations: moving road only with E 0 or 3; turn slip (D 5) only with C 2 or 3.
 *
 * Compiles as C99 and as C++. */
#pragma once

#include <stddef.h>

#if defined(_WIN32)
#if defined(TNC_API_BUILDING_LIBRARY)
#define TNC_API_EXPORT __declspec(dllexport)
#else
#define TNC_API_EXPORT __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define TNC_API_EXPORT __attribute__((visibility("default")))
#else
#define TNC_API_EXPORT
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* ---------------------------------------------------------------------------------------------
 * Types
 * ------------------------------------------------------------------------------------------- */

/* The simulation context: hands out tyre numbers 1 to 100 over its life. */
typedef struct tnc_api_simulation tnc_api_simulation;
/* One tyre. */
typedef struct tnc_api_tire tnc_api_tire;
/* A stand-alone Magic Formula evaluation context. */
typedef struct tnc_api_mf_eval_context tnc_api_mf_eval_context;

/* Host log callback: severity 1 information, 2 warning, 3 error, 0 debug, -1 other; the text is
 * one line of at most 1023 characters, "LEVEL - message" (errors: "ERROR - message [function
 * (line)]"), valid only during the call. The last callback registered receives every message. */
typedef void (*tnc_api_log_callback)(int severity, const char *text);

/* Host road callback: time, number of points n, n rows of x, y, z (global; z is 0) in; n heights
 * (m, global z) and n rows of (mu_x, mu_y, curvature) out, preset to 0 and (1, 1, 0); the user
 * data given at configuration. mu_x and mu_y are factors on the tyre data's own friction: 1 keeps
 * it, 0.5 halves it; the curvature is in 1/m. Returns 1 for success; anything else fails the
 * update, which then keeps the tyre's last good state (one ERROR, tnc_api_tire_update gives 0). */
typedef int (*tnc_external_road_callback)(double time, size_t n, const double *xyz, double *height,
                                          double *properties, void *user_data);

/* Length of the output array (varinf). */
#define TNC_API_VARINF_SIZE 60
/* Length of the input record of tnc_api_tire_set_input. */
#define TNC_API_INPUT_SIZE 21
/* Length of a tyre property array. */
#define TNC_API_TYPARR_SIZE 400
/* Longest host state vector. */
#define TNC_API_MAXIMUM_STATE_SIZE 40
/* Room the error text of tnc_api_mf_eval_initialize needs (terminator included). */
#define TNC_API_MF_EVAL_ERROR_TEXT_SIZE 128

/* ---------------------------------------------------------------------------------------------
 * Version and sizes (callable at any time)
 * ------------------------------------------------------------------------------------------- */

/* => major version of the interface (1) */
TNC_API_EXPORT int tnc_api_get_major_version(void);
/* => minor version of the interface (0) */
TNC_API_EXPORT int tnc_api_get_minor_version(void);
/* => patch version of the interface (6) */
TNC_API_EXPORT int tnc_api_get_patch_version(void);
/* size => 40, the longest host state vector; 1 (0 for a NULL size) */
TNC_API_EXPORT int tnc_api_get_maximum_state_size(size_t *size);
/* contact method (1, 3, 5), dynamics digit C, size => host state-vector length for that mode
 * (0, 4, 17, 40 by digit 0 to 3; at least 8 with contact 5); 1 */
TNC_API_EXPORT int tnc_api_get_state_size(int contact_method, int dynamics_digit, size_t *size);
/* size => size in bytes of the internal-state image; 1 */
TNC_API_EXPORT int tnc_api_get_maximum_internal_state_size(size_t *size);
/* simulation, size => 60, the length of the output array; 1 */
TNC_API_EXPORT int tnc_api_simulation_get_varinf_size(tnc_api_simulation *simulation, size_t *size);

/* ---------------------------------------------------------------------------------------------
 * Simulation context
 * ------------------------------------------------------------------------------------------- */

/* => new context, or NULL; clears any registered log callback (process-wide) */
TNC_API_EXPORT tnc_api_simulation *tnc_api_simulation_create(void);
/* callback => new context with the callback registered at once, or NULL */
TNC_API_EXPORT tnc_api_simulation *tnc_api_simulation_create_with_logger(tnc_api_log_callback callback);
/* simulation, callback => callback registered for every message of the process (the logging set
 * up anew if there is none); 1 */
TNC_API_EXPORT int tnc_api_simulation_set_log_handler(tnc_api_simulation *simulation, tnc_api_log_callback callback);
/* simulation => context freed. The logging lives while any context (simulation or stand-alone
 * evaluation) lives: only the last context to end tears it down and clears the callback; a new
 * context sets it up again. Terminate every tyre of the context first. 1 */
TNC_API_EXPORT int tnc_api_simulation_terminate(tnc_api_simulation *simulation);

/* ---------------------------------------------------------------------------------------------
 * Tyre object: creation, initialisation, termination
 * ------------------------------------------------------------------------------------------- */

/* simulation => new tyre with the context's next number, or NULL (after the 100th tyre) */
TNC_API_EXPORT tnc_api_tire *tnc_api_tire_create(tnc_api_simulation *simulation);
/* tyre => tyre data read and checked, use mode decoded, kernel built; 1. A tyre is initialised
 * once; a failed initialisation leaves it configured and it may be tried again. Without a tyre
 * property file and without a tyre property array: 0 with one error, "no tyre data configured". */
TNC_API_EXPORT int tnc_api_tire_init(tnc_api_tire *tire);
/* tyre => kernel ended, tyre freed (the handle is invalid afterwards); 1 */
TNC_API_EXPORT int tnc_api_tire_terminate(tnc_api_tire *tire);

/* ---------------------------------------------------------------------------------------------
 * Configuration (stored in the tyre, read by tnc_api_tire_init)
 * ------------------------------------------------------------------------------------------- */

/* tyre, use mode (five digits E A B C D, 0 or more) => stored; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_simulation_mode(tnc_api_tire *tire, int use_mode);
/* tyre, digit 0-9 => digit E (road type) of the use mode replaced; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_road_type(tnc_api_tire *tire, int value);
/* tyre, digit 0-9 => digit A (tyre side) replaced; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_tire_side(tnc_api_tire *tire, int value);
/* tyre, digit 0-9 => digit B (contact method) replaced; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_contact_mode(tnc_api_tire *tire, int value);
/* tyre, digit 0-9 => digit C (dynamics mode) replaced; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_dynamics_mode(tnc_api_tire *tire, int value);
/* tyre, digit 0-9 => digit D (slip force mode) replaced; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_magic_formula_mode(tnc_api_tire *tire, int value);
/* tyre, path of a tyre property file (.tir) => a copy stored; it wins over any array; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_tire_property_file(tnc_api_tire *tire, const char *path);
/* tyre, array, length (exactly 400) => the tyre property array copied; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_tire_property_data(tnc_api_tire *tire, const double *array, size_t length);
/* tyre, first road file, second road file or NULL => road file names stored ("a;b"); 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_opencrg_file_paths(tnc_api_tire *tire, const char *path1, const char *path2);
/* tyre, callback, most points per call (at least 1; 0 calls nothing and is refused at
 * initialisation except with the moving-road contact), user data => host road callback stored,
 * road files cleared; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_external_road_callback(tnc_api_tire *tire, tnc_external_road_callback callback,
                                                                  size_t max_points, void *user_data);
/* tyre, 0 internal solver or 1 external solver (host integrates the states) => stored; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_solver_mode(tnc_api_tire *tire, int mode);
/* tyre, flag => absolute-rotation flag (1: quaternion belt of the rigid ring); 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_absrot(tnc_api_tire *tire, int flag);
/* tyre, temperature-and-velocity mode (-1 keeps the file's TV_MODEL) => stored; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_temperature_and_velocity_mode(tnc_api_tire *tire, int mode);
/* tyre, force[3], moment[3] => outputs preset until the first update; 1 */
TNC_API_EXPORT int tnc_api_tire_initialize_outputs(tnc_api_tire *tire, const double force[3], const double moment[3]);
/* tyre, cycles => rigid-ring initial-statics iterations run with the initial conditions; 1 */
TNC_API_EXPORT int tnc_api_tire_set_rigid_ring_initialization_cycles(tnc_api_tire *tire, int cycles);
/* tyre, "tire_properties/OPERATING_CONDITIONS/INFLPRES", value => inflation-pressure override
 * stored (before tnc_api_tire_init only); 1 */
TNC_API_EXPORT int tnc_api_tire_set_property_value(tnc_api_tire *tire, const char *path, double value);

/* ---------------------------------------------------------------------------------------------
 * Stepping
 * ------------------------------------------------------------------------------------------- */

/* tyre, input[21] => stored; 1, or 0 with one ERROR for a value that is not finite or kinematics
 * that no vehicle reaches: a velocity component beyond 1000 m/s, an angular velocity component or
 * spin rate beyond 1e4 rad/s, an orientation entry beyond 1.001 in size. A refused input leaves the
 * last accepted one stored, and every update fails (0, nothing kept) until an input is accepted,
 * as do the initial conditions and the rigid ring's stabilisation, which run on the stored input.
 * Global frame: right-handed, z up, the flat road is z = 0. The orientation frame is the frame of
 * inputs 10-18: x forward, y the spin axis to the wheel's left, z up in the wheel plane. Units SI;
 * docs/interface.md is the full reference.
 *    0       time (s)
 *    1-3     wheel-centre position x, y, z (m), global
 *    4-6     wheel-centre velocity (m/s), components in the orientation frame
 *    7-9     angular velocity (rad/s), components in the orientation frame: the wheel's own,
 *            spin included (input 8), when inputs 19 and 20 are 0; else the carrier's, which
 *            does not spin (the spin is then input 20 alone: give the spin only once)
 *    10-18   orientation, column by column: 10-12 x axis, 13-15 y axis, 16-18 z axis of the
 *            orientation frame in global coordinates (value 10 + k: row k mod 3, column k div 3);
 *            the matrix maps orientation-frame components to global ones
 *    19      rotation angle (rad) of the rim about the orientation's y axis; with input 20, a
 *            value beyond 1e-10 makes the orientation a wheel carrier that does not spin
 *    20      spin rate (rad/s) of the rim about the orientation's y axis, added to the y
 *            component of inputs 7-9 */
TNC_API_EXPORT int tnc_api_tire_set_input(tnc_api_tire *tire, const double input[21]);
/* tyre => one update at the stored input; 1, or 0 when it failed, its time was refused, or the
 * last input was (tnc_api_tire_set_input gave 0: nothing runs, nothing changes). The
 * tyre's time is the host's: it starts at the first good update, whatever its time, where the
 * initial conditions are set. Repeats (within 1e-5 s of the last good update whose outputs the tyre
 * holds, internal solver) give 1 and change nothing. With the internal solver a tyre with
 * equations (every dynamics mode but steady state, and the enveloping contact) steps in 1 ms steps
 * up to the time; a thermal model that runs in time steps every 0.1 s in every mode. A time behind
 * the last step, or beyond the step counter's range, is refused: an ERROR, 0, nothing changes. A
 * time more than 10 s ahead starts the equations afresh there, keeps the temperatures, and says so
 * in one WARNING. A failed update (a contact that cannot be evaluated, a failing host road callback,
 * a step whose outputs would not be finite) is undone to the last good update, whose time the tyre
 * keeps: the same time offered again steps afresh. After it the host reads the loads of no contact
 * (for a contact that cannot be evaluated) or the outputs of the last good update. In steady state
 * on the smooth or moving road without a thermal model that runs in time, or with the host
 * integrating, any time is evaluated as it comes. docs/interface.md has the details and a table. */
TNC_API_EXPORT int tnc_api_tire_update(tnc_api_tire *tire);
/* tyre, force[3], moment[3], varinf, n => wheel-centre force (N) and moment (N m) in the
 * orientation frame of the input (the carrier's, whatever the rotation angle) and the first
 * min(n, 60) outputs (entries 60 to n-1 set to 0); 1. Outputs, SI units; "contact" is the
 * road-aligned contact frame (x the heading in the road plane, z the road normal):
 *    0-2     contact force Fx, Fy, Fz (Fz never below 0), contact
 *    3-5     overturning, rolling-resistance and aligning moment Mx, My, Mz, contact
 *    6       slip ratio     7  slip angle (rad)     8  camber angle (rad)     9  turn slip (1/m)
 *    10      longitudinal contact-point velocity Vcx (m/s), contact
 *    11      loaded radius  12 effective rolling radius  13 tyre deflection  14 contact length
 *    15      pneumatic trail  16, 17 longitudinal and lateral friction coefficient
 *    18, 19  longitudinal and lateral relaxation length (transient linear dynamics, else 0)
 *    20, 21  longitudinal and lateral slip velocity Vsx, Vsy (m/s), contact
 *    22      vertical contact-point velocity (m/s), positive towards the road
 *    23      yaw velocity of the contact point (rad/s)
 *    24-27   0
 *    28, 29  vertical shifts SVx, SVy of the forces (N)
 *    30-32   contact point (m), global     33-35 road normal, global
 *    36      road height (m)  37 road pitch angle  38 road curvature (1/m)  39 road bank angle
 *            (36-39 are 0 on the moving road, whose plane shows in 30-35)
 *    40-42   belt centre (m), 43-45 belt x axis, 46-48 belt y axis, wheel frame (rigid ring;
 *            else 0, 0, 0, 1, 0, 0, 0, 1, 0)
 *    49      lateral slip stiffness (N/rad)
 *    50-53   tread surface, tread bulk, inner liner and gas temperature (K; 0 without the
 *            thermal model)
 *    54      inflation pressure (Pa)
 *    55-59   0 */
TNC_API_EXPORT int tnc_api_tire_get_output(tnc_api_tire *tire, double force[3], double moment[3], double *varinf,
                                           size_t n);
/* tyre, n => length of the host state vector (external solver); 1 */
TNC_API_EXPORT int tnc_api_tire_get_state_size(tnc_api_tire *tire, size_t *n);
/* tyre, states, n (at least the state size) => host states stored for the next update (external
 * solver only); 1 */
TNC_API_EXPORT int tnc_api_tire_set_state(tnc_api_tire *tire, const double *states, size_t n);
/* tyre, derivatives, n (at least the state size) => state derivatives of the last update
 * (external solver only), the rest of the n entries 0; 1 */
TNC_API_EXPORT int tnc_api_tire_get_state_derivative(tnc_api_tire *tire, double *derivatives, size_t n);
/* tyre, states (room for the state size), reserved (not read), buffer, size => initial states at
 * the tyre's time (before the first update: that of the stored input) written, the first
 * required-internal-state-size bytes of the buffer zeroed; 1. Called before the first update it
 * sets the initial conditions that update would set. */
TNC_API_EXPORT int tnc_api_tire_get_initial_condition(tnc_api_tire *tire, double *states, const void *reserved,
                                                      void *buffer, size_t size);
/* tyre => rigid-ring initial statics rerun on the current states and stored inputs at the tyre's
 * time: that of its last good update or of a restored image, before the first update that of the
 * stored input (internal solver); 1, or 0 when they
 * failed: a run that diverged, or whose road did not answer (it stops at that step), leaves the
 * tyre as it was */
TNC_API_EXPORT int tnc_api_tire_stabilize_rigid_ring(tnc_api_tire *tire);

/* ---------------------------------------------------------------------------------------------
 * Queries
 * ------------------------------------------------------------------------------------------- */

/* tyre, path, value => property of an initialised tyre: "tire_properties/INERTIA/<key>",
 * "tire_properties/DIMENSION/<key>", "tire_properties/VERTICAL/VERTICAL_STIFFNESS" or
 * "derived_properties/" + mbs_mass, mbs_Ixx, mbs_Iyy, nominal_effective_rolling_radius; 1, or 0
 * with an ERROR for a path it does not know or a value that is not finite */
TNC_API_EXPORT int tnc_api_tire_get_property_value(tnc_api_tire *tire, const char *path, double *value);
/* tyre, radius => loaded radius in static equilibrium with the last wheel force and the last
 * accepted spin; 1, or 0 with an ERROR (radius not written) when it is not finite */
TNC_API_EXPORT int tnc_api_tire_get_loaded_radius(tnc_api_tire *tire, double *radius);
/* tyre, flag => 1: friction scaled up 1000 times for linearisation, else scaled back */
TNC_API_EXPORT void tnc_api_tire_enable_linearization(tnc_api_tire *tire, int flag);
/* tyre => 1 while linearised, else 0 */
TNC_API_EXPORT int tnc_api_tire_is_linearized(tnc_api_tire *tire);
/* tyre (initialised), position[3], velocity[3], angular velocity[3], orientation[9] => pose and
 * motion of the moving road plane stored; 1, or 0 with an ERROR for a value that is not finite
 * or an orientation that is not a rotation, the plane then kept as it was, whole.
 * All in the global frame: the position (m) of a point of the plane, that point's velocity (m/s)
 * and the plane's angular velocity (rad/s), as global components, not the plane's. Orientation
 * column by column, as inputs 10-18 of the step: values 0-2 the plane's x axis, 3-5 its y axis,
 * 6-8 its z axis, each in global coordinates (value k: row k mod 3, column k div 3); the third
 * column is the plane's normal. The columns must be of unit length and mutually orthogonal within
 * 1e-4: the dot product of each column with itself within 1e-4 of 1, of two columns within 1e-4
 * of 0 (rotations computed from angles or a quaternion in single precision pass); the determinant
 * may be -1. Until the first call the plane is z = 0, level and still. The pose is read at every
 * evaluation after the call and holds until the next one (the library does not move the plane by
 * its velocity): for a plane that moves, call this before every update. */
TNC_API_EXPORT int tnc_api_tire_set_moving_road(tnc_api_tire *tire, const double position[3], const double velocity[3],
                                                const double angular_velocity[3], const double orientation[9]);
/* tyre, mu_x, mu_y => friction factors of the moving road (1 keeps the tyre data's friction,
 * the default); 1 */
TNC_API_EXPORT int tnc_api_tire_set_moving_road_friction(tnc_api_tire *tire, double mu_x, double mu_y);
/* tyre, curvature (1/m) => curvature of the moving road (0 by default); 1 */
TNC_API_EXPORT int tnc_api_tire_set_moving_road_curvature(tnc_api_tire *tire, double curvature);
/* tyre, size => size in bytes of the internal-state image for the tyre's use mode; 1 */
TNC_API_EXPORT int tnc_api_tire_get_required_internal_state_size(tnc_api_tire *tire, size_t *size);
/* tyre, buffer, size (at least the image size) => internal-state image written, with the tyre's
 * clock: the time of its last good update, or (time -1000 s, valid flag 1, as earlier versions
 * wrote it) that it has not started; 1 */
TNC_API_EXPORT int tnc_api_tire_get_internal_state(tnc_api_tire *tire, void *buffer, int size);
/* tyre, buffer, size => tyre restored from an image of the same tyre, its clock included: the
 * next update steps on from the image's time, and one at that time evaluates the restored tyre
 * there; an image from before the first update leaves the tyre not started. The image read back
 * right after is the one restored. An all-zero buffer is accepted and changes nothing. 1, or 0
 * with the tyre unchanged */
TNC_API_EXPORT int tnc_api_tire_set_internal_state(tnc_api_tire *tire, const void *buffer, int size);

/* ---------------------------------------------------------------------------------------------
 * Legacy spellings: the same calls under the prefix tnc_api_tyre_. The two property-path calls
 * also accept paths beginning "tyre_properties".
 * ------------------------------------------------------------------------------------------- */

TNC_API_EXPORT tnc_api_tire *tnc_api_tyre_create(tnc_api_simulation *simulation);
TNC_API_EXPORT int tnc_api_tyre_init(tnc_api_tire *tire);
TNC_API_EXPORT int tnc_api_tyre_terminate(tnc_api_tire *tire);
TNC_API_EXPORT int tnc_api_tyre_initialize_simulation_mode(tnc_api_tire *tire, int use_mode);
TNC_API_EXPORT int tnc_api_tyre_initialize_road_type(tnc_api_tire *tire, int value);
TNC_API_EXPORT int tnc_api_tyre_initialize_tyre_side(tnc_api_tire *tire, int value);
TNC_API_EXPORT int tnc_api_tyre_initialize_contact_mode(tnc_api_tire *tire, int value);
TNC_API_EXPORT int tnc_api_tyre_initialize_dynamics_mode(tnc_api_tire *tire, int value);
TNC_API_EXPORT int tnc_api_tyre_initialize_magic_formula_mode(tnc_api_tire *tire, int value);
TNC_API_EXPORT int tnc_api_tyre_initialize_tyre_property_file(tnc_api_tire *tire, const char *path);
TNC_API_EXPORT int tnc_api_tyre_initialize_tyre_property_data(tnc_api_tire *tire, const double *array, size_t length);
TNC_API_EXPORT int tnc_api_tyre_initialize_opencrg_file_paths(tnc_api_tire *tire, const char *path1, const char *path2);
TNC_API_EXPORT int tnc_api_tyre_initialize_external_road_callback(tnc_api_tire *tire, tnc_external_road_callback callback,
                                                                  size_t max_points, void *user_data);
TNC_API_EXPORT int tnc_api_tyre_initialize_solver_mode(tnc_api_tire *tire, int mode);
TNC_API_EXPORT int tnc_api_tyre_initialize_outputs(tnc_api_tire *tire, const double force[3], const double moment[3]);
TNC_API_EXPORT int tnc_api_tyre_set_rigid_ring_initialization_cycles(tnc_api_tire *tire, int cycles);
TNC_API_EXPORT int tnc_api_tyre_set_property_value(tnc_api_tire *tire, const char *path, double value);
TNC_API_EXPORT int tnc_api_tyre_set_input(tnc_api_tire *tire, const double input[21]);
TNC_API_EXPORT int tnc_api_tyre_update(tnc_api_tire *tire);
TNC_API_EXPORT int tnc_api_tyre_get_output(tnc_api_tire *tire, double force[3], double moment[3], double *varinf,
                                           size_t n);
TNC_API_EXPORT int tnc_api_tyre_get_state_size(tnc_api_tire *tire, size_t *n);
TNC_API_EXPORT int tnc_api_tyre_set_state(tnc_api_tire *tire, const double *states, size_t n);
TNC_API_EXPORT int tnc_api_tyre_get_state_derivative(tnc_api_tire *tire, double *derivatives, size_t n);
TNC_API_EXPORT int tnc_api_tyre_get_initial_condition(tnc_api_tire *tire, double *states, const void *reserved,
                                                      void *buffer, size_t size);
TNC_API_EXPORT int tnc_api_tyre_get_property_value(tnc_api_tire *tire, const char *path, double *value);
TNC_API_EXPORT int tnc_api_tyre_get_loaded_radius(tnc_api_tire *tire, double *radius);
TNC_API_EXPORT int tnc_api_tyre_set_moving_road(tnc_api_tire *tire, const double position[3], const double velocity[3],
                                                const double angular_velocity[3], const double orientation[9]);
TNC_API_EXPORT int tnc_api_tyre_set_moving_road_friction(tnc_api_tire *tire, double mu_x, double mu_y);
TNC_API_EXPORT int tnc_api_tyre_set_moving_road_curvature(tnc_api_tire *tire, double curvature);
TNC_API_EXPORT int tnc_api_tyre_get_required_internal_state_size(tnc_api_tire *tire, size_t *size);
TNC_API_EXPORT int tnc_api_tyre_get_internal_state(tnc_api_tire *tire, void *buffer, int size);
TNC_API_EXPORT int tnc_api_tyre_set_internal_state(tnc_api_tire *tire, const void *buffer, int size);

/* ---------------------------------------------------------------------------------------------
 * Stand-alone Magic Formula evaluation (steady state, flat road, no time stepping)
 * ------------------------------------------------------------------------------------------- */

/* use mode (its tyre-side digit is not applied: the tyre data stand as the file gives them),
 * tyre property file path or NULL, tyre property array (at least 400 values; read
 * when no path is given, always overwritten with the checked tyre data), its length, temperature
 * mode (-1 keeps TV_MODEL), log callback (registered for the whole process, replacing any other;
 * NULL silences every context's log), error text (room for
 * TNC_API_MF_EVAL_ERROR_TEXT_SIZE characters, or NULL) => new context, or NULL with the reason in
 * the error text */
TNC_API_EXPORT tnc_api_mf_eval_context *tnc_api_mf_eval_initialize(int use_mode, const char *tir_path, double *array,
                                                                    size_t length, int tv_mode,
                                                                    tnc_api_log_callback callback, char *error_text);
/* context, n, varinf, Fz (N), kappa, alpha (rad), gamma (rad), phi (1/m), Vx (m/s) => the first
 * min(n, 60) outputs of a tyre rolling at that slip; 1. Vx is the forward speed of the wheel
 * centre: with the slips it sets the slip velocities and the wheel's spin, so the radii, the
 * speed terms of the rolling resistance and the fade of the forces at low speed (to 0 at Vx 0);
 * a negative Vx rolls backwards. */
TNC_API_EXPORT int tnc_api_mf_eval_evaluate(tnc_api_mf_eval_context *context, int n, double *varinf, double Fz,
                                            double kappa, double alpha, double gamma, double phi, double Vx);
/* context, key, section, value => property set after its checks; 1 */
TNC_API_EXPORT int tnc_api_mf_eval_override_property(tnc_api_mf_eval_context *context, const char *key,
                                                     const char *section, double value);
/* context, key, section, value => the property's current value; 1 */
TNC_API_EXPORT int tnc_api_mf_eval_tire_get_property_value(tnc_api_mf_eval_context *context, const char *key,
                                                           const char *section, double *value);
/* context => freed (NULL ignored); the logging goes on while any other context lives, and only
 * the last context to end tears it down and clears the callback */
TNC_API_EXPORT void tnc_api_mf_eval_terminate(tnc_api_mf_eval_context *context);

#ifdef __cplusplus
}
#endif

