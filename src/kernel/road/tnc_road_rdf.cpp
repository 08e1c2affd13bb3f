// Roads of road data files: the file read into a record, then built as a plank or a polyline.

#include "kernel/road/tnc_road_rdf.h"

#include <cmath>
#include <cstring>

#include "generic/tnc_log.h"
#include "kernel/parser/tnc_parser_rdf_reader.h"

// Turns a road data file into a plank or polyline road, and holds helpers for values that are
// constant over a contour. The file is read into a local record, whose road type picks the
// builder. The record's columns are deleted on success and failure alike, so the caller receives
// just the road or NULL.
double tnc_calculate_inverse_drum_radius(double drum_radius, double length_factor)
{
    const double radius = drum_radius * length_factor;
    // A radius of 1250 with factor 0.001 gives 1 / 1.25 = 0.8; a radius of 0 gives 0 instead of a
    // division by zero. A negative radius keeps its sign.
    return std::fabs(radius) > 1e-5 ? 1.0 / radius : 0.0;
}

int tnc_road_rdf_fill_friction(tnc_road_contour *p_contour, double friction)
{
    for (unsigned int i = 0; i < p_contour->nr_of_contour_points; ++i) {
        p_contour->road_contour_points[i].mu_x = friction;
        p_contour->road_contour_points[i].mu_y = friction;
    }
    return TNC_SUCCESS;
}

int tnc_road_rdf_fill_curvature(tnc_road_contour *p_contour, double curvature)
{
    for (unsigned int i = 0; i < p_contour->nr_of_contour_points; ++i) {
        p_contour->road_contour_points[i].curvature = curvature;
    }
    return TNC_SUCCESS;
}

tnc_road *road_rdf_initialize(const char *p_file_name, int tyre_side)
{
    tnc_rdf_properties rdf_properties;
    // The columns are deleted below even after a failed read, so the record must not start with
    // stray pointers.
    std::memset(&rdf_properties, 0, sizeof(rdf_properties));
    const int status = tnc_parser_read_from_rdf_file(p_file_name, &rdf_properties);
    TNC_LOG(TNC_LOG_LEVEL_WARNING, "RDF roads are no longer officially supported in Pelmar/Tarnic. The current "
                                   "functionality may be removed at any time without notice.");
    // Stays NULL when the read fails or the road type is neither of the two.
    tnc_road *p_road = NULL;
    if (status == TNC_SUCCESS) {
        if (rdf_properties.road_type == TNC_RDF_ROAD_TYPE_PLANK) {
            p_road = tnc_road_rdf_plank_create(&rdf_properties);
        } else if (rdf_properties.road_type == TNC_RDF_ROAD_TYPE_POLYLINE) {
            p_road = tnc_road_rdf_polyline_create(&rdf_properties, tyre_side);
        }
    }
    // The polyline road has taken the rows over; what is left here is empty or unused.
    tnc_rdf_properties_delete_columns(&rdf_properties);
    return p_road;
}
