#pragma once
/* Roads of road data files (road type 2): a first file name ending in ".rdf" gives a plank or
 * polyline road; any other names form an OpenCRG road of a height file and optional friction and
 * curvature files, each loaded once into a process-wide registry of data sets and queried through
 * one contact point per file and road. */

#include "kernel/road/tnc_road.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Entries of the process-wide registry of loaded data sets. */
#define TNC_CRG_REGISTRY_SIZE 48

/* The OpenCRG road's data: contact points of the height, friction and curvature files (-1 for a
 * file not given), and the data sets that could not be registered, which the road alone releases
 * (0 for none). */
typedef struct crg_road_data {
    int height_contact_point;
    int friction_contact_point;
    int curvature_contact_point;
    int unregistered_data_sets[TNC_ROAD_FILE_COUNT];
} crg_road_data;

/* creation data (file-name variant) => plank, polyline or OpenCRG road, or NULL */
tnc_road *tnc_road_opencrg_create(const tnc_road_init_data *p_road_init_data);
/* creation data => OpenCRG road of up to three files, or NULL (nothing of it left behind) */
tnc_road *road_opencrg_initialize(const tnc_road_init_data *p_road_init_data);
/* file name, status, unregistered data set => contact point for the file, or -1 (status -1 on a
 * load or contact-point failure); a data set loaded but not registered is named in the last */
int road_opencrg_read_crg_file(const char *file_name, int *status, int *unregistered_data_set);
/* OpenCRG level, message => the message logged without its final newline; 0 */
int road_opencrg_logger_callback(int level, char *message);
/* road, contour => zero velocity, identity matrix, heights, friction, curvature; 0 or -1 */
int tnc_road_opencrg_evaluate(tnc_road *p_road, tnc_road_contour *p_contour);
/* road, contour => heights; 0 or -1 */
int tnc_road_opencrg_evaluate_height(tnc_road *p_road, tnc_road_contour *p_contour);
/* road, contour => mu_x and mu_y; 0 or -1 */
int tnc_road_opencrg_evaluate_friction(tnc_road *p_road, tnc_road_contour *p_contour);
/* road, contour => curvature; 0 or -1 */
int tnc_road_opencrg_evaluate_curvature_external(tnc_road *p_road, tnc_road_contour *p_contour);
/* road => contact points deleted, its own data sets released, road freed; the registry is
 * released with the last OpenCRG road of the process; 0 */
int tnc_road_opencrg_delete(tnc_road *p_road);

#ifdef __cplusplus
}
#endif
