#pragma once
/* The roads of road data files (.rdf): a plank lying across a flat road, and a polyline height
 * profile along one axis of the road plane. Lengths are scaled by the file's length factor and
 * angles by its angle factor; heights are measured from the offset plane. */

#include "generic/tnc_double_vector.h"
#include "kernel/parser/tnc_rdf_properties.h"
#include "kernel/road/tnc_road.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The plank road's data, scaled to SI. */
typedef struct tnc_road_plank_data {
    double inverse_drum_radius; /* handed out as the curvature of every point */
    double friction;
    double offset;
    double rotation;  /* direction of the plank's axis in the x-y plane, rad */
    double start;     /* distance of the near edge along the axis */
    double height;
    double length;
    double bevel;     /* bevel edge length, at most the height and half the length */
    double direction; /* skew of the edges, rad, within [-1.5, 1.5] */
} tnc_road_plank_data;

/* The polyline road's data, scaled to SI; the road owns both columns. */
typedef struct tnc_road_polyline_data {
    double inverse_drum_radius;
    double friction;
    double offset;
    double rotation;
    tnc_double_vector x;      /* strictly increasing, at least one row */
    tnc_double_vector height; /* one height per x */
    size_t search_index;      /* kept between queries: the segment found last */
} tnc_road_polyline_data;

/* file name of a road data file, tyre side flag (2 right) => plank or polyline road, or NULL
 * when the file cannot be read or built (the record's columns are always deleted) */
tnc_road *road_rdf_initialize(const char *p_file_name, int tyre_side);

/* drum radius, length factor => 1 / (radius x factor), or 0 for a scaled radius of at most 1e-5 */
double tnc_calculate_inverse_drum_radius(double drum_radius, double length_factor);

/* contour, friction => mu_x and mu_y of every point; 0 */
int tnc_road_rdf_fill_friction(tnc_road_contour *p_contour, double friction);
/* contour, curvature => curvature of every point; 0 */
int tnc_road_rdf_fill_curvature(tnc_road_contour *p_contour, double curvature);

/* Plank */

/* read record => plank road, or NULL when out of memory */
tnc_road *tnc_road_rdf_plank_create(const tnc_rdf_properties *p_rdf_properties);
/* record, plank data => data scaled, bevel and direction corrected (with warnings) */
void road_plank_set_initial_values(const tnc_rdf_properties *p_rdf_properties, tnc_road_plank_data *p_plank);
/* plank road, contour => height, friction, curvature of every point; 0 (no pose written) */
int tnc_road_rdf_plank_evaluate(tnc_road *p_road, tnc_road_contour *p_contour);
/* plank road, contour => mu_x and mu_y of every point; 0 */
int tnc_road_rdf_plank_friction(tnc_road *p_road, tnc_road_contour *p_contour);
/* plank road, contour => curvature of every point; 0 */
int tnc_road_rdf_plank_curvature(tnc_road *p_road, tnc_road_contour *p_contour);
/* plank road => freed */
void tnc_road_rdf_plank_delete(tnc_road *p_road);

/* Polyline */

/* read record (its columns are taken over and left empty), tyre side flag => polyline road, or
 * NULL when there are no rows, the x values do not increase, or memory runs out */
tnc_road *tnc_road_rdf_polyline_create(tnc_rdf_properties *p_rdf_properties, int tyre_side);
/* record, tyre side flag, polyline data => columns moved into the data and scaled, index 0 */
void road_polyline_set_initial_values(tnc_rdf_properties *p_rdf_properties, int tyre_side,
                                      tnc_road_polyline_data *p_polyline);
/* polyline road, contour => height, friction, curvature of every point; 0 (no pose written) */
int tnc_road_rdf_polyline_evaluate(tnc_road *p_road, tnc_road_contour *p_contour);
/* polyline road, contour => mu_x and mu_y of every point; 0 */
int tnc_road_rdf_polyline_friction(tnc_road *p_road, tnc_road_contour *p_contour);
/* polyline road, contour => curvature of every point; 0 */
int tnc_road_rdf_polyline_curvature(tnc_road *p_road, tnc_road_contour *p_contour);
/* polyline road => columns, data and road freed */
void tnc_road_rdf_polyline_delete(tnc_road *p_road);

#ifdef __cplusplus
}
#endif
