#pragma once

/* The road data file record (.rdf): a plank or a polyline test road. Zero-filled by
 * its user before reading; the user deletes the three column vectors afterwards
 * (tnc_rdf_properties_delete_columns). */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_double_vector tnc_double_vector;

/* Road type of a road data file (ROAD_TYPE truncated towards zero). */
typedef int tnc_rdf_road_type;
#define TNC_RDF_ROAD_TYPE_PLANK 1
#define TNC_RDF_ROAD_TYPE_POLYLINE 2

typedef struct tnc_rdf_properties {
    /* unit factors to SI, section UNITS */
    double length;
    double force;
    double angle;
    double mass;
    double time;
    double ROAD_TYPE;            /* as converted: 1 plank, 2 polyline */
    tnc_rdf_road_type road_type; /* written by the property-set check */
    /* section PARAMETERS, in the file's units */
    double MU;
    double OFFSET;
    double ROTATION_ANGLE_XY_PLANE;
    double DRUM_RADIUS;
    double HEIGHT;
    double START;
    double LENGTH;
    double BEVEL_EDGE_LENGTH;
    double DIRECTION;
    double DUMMY; /* bound to the data-section descriptor; 0 for plank files, read by nothing */
    /* columns of the (XZ_DATA) rows, created by the check for polyline files, else NULL */
    tnc_double_vector *x_column;            /* x */
    tnc_double_vector *height_left_column;  /* height for a left-hand tyre */
    tnc_double_vector *height_right_column; /* height for a right-hand tyre */
} tnc_rdf_properties;

/* road data record => its column vectors deleted and set to NULL */
void tnc_rdf_properties_delete_columns(tnc_rdf_properties *rdf_properties);

#ifdef __cplusplus
}
#endif
