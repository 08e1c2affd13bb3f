// Host state mapping and the internal-state image: layout, edge cases of writing and restoring,
// and the checks that keep a damaged image from reaching the tyre.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include "interface/tnc/api_test_support.h"
#include "interface/tnc/tnc_api_objects.h"
#include "kernel/contact/tnc_contact.h"
#include "kernel/dynamics/tnc_platform_data.h"
#include "platform/generic/tnc_external_data.h"
#include "support/log_capture.h"

namespace {

using api_test::ApiTest;
using api_test::wheel_state;

constexpr int k_image_size = static_cast<int>(sizeof(tnc_external_tyre_state));

TEST(HostStateMapping, BoundIndicesCarryTheirEquationsAndTheRestReadsZero)
{
    tnc_transient_system system;
    std::memset(&system, 0, sizeof(system));
    for (int id = 0; id < TNC_NUMBER_OF_ODES; ++id) {
        system.odes[id].odeComponent = id;
        system.odes[id].value = 100.0 + id;
        system.odes[id].derivative = -100.0 - id;
    }
    double values[TNC_LEN_DEQVAR];
    double derivatives[TNC_LEN_DEQVAR];
    for (int i = 0; i < TNC_LEN_DEQVAR; ++i) {
        values[i] = derivatives[i] = 7.0;
    }
    EXPECT_EQ(0, tnc_set_deqvar_data(&system, TNC_LEN_DEQVAR, values));
    EXPECT_EQ(0, tnc_set_deqder_data(&system, TNC_LEN_DEQVAR, derivatives));
    const int expected_id[TNC_DEQVAR_MAP_SIZE] = {21, 22, 24, 25, 30, 19, 20, 0,  23, 26, 27, 28, 29, 15, 16, 17,
                                                  18, 6,  7,  8,  12, 13, 14, 9, 10, 11, 5,  4,  3,  2,  1};
    for (int i = 0; i < TNC_LEN_DEQVAR; ++i) {
        const int id = i < TNC_DEQVAR_MAP_SIZE ? expected_id[i] : 0;
        EXPECT_EQ(id != 0 ? 100.0 + id : 0.0, values[i]) << "host index " << i;
        EXPECT_EQ(id != 0 ? -100.0 - id : 0.0, derivatives[i]) << "host index " << i;
    }
    tnc_transient_ode *map[TNC_DEQVAR_MAP_SIZE];
    EXPECT_EQ(0, tnc_get_deqvar_map(&system, map));
    for (int i = 0; i < TNC_DEQVAR_MAP_SIZE; ++i) {
        EXPECT_EQ(expected_id[i] != 0 ? &system.odes[expected_id[i]] : nullptr, map[i]);
    }
    // Host values in: only bound equations change; an equation not in use reads 0 going out.
    double host[TNC_LEN_DEQVAR];
    for (int i = 0; i < TNC_LEN_DEQVAR; ++i) {
        host[i] = 0.5 * i;
    }
    EXPECT_EQ(0, tnc_get_deqvar_data(4, host, &system));
    EXPECT_EQ(0.0, system.odes[21].value);
    EXPECT_EQ(0.5, system.odes[22].value);
    EXPECT_EQ(1.0, system.odes[24].value);
    EXPECT_EQ(1.5, system.odes[25].value);
    EXPECT_EQ(130.0, system.odes[30].value);
    system.odes[22].odeComponent = 0;
    EXPECT_EQ(0, tnc_set_deqvar_data(&system, 2, values));
    EXPECT_EQ(0.0, values[0]);
    EXPECT_EQ(0.0, values[1]);
    EXPECT_EQ(124.0, values[2]); // beyond n: untouched
    // Counts beyond the host vector are limited to it.
    double wide[60];
    for (double &w : wide) {
        w = 3.0;
    }
    EXPECT_EQ(0, tnc_set_deqvar_data(&system, 60, wide));
    EXPECT_EQ(3.0, wide[40]);
    EXPECT_EQ(0, tnc_set_deqvar_data(&system, -5, wide));
}

TEST(InternalStateImage, LayoutIsFixed)
{
    if (alignof(double) == 8) {
        EXPECT_EQ(2632u, sizeof(tnc_external_tyre_state));
        EXPECT_EQ(2008u, sizeof(tnc_transient_system));
        EXPECT_EQ(2280u, offsetof(tnc_external_tyre_state, tyre_id));
        EXPECT_EQ(2624u, offsetof(tnc_external_tyre_state, valid));
    }
    int size = -1;
    EXPECT_EQ(0, tnc_platform_external_data_get_required_size(11114, &size));
    EXPECT_EQ(k_image_size, size);
    tnc_test::log_capture log;
    EXPECT_NE(0, tnc_platform_external_data_get_required_size(11154, &size));
    EXPECT_EQ(0, size);
    EXPECT_EQ(1u, log.count(TNC_LOG_LEVEL_ERROR));
}

// A tyre stepped a little, so that every part of its state holds something.
class ImageTest : public ApiTest {
protected:
    void SetUp() override
    {
        ApiTest::SetUp();
        tire_ = make_tire();
        ASSERT_NE(nullptr, tire_);
        ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire_, 11114));
        ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(
                         tire_, api_test::data_file("tyre_car_fittyp70.tir").c_str()));
        ASSERT_EQ(1, tnc_api_tire_initialize_temperature_and_velocity_mode(tire_, 2));
        ASSERT_EQ(1, tnc_api_tire_init(tire_));
        kernel_ = tire_->platform_data;
        for (int i = 0; i <= 20; ++i) {
            wheel_state s;
            s.time = 0.001 * i;
            s.vx = 15.0;
            s.vy = -0.5;
            s.omega = 15.0 * 0.95 / 0.305;
            ASSERT_EQ(1, step(tire_, s));
        }
        ASSERT_EQ(0, tnc_platform_external_data_get_tyre_state(kernel_, k_image_size, &image_, 1, 0.02));
    }

    // => true when the tyre's restorable state equals the snapshot
    bool unchanged_since(const tnc_transient_system &system, const tnc_temperature_transient_values &temperature,
                         const tnc_road_contact &cache, const TNC_VECTOR &centre) const
    {
        tnc_temperature_transient_values now;
        (void)tnc_temperature_get_transient_values(&now, kernel_->temperature);
        TNC_VECTOR now_centre;
        tnc_road_contact now_cache;
        (void)tnc_contact_get_cache_data(kernel_->contact, &now_centre, &now_cache);
        return std::memcmp(&system, &kernel_->transient_system, sizeof(system)) == 0 &&
               std::memcmp(&temperature, &now, sizeof(now)) == 0 && std::memcmp(&cache, &now_cache, sizeof(cache)) == 0 &&
               std::memcmp(&centre, &now_centre, sizeof(centre)) == 0;
    }

    // => snapshot of the tyre's restorable state taken, then the image pushed; its result
    int push_and_check_unchanged(const void *buffer, int size, bool expect_unchanged)
    {
        const tnc_transient_system system = kernel_->transient_system;
        tnc_temperature_transient_values temperature;
        (void)tnc_temperature_get_transient_values(&temperature, kernel_->temperature);
        TNC_VECTOR centre;
        tnc_road_contact cache;
        (void)tnc_contact_get_cache_data(kernel_->contact, &centre, &cache);
        const int result = tnc_platform_external_data_push_tyre_state(kernel_, size, buffer);
        if (expect_unchanged) {
            EXPECT_TRUE(unchanged_since(system, temperature, cache, centre));
        }
        return result;
    }

    tnc_api_tire *tire_ = nullptr;
    tnc_platform_data *kernel_ = nullptr;
    tnc_external_tyre_state image_{};
};

TEST_F(ImageTest, AnImageHoldsTheTyresStateAndNumber)
{
    EXPECT_EQ(1, image_.valid);
    EXPECT_EQ(tire_->tire_id, image_.tyre_id);
    EXPECT_EQ(0.02, image_.time);
    EXPECT_EQ(0, std::memcmp(&image_.transient_system, &kernel_->transient_system, sizeof(tnc_transient_system)));
    EXPECT_EQ(20, image_.transient_system.lastStepIndex);
    // Restoring the image just taken changes nothing.
    EXPECT_EQ(0, push_and_check_unchanged(&image_, k_image_size, true));
}

TEST_F(ImageTest, BufferSizesBelowTheImageAreRefusedAndLargerOnesUseTheFirstBytes)
{
    api_test::host_lines().clear();
    EXPECT_EQ(-1, push_and_check_unchanged(&image_, k_image_size - 1, true));
    EXPECT_EQ(1, api_test::count_lines(3, "ERROR - Unmatching data handling"));
    unsigned char small[8] = {0};
    EXPECT_EQ(-1, tnc_platform_external_data_get_tyre_state(kernel_, k_image_size - 1, small, 1, 0.0));
    std::vector<unsigned char> large(k_image_size + 100, 0xAB);
    std::memcpy(large.data(), &image_, sizeof(image_));
    EXPECT_EQ(0, push_and_check_unchanged(large.data(), static_cast<int>(large.size()), true));
    std::vector<unsigned char> written(k_image_size + 100, 0xCD);
    EXPECT_EQ(0, tnc_platform_external_data_get_tyre_state(kernel_, static_cast<int>(written.size()), written.data(), 1,
                                                           0.02));
    EXPECT_EQ(0xCD, written[k_image_size]);
}

TEST_F(ImageTest, AnAllZeroBufferStandsForNoState)
{
    std::vector<unsigned char> zeros(k_image_size + 8, 0);
    EXPECT_EQ(0, push_and_check_unchanged(zeros.data(), static_cast<int>(zeros.size()), true));
}

TEST_F(ImageTest, NoKernelRecordIsAProgramError)
{
    api_test::host_lines().clear();
    tnc_external_tyre_state other{};
    EXPECT_EQ(-1, tnc_platform_external_data_get_tyre_state(nullptr, k_image_size, &other, 1, 0.0));
    EXPECT_EQ(1, api_test::count_lines(0, "DEBUG - Program error: null pointer"));
    EXPECT_EQ(-1, tnc_platform_external_data_push_tyre_state(nullptr, k_image_size, &image_));
    EXPECT_EQ(0, tnc_platform_external_data_tyre_is_initialized(nullptr));
    EXPECT_EQ(1, tnc_platform_external_data_tyre_is_initialized(kernel_));
}

// Each damaged image is refused with one error and the tyre keeps its state.
TEST_F(ImageTest, DamagedImagesAreRefusedWithoutChangingTheTyre)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const tnc_transient_system &own = kernel_->transient_system;
    const int first = own.firstOde;
    const int inactive = first > 0 ? first - 1 : own.endOde;
    const std::vector<std::function<void(tnc_external_tyre_state &)>> damages = {
        [&](tnc_external_tyre_state &i) { i.valid = 0; },
        [&](tnc_external_tyre_state &i) { i.valid = 3; },
        [&](tnc_external_tyre_state &i) { i.valid = -1; },
        [&](tnc_external_tyre_state &i) { i.tyre_id += 1; },
        [&](tnc_external_tyre_state &i) { i.tyre_id = -1; },
        [&](tnc_external_tyre_state &i) { i.transient_system.isSet = 0; },
        [&](tnc_external_tyre_state &i) { i.transient_system.firstOde -= 1; },
        [&](tnc_external_tyre_state &i) { i.transient_system.endOde = 1000; },
        [&](tnc_external_tyre_state &i) { i.transient_system.numberOfStates = -3; },
        [&](tnc_external_tyre_state &i) { i.transient_system.odes[first].odeComponent = 0; },
        [&](tnc_external_tyre_state &i) { i.transient_system.odes[inactive].odeComponent = 3; },
        [&](tnc_external_tyre_state &i) { i.transient_system.odes[first].isSet = 7; },
        [&](tnc_external_tyre_state &i) { i.transient_system.odes[first].value = nan; },
        [&](tnc_external_tyre_state &i) { i.transient_system.odes[first].timeConstant = inf; },
        [&](tnc_external_tyre_state &i) { i.transient_system.odes[0].derivative = -inf; },
        [&](tnc_external_tyre_state &i) { i.transient_system.lastStepIndex = INT_MIN; },
        [&](tnc_external_tyre_state &i) { i.transient_system.lastStepIndex = -2; },
        [&](tnc_external_tyre_state &i) { i.temperature.thermal_step_index = INT_MIN; },
        [&](tnc_external_tyre_state &i) { i.temperature.node_temperature[3] = nan; },
        [&](tnc_external_tyre_state &i) { i.temperature.inflation_pressure_scaling = inf; },
        [&](tnc_external_tyre_state &i) { i.cached_road_contact.effective_road_height = nan; },
        [&](tnc_external_tyre_state &i) { i.cached_road_contact.road_total_velocity.y = inf; },
        [&](tnc_external_tyre_state &i) { i.cached_wheel_centre.z = nan; },
        [&](tnc_external_tyre_state &i) { i.previous_wheel_orientation.x = nan; },
        [&](tnc_external_tyre_state &i) { i.time = nan; },
    };
    for (size_t k = 0; k < damages.size(); ++k) {
        tnc_external_tyre_state damaged = image_;
        damages[k](damaged);
        api_test::host_lines().clear();
        EXPECT_EQ(-1, push_and_check_unchanged(&damaged, k_image_size, true)) << "damage " << k;
        // one line, an error
        EXPECT_EQ(1u, api_test::host_lines().size()) << "damage " << k;
        EXPECT_EQ(1, api_test::count_lines(3, "ERROR - ")) << "damage " << k;
    }
    // A counter far behind the image's own time stays acceptable when the time is that early.
    tnc_external_tyre_state early = image_;
    early.time = -0.5;
    early.transient_system.lastStepIndex = -500;
    EXPECT_EQ(0, push_and_check_unchanged(&early, k_image_size, false));
}

// With the external solver the host hands in the values of the equations at every update; the image
// restores the whole system all the same, so that the image read back is the one restored.
TEST_F(ImageTest, WithTheExternalSolverTheWholeImageIsRestored)
{
    kernel_->simulation_mode.external_solver = 1;
    tnc_external_tyre_state changed = image_;
    changed.transient_system.odes[changed.transient_system.firstOde].value += 1.0;
    changed.temperature.core_temperature += 5.0;
    changed.cached_wheel_centre.x += 2.0;
    EXPECT_EQ(0, tnc_platform_external_data_push_tyre_state(kernel_, k_image_size, &changed));
    EXPECT_EQ(0, std::memcmp(&changed.transient_system, &kernel_->transient_system, sizeof(tnc_transient_system)));
    tnc_temperature_transient_values now;
    (void)tnc_temperature_get_transient_values(&now, kernel_->temperature);
    EXPECT_EQ(changed.temperature.core_temperature, now.core_temperature);
    TNC_VECTOR centre;
    tnc_road_contact cache;
    (void)tnc_contact_get_cache_data(kernel_->contact, &centre, &cache);
    EXPECT_EQ(changed.cached_wheel_centre.x, centre.x);
    kernel_->simulation_mode.external_solver = 0;
}

} // namespace
