// Helpers of the road tests: contours over a few points, and road data records.
#pragma once

#include <cstring>
#include <vector>

#include "kernel/parser/tnc_rdf_properties.h"
#include "kernel/road/tnc_road.h"

namespace road_test {

// Points at the given (x, y), their outputs set to a marker value that no road answers.
inline std::vector<tnc_road_contour_point> points_at(const std::vector<std::pair<double, double>> &xy,
                                                     double marker = -77.0)
{
    std::vector<tnc_road_contour_point> points;
    for (const auto &p : xy) {
        points.push_back(tnc_road_contour_point{p.first, p.second, marker, marker, marker, marker});
    }
    return points;
}

// A contour over the points at time t.
inline tnc_road_contour contour_over(std::vector<tnc_road_contour_point> &points, double t = 0.0)
{
    tnc_road_contour contour;
    std::memset(&contour, 0, sizeof(contour));
    contour.time = t;
    contour.road_contour_points = points.empty() ? nullptr : points.data();
    contour.nr_of_contour_points = static_cast<unsigned int>(points.size());
    return contour;
}

// A road data record in SI units (length and angle factors 1), friction 1.
inline tnc_rdf_properties si_record(int road_type)
{
    tnc_rdf_properties record;
    std::memset(&record, 0, sizeof(record));
    record.length = record.force = record.angle = record.mass = record.time = 1.0;
    record.ROAD_TYPE = road_type;
    record.road_type = road_type;
    record.MU = 1.0;
    return record;
}

} // namespace road_test
