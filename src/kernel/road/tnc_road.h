#pragma once
/* The road interface: every road model sits behind one table of operations plus its own
 * data. Contact methods fill a contour of query points and call the evaluate slots. */

#include <stddef.h>

#include "generic/tnc_types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One query point: x, y in; height, friction and curvature out. */
typedef struct tnc_road_contour_point {
    double x;
    double y;
    double height;
    double mu_x;
    double mu_y;
    double curvature;
} tnc_road_contour_point;

/* One road query; the points are owned by the contact code. */
typedef struct tnc_road_contour {
    double time;
    tnc_road_contour_point *road_contour_points;
    unsigned int nr_of_contour_points;
    TNC_VECTOR road_position;
    TNC_VECTOR road_angular_velocity;
    TNC_VECTOR road_velocity;
    TNC_MATRIX transformation_matrix;
} tnc_road_contour;

/* The patch of the host-fed road. */
typedef struct tnc_road_patch {
    double height;
    double mu_x;
    double mu_y;
    double curvature;
} tnc_road_patch;

/* Host road function: time, n points, xyz rows, heights out, (mu_x, mu_y, curvature) rows
 * out, user data => 1 for success. */
typedef int (*tnc_external_road_callback)(double time, size_t n, const double *xyz, double *height,
                                          double *properties, void *user_data);

/* External STI road routine: eighteen pointer arguments, job 2 init, 0 evaluate, 99 end. */
typedef void (*tnc_sti_road_routine)(double *time, double *position, int *bulk_mode, int *job, int *tyre_id,
                                     int *road_mode, int *parameter_count, double *parameters,
                                     int *road_string_length, char *road_string, int *arg_five, int *arg_zero,
                                     double *height, double *arg_two_doubles, double *arg_three_doubles,
                                     int *point_limit, double *road_properties, int *error_flag);

#define TNC_ROAD_FILE_NAME_LENGTH 1024
#define TNC_ROAD_FILE_COUNT 3
#define TNC_STI_ROAD_PARAMETER_COUNT 50
#define TNC_STI_ROAD_STRING_LENGTH 1024

/* The STI road block. */
typedef struct tnc_sti_road_data {
    tnc_sti_road_routine routine;
    int tyre_id;
    int road_mode;
    int parameter_count;
    double parameters[TNC_STI_ROAD_PARAMETER_COUNT];
    int road_string_length;
    char road_string[TNC_STI_ROAD_STRING_LENGTH];
} tnc_sti_road_data;

/* Creation data of road data files: height (or .rdf), friction and curvature file names. */
typedef struct tnc_road_files_init_data {
    char file_names[TNC_ROAD_FILE_COUNT][TNC_ROAD_FILE_NAME_LENGTH];
    int tyre_side; /* 2 for a right-hand tyre, 1 otherwise */
} tnc_road_files_init_data;

/* Creation data of the host callback road. */
typedef struct tnc_road_callback_init_data {
    tnc_external_road_callback callback;
    void *user_data;
    size_t max_points_per_call; /* 0: the callback is never called */
} tnc_road_callback_init_data;

/* Creation data handed to the road factory; the variant of the road type is read. */
typedef struct tnc_road_init_data {
    tnc_road_files_init_data road_files;      /* road type 2 */
    tnc_sti_road_data sti;                    /* road type 3 */
    tnc_road_callback_init_data host_callback; /* road type 4 */
} tnc_road_init_data;

typedef struct tnc_road tnc_road;

typedef void (*tnc_road_delete_function)(tnc_road *p_road);
typedef int (*tnc_road_evaluate_function)(tnc_road *p_road, tnc_road_contour *p_contour);
typedef int (*tnc_road_set_vector_function)(tnc_road *p_road, TNC_VECTOR vector);
typedef int (*tnc_road_set_matrix_function)(tnc_road *p_road, TNC_MATRIX matrix);
typedef int (*tnc_road_set_patch_function)(tnc_road *p_road, const tnc_road_patch *p_patch);
typedef int (*tnc_road_set_friction_function)(tnc_road *p_road, double mu_x, double mu_y);
typedef int (*tnc_road_set_curvature_function)(tnc_road *p_road, double curvature);

/* The road interface; slot order is fixed. */
struct tnc_road {
    tnc_road_delete_function delete_road; /* frees the road's data and the road */
    tnc_road_evaluate_function evaluate;  /* every output of every point, and the pose */
    tnc_road_evaluate_function evaluate_height;
    tnc_road_evaluate_function evaluate_friction;
    tnc_road_evaluate_function evaluate_curvature_external;
    tnc_road_set_vector_function set_position;
    tnc_road_set_vector_function set_angular_velocity;
    tnc_road_set_vector_function set_velocity;
    tnc_road_set_matrix_function set_transformation_matrix;
    tnc_road_set_patch_function set_patch;
    tnc_road_set_friction_function set_friction;
    tnc_road_set_curvature_function set_external_curvature;
    void *road_data; /* owned by the road; NULL for the flat road */
    /* Set by an evaluate operation that failed and has logged why (the host callback road): the
     * road then answers nothing more, so that one failure gives one message, until the contact
     * clears the flag at the start of its next evaluation. Zero when the road is created. */
    int failure_reported;
    /* 1 for a road that the host answers or sets (STI routine, host callback, host-fed patch),
     * whose answers may change from one time to the next; 0 for a road of fixed data. Set by the
     * factory. */
    int changes_in_time;
};

/* Factory */

/* creation data (may be NULL for types 1 and 5), road type => new road, or NULL */
tnc_road *tnc_road_create(const tnc_road_init_data *p_road_init_data, int road_type);

/* Flat road */

/* => new flat road, or NULL when out of memory */
tnc_road *tnc_road_default_flat_create(void);
/* flat road, contour => height 0, friction 1 and 1, curvature 0, zero velocity, identity pose matrix; 0 */
int tnc_road_default_flat_evaluate(tnc_road *p_road, tnc_road_contour *p_contour);
/* flat road => freed */
void tnc_road_default_flat_delete(tnc_road *p_road);

/* Setters of roads that the host does not move: change nothing, return 0 */
int tnc_road_set_vector_noop(tnc_road *p_road, TNC_VECTOR vector);
int tnc_road_set_transformation_matrix_noop(tnc_road *p_road, TNC_MATRIX matrix);
int tnc_road_set_patch_noop(tnc_road *p_road, const tnc_road_patch *p_patch);
int tnc_road_set_friction_noop(tnc_road *p_road, double mu_x, double mu_y);
int tnc_road_set_curvature_noop(tnc_road *p_road, double curvature);
/* road => setter slots 5 to 11 set to the no-ops above */
void tnc_road_set_noop_setters(tnc_road *p_road);

/* Slot wrappers */

/* road => its delete slot run; 0 */
int tnc_road_delete(tnc_road *p_road);
/* road, contour => result of the evaluate slot */
int tnc_road_evaluate_road(tnc_road *p_road, tnc_road_contour *p_contour);
/* road, contour => result of the evaluate_height slot */
int tnc_road_evaluate_road_height(tnc_road *p_road, tnc_road_contour *p_contour);
/* road, contour => result of the evaluate_friction slot */
int tnc_road_evaluate_road_friction(tnc_road *p_road, tnc_road_contour *p_contour);
/* road, contour => result of the evaluate_curvature_external slot */
int tnc_road_evaluate_road_curvature_external(tnc_road *p_road, tnc_road_contour *p_contour);
/* road, position => set_position slot; 0 */
int tnc_road_set_road_position(tnc_road *p_road, const TNC_VECTOR *p_position);
/* road, angular velocity => set_angular_velocity slot; 0 */
int tnc_road_set_road_angular_velocity(tnc_road *p_road, const TNC_VECTOR *p_angular_velocity);
/* road, velocity => set_velocity slot; 0 */
int tnc_road_set_road_velocity(tnc_road *p_road, const TNC_VECTOR *p_velocity);
/* road, matrix => set_transformation_matrix slot; 0 */
int tnc_road_set_transformation_matrix(tnc_road *p_road, const TNC_MATRIX *p_matrix);
/* road, patch => set_patch slot; 0 */
int tnc_road_set_patch(tnc_road *p_road, const tnc_road_patch *p_patch);
/* road, friction => set_friction slot */
void tnc_road_set_friction(tnc_road *p_road, double mu_x, double mu_y);
/* road, curvature => set_external_curvature slot */
void tnc_road_set_external_curvature(tnc_road *p_road, double curvature);

#ifdef __cplusplus
}
#endif
