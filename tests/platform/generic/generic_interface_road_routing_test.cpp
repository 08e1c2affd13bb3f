// Road routing of the generic tyre interface: which road an external road digit builds depends on
// the selected platform adapter. A kernel application's test host feeds the patch road, and a
// stand-in STI routine serves the STI road; a tyre rolls over each.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "generic/foundation_log_capture.h"
#include "generic/tnc_memory.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "kernel/road/tnc_road.h"
#include "platform/generic/tnc_generic_interface.h"
#include "platform/generic/tnc_platform_adapter.h"

namespace {

const double k_identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
const double k_velocity[3] = {10.0, 0.0, 0.0};
const double k_angular_velocity[3] = {0.0, 10.0 * 0.98 / 0.305, 0.0};
constexpr double k_height = 0.29;

// A stand-in STI road: height 0.012 everywhere, friction 0.9; counts its evaluation calls.
int g_sti_points = 0;
extern "C" void flat_sti_road(double *time, double *position, int *bulk_mode, int *job, int *tyre_id, int *road_mode,
                              int *parameter_count, double *parameters, int *road_string_length, char *road_string,
                              int *arg_five, int *arg_zero, double *height, double *arg_two_doubles,
                              double *arg_three_doubles, int *point_limit, double *road_properties, int *error_flag)
{
    (void)time, (void)position, (void)bulk_mode, (void)tyre_id, (void)road_mode, (void)parameter_count;
    (void)parameters, (void)road_string_length, (void)road_string, (void)arg_five, (void)arg_zero;
    (void)arg_two_doubles, (void)arg_three_doubles, (void)point_limit, (void)error_flag;
    if (*job == 0) {
        ++g_sti_points;
        *height = 0.012;
        road_properties[0] = 0.9;
        road_properties[1] = 0.9;
    }
}

// A kernel tyre driven through the generic interface.
class PlatformTyre {
public:
    PlatformTyre(int use_mode, tnc_sti_road_routine sti_routine = nullptr)
    {
        data_ = static_cast<tnc_platform_data *>(tnc_calloc(1, sizeof(tnc_platform_data)));
        const std::string file = std::string(TNC_TEST_DATA_DIR) + "/tyre_car_fittyp62.tir";
        status_ = tnc_platform_generic_interface_init(data_, use_mode, 1, file.c_str(), 0, -1.0, nullptr, sti_routine,
                                                      nullptr, nullptr, 0, 0, 0, nullptr, typarr_, 0, 0, -1);
    }
    ~PlatformTyre()
    {
        if (status_ == TNC_SUCCESS) {
            tnc_platform_generic_interface_endsim(&data_);
        } else {
            tnc_free(data_);
        }
    }
    int status() const { return status_; }
    tnc_road *road() const { return data_->road; }
    // x, z => one step rolling at 10 m/s; the vertical force
    double step(double x, double z)
    {
        const double position[3] = {x, 0.0, z};
        double force[3];
        double moment[3];
        double outputs[60];
        EXPECT_EQ(TNC_SUCCESS, tnc_platform_generic_interface_normal(data_, 1, position, k_identity, k_velocity, x / 10.0,
                                                                     0.0, 0.0, k_angular_velocity, 0, nullptr, force,
                                                                     moment, nullptr, 60, outputs));
        return force[2];
    }

private:
    tnc_platform_data *data_ = nullptr;
    double typarr_[400] = {0};
    int status_ = -1;
};

class RoadRouting : public ::testing::Test {
protected:
    void TearDown() override { tnc_platform_select_reset(); }
    FoundationLogCapture log_;
};

} // namespace

TEST_F(RoadRouting, TheHostFedPatchRoadCarriesTheTyreAtThePatchHeight)
{
    int status = 0;
    tnc_platform_select_adapter_simulink(&status);
    ASSERT_EQ(0, status);
    PlatformTyre tyre(1104);
    ASSERT_EQ(TNC_SUCCESS, tyre.status());
    PlatformTyre reference(11104);
    ASSERT_EQ(TNC_SUCCESS, reference.status());
    // The test host writes a patch before each step: the road rises by 1 mm per step.
    for (int k = 0; k < 10; ++k) {
        const double h = 0.001 * k;
        const tnc_road_patch patch{h, 1.0, 1.0, 0.0};
        ASSERT_EQ(TNC_SUCCESS, tnc_road_set_patch(tyre.road(), &patch));
        const double x = 0.01 * k;
        const double fz = tyre.step(x, k_height);
        const double expected = reference.step(x, k_height - h);
        EXPECT_GT(fz, 0.0);
        EXPECT_NEAR(fz, expected, 1e-9 * expected) << k;
    }
}

TEST_F(RoadRouting, TheStiRoadServesTheTyreWithoutAdapter)
{
    tnc_platform_select_reset(); // no adapter: an external road digit means the STI routine
    g_sti_points = 0;
    PlatformTyre tyre(3104, flat_sti_road);
    ASSERT_EQ(TNC_SUCCESS, tyre.status());
    PlatformTyre reference(11104);
    ASSERT_EQ(TNC_SUCCESS, reference.status());
    const double fz = tyre.step(0.5, k_height);
    // One routine call per point of the smooth-road contact's four-point queries.
    EXPECT_GT(g_sti_points, 0);
    EXPECT_EQ(g_sti_points % 4, 0);
    const double expected = reference.step(0.5, k_height - 0.012);
    EXPECT_NEAR(fz, expected, 1e-9 * expected);
}

TEST_F(RoadRouting, TheSdkAdapterNeedsAHostRoadCallback)
{
    int status = 0;
    tnc_platform_select_adapter_sdk(&status);
    PlatformTyre tyre(1104);
    EXPECT_EQ(-1, tyre.status());
    EXPECT_EQ(1, log_.count(TNC_LOG_LEVEL_ERROR, "Input error : Road type external (0XXXX or 3XXXX) requires a road callback"));
}
