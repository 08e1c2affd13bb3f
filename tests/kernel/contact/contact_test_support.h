// Helpers of the contact tests: test roads built at kernel level (planes, a plank, a moving
// plane, failing and non-finite roads) and a fixture that owns a tyre record, a contact and the
// records of one step.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_vector.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_frames.h"
#include "kernel/dynamics/tnc_step_data.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "kernel/road/tnc_road.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace contact_test {

const double pi = 3.14159265358979323846;

// A road z = slope_x x + slope_y y (+ plank_height where x lies in [plank_start, plank_end)),
// with constant friction and curvature, a pose it writes into every query like the host roads,
// and switches that make it fail or answer with non-finite values. Records every query.
struct RoadData {
    double slope_x = 0.0;
    double slope_y = 0.0;
    double plank_height = 0.0;
    double plank_start = 0.0;
    double plank_end = 0.0;
    double mu_x = 1.0;
    double mu_y = 1.0;
    double curvature = 0.0;
    TNC_VECTOR position{0.0, 0.0, 0.0};
    TNC_VECTOR velocity{0.0, 0.0, 0.0};
    TNC_VECTOR angular_velocity{0.0, 0.0, 0.0};
    TNC_MATRIX orientation{{1.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, 1.0}};
    bool fail = false;
    bool not_finite = false;
    int calls = 0;
    std::vector<double> times;       // time of every query
    std::vector<unsigned int> sizes; // points of every query
    std::vector<TNC_VECTOR> first_points;
};

inline double road_height(const RoadData &d, double x, double y)
{
    double h = d.slope_x * x + d.slope_y * y;
    if (x >= d.plank_start && x < d.plank_end) {
        h += d.plank_height;
    }
    return h;
}

inline int evaluate_test_road(tnc_road *p_road, tnc_road_contour *p_contour)
{
    RoadData *d = static_cast<RoadData *>(p_road->road_data);
    ++d->calls;
    d->times.push_back(p_contour->time);
    d->sizes.push_back(p_contour->nr_of_contour_points);
    if (p_contour->nr_of_contour_points > 0) {
        d->first_points.push_back(
            TNC_VECTOR{p_contour->road_contour_points[0].x, p_contour->road_contour_points[0].y, 0.0});
    }
    p_contour->road_position = d->position;
    p_contour->road_velocity = d->velocity;
    p_contour->road_angular_velocity = d->angular_velocity;
    p_contour->transformation_matrix = d->orientation;
    if (d->fail) {
        return -1;
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (unsigned int i = 0; i < p_contour->nr_of_contour_points; ++i) {
        tnc_road_contour_point &p = p_contour->road_contour_points[i];
        p.height = d->not_finite ? nan : road_height(*d, p.x, p.y);
        p.mu_x = d->not_finite ? nan : d->mu_x;
        p.mu_y = d->mu_y;
        p.curvature = d->not_finite ? std::numeric_limits<double>::infinity() : d->curvature;
    }
    return 0;
}

inline void delete_test_road(tnc_road *) {}
inline int set_vector_noop(tnc_road *, TNC_VECTOR) { return 0; }
inline int set_matrix_noop(tnc_road *, TNC_MATRIX) { return 0; }
inline int set_patch_noop(tnc_road *, const tnc_road_patch *) { return 0; }
inline int set_friction_noop(tnc_road *, double, double) { return 0; }
inline int set_curvature_noop(tnc_road *, double) { return 0; }

struct TestRoad {
    RoadData data;
    tnc_road road;
    TestRoad()
    {
        std::memset(&road, 0, sizeof(road));
        road.delete_road = delete_test_road;
        road.evaluate = road.evaluate_height = road.evaluate_friction = road.evaluate_curvature_external =
            evaluate_test_road;
        road.set_position = road.set_angular_velocity = road.set_velocity = set_vector_noop;
        road.set_transformation_matrix = set_matrix_noop;
        road.set_patch = set_patch_noop;
        road.set_friction = set_friction_noop;
        road.set_external_curvature = set_curvature_noop;
        road.road_data = &data;
    }
    TestRoad(const TestRoad &) = delete;
    TestRoad &operator=(const TestRoad &) = delete;
};

// yaw about z, then camber about the wheel's x axis => wheel orientation
inline TNC_MATRIX wheel_orientation(double yaw, double camber)
{
    const TNC_MATRIX z = {{std::cos(yaw), -std::sin(yaw), 0.0, std::sin(yaw), std::cos(yaw), 0.0, 0.0, 0.0, 1.0}};
    const TNC_MATRIX x = {
        {1.0, 0.0, 0.0, 0.0, std::cos(camber), -std::sin(camber), 0.0, std::sin(camber), std::cos(camber)}};
    return tnc_multiply_matmat(z, x);
}

inline void expect_near(const TNC_VECTOR &a, const TNC_VECTOR &b, double tol)
{
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

inline bool all_finite(const tnc_road_contact &c)
{
    const double *v = reinterpret_cast<const double *>(&c);
    for (int i = 0; i < TNC_ROAD_CONTACT_DOUBLES; ++i) {
        if (!std::isfinite(v[i])) {
            return false;
        }
    }
    return true;
}

// road, method, tyre type, tyre record, log => the creation run with each of its allocations failing in
// turn: every one refused with one "Error allocating memory." (the memory checkers see anything left
// behind), then created once memory suffices
inline void expect_creation_survives_out_of_memory(tnc_road *p_road, int method, int tyre_type,
                                                   const tnc_tyre_properties *p_tyre, FoundationLogCapture &log)
{
    for (long n = 0;; ++n) {
        log.clear();
        tnc_memory_fail_after(n);
        tnc_contact *p = tnc_contact_create(p_road, method, tyre_type, p_tyre);
        const long refused = tnc_memory_injected_failures();
        tnc_memory_fail_after(-1);
        if (refused == 0) {
            ASSERT_NE(p, nullptr);
            tnc_contact_delete(p);
            return;
        }
        EXPECT_EQ(p, nullptr) << n;
        EXPECT_EQ(log.count(TNC_LOG_LEVEL_ERROR, "Error allocating memory."), 1) << n;
    }
}

// A tyre record (the enveloping defaults, R0 = 0.3 unless changed), its contact and one step.
class ContactFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        tyre = new tnc_tyre_properties;
        std::memset(tyre, 0, sizeof(*tyre));
        tyre->model.FITTYP = 62;
        tyre->model.UNLOADED_RADIUS = 0.3;
        tyre->general.WIDTH = 0.2;
        tyre->vertical.MC_CONTOUR_A = 0.5;
        tyre->vertical.MC_CONTOUR_B = 0.5;
        tyre_contact().ELLIPS_SHIFT = 0.8;
        tyre_contact().ELLIPS_LENGTH = 1.3;
        tyre_contact().ELLIPS_HEIGHT = 1.0;
        tyre_contact().ELLIPS_ORDER = 1.5;
        tyre_contact().ELLIPS_MAX_STEP = 0.05;
        tyre_contact().ELLIPS_NWIDTH = 10;
        tyre_contact().ELLIPS_NLENGTH = 10;
        tyre_contact().ROAD_INCREMENT = 0.001;
        std::memset(&step, 0, sizeof(step));
        std::memset(&input, 0, sizeof(input));
    }
    void TearDown() override
    {
        for (tnc_contact *c : contacts) {
            tnc_contact_delete(c);
        }
        if (flat != NULL) {
            tnc_road_delete(flat);
        }
        delete tyre;
    }

    tnc_tyre_properties_contact &tyre_contact() { return tyre->contact; }

    // => the flat road of the factory (deleted by the fixture)
    tnc_road *flat_road()
    {
        if (flat == NULL) {
            flat = tnc_road_create(NULL, TNC_ROAD_TYPE_FLAT);
        }
        return flat;
    }

    // road, method, tyre type => a new contact (deleted by the fixture), or NULL
    tnc_contact *create(tnc_road *p_road, int method, int tyre_type = TNC_TYRE_TYPE_CAR)
    {
        tyre->derived.tyre_type = static_cast<tnc_tyre_type>(tyre_type);
        tnc_contact *c = tnc_contact_create(p_road, method, tyre_type, tyre);
        if (c != NULL) {
            contacts.push_back(c);
        }
        return c;
    }

    // contact, wheel centre, orientation, time => one contact evaluation (free radius R0)
    int evaluate(tnc_contact *c, const TNC_VECTOR &centre, const TNC_MATRIX &orientation, double t = 0.0)
    {
        input.position = centre;
        input.orientation = orientation;
        step.free_radius = tyre->model.UNLOADED_RADIUS;
        tnc_set_transformations(&input, &step.wheel_velocities, &step.transformations);
        return tnc_contact_evaluate(c, &t, &input, tyre, &step, &step.transformations);
    }

    // contact, full patch length and width => handed to the contact as half values
    static void set_patch(tnc_contact *c, double length, double width)
    {
        tnc_contact_set_contact_patch_length(c, length / 2.0);
        tnc_contact_set_contact_patch_width(c, width / 2.0);
    }

    tnc_tyre_properties *tyre = nullptr;
    tnc_road *flat = nullptr;
    std::vector<tnc_contact *> contacts;
    tnc_step_data step;
    tnc_wheel_input input;
};

} // namespace contact_test
