// Host state mapping and the internal-state image: layout, edge cases of writing and restoring,
// and the checks that keep a damaged image from reaching the tyre.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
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

    // system => true when it equals the tyre's equations but for the slot of no equation (id 0),
    // which the tyre's images fill with the tyre they were written for
    bool equations_equal_the_tyres(const tnc_transient_system &system) const
    {
        const tnc_transient_system &own = kernel_->transient_system;
        return std::memcmp(&system.odes[1], &own.odes[1], sizeof(system) - sizeof(tnc_transient_ode)) == 0;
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
    EXPECT_TRUE(equations_equal_the_tyres(image_.transient_system));
    EXPECT_EQ(20, image_.transient_system.lastStepIndex);
    // The slot of no equation names the tyre: use mode, temperature mode, the two halves of the
    // hash of its tyre data. The tyre's own slot stays empty.
    const tnc_transient_ode &named = image_.transient_system.odes[0];
    EXPECT_EQ(0, named.odeComponent);
    EXPECT_EQ(1, named.isSet);
    EXPECT_EQ(11114.0, named.timeConstant);
    EXPECT_EQ(2.0, named.gain);
    EXPECT_EQ(static_cast<double>(kernel_->tyre_data_hash >> 32), named.rightHandSide);
    EXPECT_EQ(static_cast<double>(kernel_->tyre_data_hash & 0xffffffffu), named.derivative);
    EXPECT_EQ(0.0, named.rateModification);
    EXPECT_EQ(0.0, named.value);
    tnc_transient_ode empty;
    std::memset(&empty, 0, sizeof(empty));
    EXPECT_EQ(0, std::memcmp(&empty, &kernel_->transient_system.odes[0], sizeof(empty)));
    // Restoring the image just taken changes nothing.
    EXPECT_EQ(0, push_and_check_unchanged(&image_, k_image_size, true));
}

TEST_F(ImageTest, BufferSizesBelowTheImageAreRefusedAndLargerOnesUseTheFirstBytes)
{
    api_test::host_lines().clear();
    EXPECT_EQ(-1, push_and_check_unchanged(&image_, k_image_size - 1, true));
    // The reference text at DEBUG level, then the error that names the reason.
    ASSERT_EQ(2u, api_test::host_lines().size());
    EXPECT_EQ("DEBUG - Unmatching data handling", api_test::host_lines()[0].text);
    EXPECT_EQ(1, api_test::count_lines(3, "ERROR - Internal state image rejected: the buffer of " +
                                              std::to_string(k_image_size - 1) + " bytes is shorter than the image of " +
                                              std::to_string(k_image_size) + " bytes"));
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

// Each part of the image that the restore would not give back as it is, or that no tyre of this
// data and mode can hold, is refused with one error that names it, and the tyre keeps its state.
TEST_F(ImageTest, WhatWouldNotReadBackOrNoTyreCanHoldIsRefusedByName)
{
    struct named_damage {
        const char *reason;
        std::function<void(tnc_external_tyre_state &)> damage;
    };
    std::vector<named_damage> damages = {
        {"its valid flag does not fit its time", [](tnc_external_tyre_state &i) { i.valid = 2; }},
        {"it holds a wheel heading, and the tyre's contact keeps none",
         [](tnc_external_tyre_state &i) { i.previous_wheel_orientation.x = 0.5; }},
        {"it holds a wheel heading, and the tyre's contact keeps none",
         [](tnc_external_tyre_state &i) { i.previous_wheel_orientation.y = -0.0; }},
        {"its ambient and road temperatures are not the tyre's",
         [](tnc_external_tyre_state &i) { i.temperature.ambient_temperature += 1.0; }},
        {"its ambient and road temperatures are not the tyre's",
         [](tnc_external_tyre_state &i) { i.temperature.road_temperature = -5.0; }},
        {"temperature scalings out of range",
         [](tnc_external_tyre_state &i) {
             i.temperature.scalings[TNC_TEMPERATURE_SCALING_LATERAL_CURVATURE_OFFSET] = 1.5;
         }},
        {"temperature scalings out of range",
         [](tnc_external_tyre_state &i) {
             i.temperature.scalings[TNC_TEMPERATURE_SCALING_LONGITUDINAL_CURVATURE_OFFSET] = -0.01;
         }},
        // Temperature mode 2 never forms the pressure: ratio 1 and offset 0 are all it holds.
        {"temperature scalings out of range",
         [](tnc_external_tyre_state &i) { i.temperature.inflation_pressure_scaling = 1.01; }},
        {"temperature scalings out of range",
         [](tnc_external_tyre_state &i) { i.temperature.normalized_pressure_offset = 0.01; }},
        {"it was written in use mode 11104, not in use mode 11114",
         [](tnc_external_tyre_state &i) { i.transient_system.odes[0].timeConstant = 11104.0; }},
        {"it was written with temperature mode 3, not with temperature mode 2",
         [](tnc_external_tyre_state &i) { i.transient_system.odes[0].gain = 3.0; }},
        {"it was written with other tyre data",
         [](tnc_external_tyre_state &i) { i.transient_system.odes[0].derivative += 1.0; }},
        {"its record of the tyre it was written for is damaged",
         [](tnc_external_tyre_state &i) { i.transient_system.odes[0].timeConstant = 11114.5; }},
        {"its record of the tyre it was written for is damaged",
         [](tnc_external_tyre_state &i) { i.transient_system.odes[0].rightHandSide = -1.0; }},
        {"its record of the tyre it was written for is damaged",
         [](tnc_external_tyre_state &i) { i.transient_system.odes[0].value = 1.0; }},
        {"its record of the tyre it was written for is damaged",
         [](tnc_external_tyre_state &i) {
             i.transient_system.odes[0].isSet = 0; // the form of an earlier image, but not empty
         }},
    };
    if (alignof(double) == 8) {
        // Bytes that no field holds: behind an equation's id, behind the tyre number.
        const size_t behind_id = offsetof(tnc_transient_ode, odeComponent) + sizeof(int);
        damages.push_back({"its padding bytes are not zero", [behind_id](tnc_external_tyre_state &i) {
                               reinterpret_cast<unsigned char *>(&i.transient_system.odes[21])[behind_id] = 1;
                           }});
        damages.push_back({"its padding bytes are not zero", [](tnc_external_tyre_state &i) {
                               reinterpret_cast<unsigned char *>(&i)[offsetof(tnc_external_tyre_state, tyre_id) + 5] = 7;
                           }});
    }
    for (const named_damage &d : damages) {
        tnc_external_tyre_state damaged = image_;
        d.damage(damaged);
        api_test::host_lines().clear();
        EXPECT_EQ(-1, push_and_check_unchanged(&damaged, k_image_size, true)) << d.reason;
        EXPECT_EQ(1u, api_test::host_lines().size()) << d.reason;
        EXPECT_EQ(1, api_test::count_lines(3, std::string("Internal state image rejected: ") + d.reason)) << d.reason;
    }
}

// An image of an earlier version names no tyre (the slot of no equation zero): it is judged by its
// contents, and read back it names this tyre.
TEST_F(ImageTest, AnImageOfAnEarlierVersionIsTakenByTheTyreItFits)
{
    tnc_external_tyre_state earlier = image_;
    std::memset(&earlier.transient_system.odes[0], 0, sizeof(tnc_transient_ode));
    EXPECT_EQ(0, tnc_platform_external_data_push_tyre_state(kernel_, k_image_size, &earlier));
    tnc_external_tyre_state read_back;
    ASSERT_EQ(0, tnc_platform_external_data_get_tyre_state(kernel_, k_image_size, &read_back, 1, 0.02));
    EXPECT_EQ(0, std::memcmp(&image_, &read_back, sizeof(read_back)));
}

// The hash an image names the tyre data by: the same data gives the same hash, also in a record
// whose padding (behind its two ints, with doubles aligned to 8 bytes) holds other bytes; one value
// changed gives another.
TEST(TyreDataHash, FollowsTheDataAndNothingElse)
{
    tnc_tyre_properties a;
    tnc_tyre_properties b;
    std::memset(&a, 0, sizeof(a));
    std::memset(&b, 0, sizeof(b));
    for (tnc_tyre_properties *p : {&a, &b}) {
        p->model.FNOMIN = 4000.0;
        p->derived.tyre_type = TNC_TYRE_TYPE_MOTORCYCLE;
        p->overturning.overturning_alternative_equation = 1;
    }
    unsigned char *bytes = reinterpret_cast<unsigned char *>(&b);
    const size_t derived_int_end = offsetof(tnc_tyre_properties, derived) +
                                   offsetof(tnc_tyre_properties_derived, tyre_type) + sizeof(int);
    const size_t derived_end = offsetof(tnc_tyre_properties, derived) + sizeof(tnc_tyre_properties_derived);
    const size_t overturning_int_end = offsetof(tnc_tyre_properties, overturning) +
                                       offsetof(tnc_tyre_properties_overturning, overturning_alternative_equation) +
                                       sizeof(int);
    const size_t overturning_end = offsetof(tnc_tyre_properties, overturning) + sizeof(tnc_tyre_properties_overturning);
    std::memset(bytes + derived_int_end, 0xA5, derived_end - derived_int_end);
    std::memset(bytes + overturning_int_end, 0x5A, overturning_end - overturning_int_end);
    EXPECT_EQ(alignof(double) == 8, std::memcmp(&a, &b, sizeof(a)) != 0);
    const uint64_t hash = tnc_platform_external_data_tyre_data_hash(&a);
    EXPECT_EQ(hash, tnc_platform_external_data_tyre_data_hash(&b));
    b.model.FNOMIN = 4000.5;
    EXPECT_NE(hash, tnc_platform_external_data_tyre_data_hash(&b));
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
    EXPECT_TRUE(equations_equal_the_tyres(changed.transient_system));
    tnc_temperature_transient_values now;
    (void)tnc_temperature_get_transient_values(&now, kernel_->temperature);
    EXPECT_EQ(changed.temperature.core_temperature, now.core_temperature);
    TNC_VECTOR centre;
    tnc_road_contact cache;
    (void)tnc_contact_get_cache_data(kernel_->contact, &centre, &cache);
    EXPECT_EQ(changed.cached_wheel_centre.x, centre.x);
    kernel_->simulation_mode.external_solver = 0;
}

// Whatever the tyre's equations hold, no initial condition that is not a number reaches the host:
// equations damaged behind the interface's back (a slip state not a number) give 0, one error and
// host states of 0.
TEST_F(ApiTest, NoInitialConditionThatIsNotANumberReachesTheHost)
{
    tnc_api_tire *tire = make_initialised_tire(11134, "tyre_car_fittyp62.tir", 1);
    ASSERT_NE(nullptr, tire);
    tire->platform_data->transient_system.odes[TNC_COMPONENT_ODE_SLIP_STATE_LAT].value =
        std::numeric_limits<double>::quiet_NaN();
    const std::array<double, 21> in = api_test::make_input(wheel_state{});
    ASSERT_EQ(1, tnc_api_tire_set_input(tire, in.data()));
    std::vector<double> states(TNC_LEN_DEQVAR, 7.0);
    api_test::host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_get_initial_condition(tire, states.data(), nullptr, nullptr, 0));
    EXPECT_EQ(1, api_test::count_lines(3, "Program error: the initial states are not finite"));
    for (double state : states) {
        EXPECT_EQ(0.0, state);
    }
}

} // namespace
