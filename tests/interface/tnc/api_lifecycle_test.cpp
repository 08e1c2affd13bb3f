// Simulation contexts and tyres from a host's point of view: numbering, initialisation,
// termination in any order, refused handles and pointers, sizes and versions.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "api_test_support.h"
#include "generic/tnc_memory.h"
#include "interface/tnc/tnc_api_objects.h"
#include "tnc_api.h"

namespace {

using api_test::ApiTest;
using api_test::count_lines;
using api_test::data_file;
using api_test::host_lines;
using api_test::record_line;

// Drives the tyre interface the way a host program would and judges each call by its return value,
// the public fields of the handles and the lines logged to the host. The usual path is create a
// tyre, set its mode and property file, initialise, step, terminate; each test breaks that path at
// one point. Tests on the ApiTest fixture share its context simulation_, while the plain ones make
// their own or need none. Logged lines pile up in host_lines(), so it is cleared before calls
// whose messages are counted exactly.
TEST_F(ApiTest, TyreNumbersRunFromOneToHundredAndAreNeverReused)
{
    std::vector<tnc_api_tire *> made;
    // The hundred tyres stay alive together, and the loop index doubles as the expected number, so
    // a skipped or repeated number fails at once.
    for (int i = 1; i <= 100; ++i) {
        tnc_api_tire *tire = tnc_api_tire_create(simulation_);
        // This has to be an ASSERT, because the next line reads through the pointer.
        ASSERT_NE(nullptr, tire) << "tyre " << i;
        EXPECT_EQ(i, tire->tire_id);
        made.push_back(tire);
    }
    EXPECT_EQ(nullptr, tnc_api_tire_create(simulation_));
    // Terminating tyres frees no numbers.
    for (tnc_api_tire *tire : made) {
        EXPECT_EQ(1, tnc_api_tire_terminate(tire));
    }
    // A hundred live tyres and a hundred ended ones are refused alike: the limit is on numbers
    // handed out over the life of the context, not on tyres alive. Both spellings of the create
    // call draw on the same count.
    EXPECT_EQ(nullptr, tnc_api_tire_create(simulation_));
    EXPECT_EQ(nullptr, tnc_api_tyre_create(simulation_));
}

// The counter belongs to the context: the first tyre of b gets number 1 although a has already
// handed out 1 and 2. b1 is made and ended through the other spelling, which must count in the
// same way.
TEST(ApiContexts, TwoContextsCountIndependently)
{
    tnc_api_simulation *a = tnc_api_simulation_create();
    tnc_api_simulation *b = tnc_api_simulation_create();
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    tnc_api_tire *a1 = tnc_api_tire_create(a);
    tnc_api_tire *a2 = tnc_api_tire_create(a);
    tnc_api_tire *b1 = tnc_api_tyre_create(b);
    ASSERT_NE(nullptr, a1);
    ASSERT_NE(nullptr, a2);
    ASSERT_NE(nullptr, b1);
    EXPECT_EQ(1, a1->tire_id);
    EXPECT_EQ(2, a2->tire_id);
    EXPECT_EQ(1, b1->tire_id);
    EXPECT_EQ(1, tnc_api_tire_terminate(a1));
    EXPECT_EQ(1, tnc_api_tire_terminate(a2));
    EXPECT_EQ(1, tnc_api_tyre_terminate(b1));
    // The contexts end in the reverse of the order they were made in, after all of their tyres.
    EXPECT_EQ(1, tnc_api_simulation_terminate(b));
    EXPECT_EQ(1, tnc_api_simulation_terminate(a));
}

TEST_F(ApiTest, SecondInitialisationIsRefusedAndChangesNothing)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    // Kept for comparison: the same pointer afterwards shows that the refused calls neither
    // replaced nor dropped the platform data.
    tnc_platform_data *kernel = tire->platform_data;
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_init(tire));
    EXPECT_EQ(0, tnc_api_tyre_init(tire));
    EXPECT_EQ(kernel, tire->platform_data);
    EXPECT_EQ(1, tire->initialized);
    // One line for each spelling, so neither call may refuse silently or report twice.
    EXPECT_EQ(2, count_lines(3, "already initialised"));
    // Only the inflation-pressure setter refuses after initialisation.
    EXPECT_EQ(0, tnc_api_tire_set_property_value(tire, "tire_properties/OPERATING_CONDITIONS/INFLPRES", 2e5));
    // A setter still returns 1 here with a mode other than the 11104 the tyre was initialised
    // with. Nothing is asserted about what the new mode does to the running tyre.
    EXPECT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11114));
}

// "No update yet" is a state of the tyre's clock, not a time a host might use.
TEST_F(ApiTest, InitialisationLeavesTheTyreNotStarted)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    EXPECT_EQ(0, tire->clock.started);
    api_test::wheel_state s;
    // Zero is chosen on purpose: it is the time a sentinel of 0 would confuse with "no update
    // yet".
    s.time = 0.0;
    s.vx = 10.0;
    // About 33.3, the speed at which a wheel of radius 0.3 rolls freely at vx 10.
    s.omega = 10.0 / 0.3;
    EXPECT_EQ(1, step(tire, s));
    EXPECT_EQ(1, tire->clock.started);
    // The clock may well read 0.0 after a real step, so only the started flag tells the two states
    // apart.
    EXPECT_EQ(0.0, tire->clock.time);
}

TEST_F(ApiTest, FailedInitialisationKeepsTheConfigurationForAnotherTry)
{
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, 11104));
    // The setter accepts a path that does not exist; the file is opened only by tnc_api_tire_init,
    // which is where the failure shows.
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("no_such_file.tir").c_str()));
    EXPECT_EQ(0, tnc_api_tire_init(tire));
    // A failed initialisation leaves no platform data behind, so the tyre is back in its
    // uninitialised state and a second attempt is allowed.
    EXPECT_EQ(nullptr, tire->platform_data);
    EXPECT_EQ(0, tire->initialized);
    EXPECT_EQ(11104, tire->use_mode);
    EXPECT_GE(count_lines(3, "can not be opened"), 1);
    // Only the file is given again. The mode is not, so the second initialisation succeeds just
    // because use_mode survived the first.
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
    EXPECT_EQ(1, tnc_api_tire_init(tire));
    EXPECT_EQ(1, tire->initialized);
}

// Use modes that this version cannot simulate: refused at initialisation with an ERROR.
struct refused_mode {
    int use_mode;
    // A null pointer means that the case makes no road file call at all.
    const char *road_file;
};

// Joins the fixture's context and log recording with a parameter, so each refused mode runs as a
// separate test with a fresh tyre.
class RefusedModes : public ApiTest, public ::testing::WithParamInterface<refused_mode> {};

TEST_P(RefusedModes, InitialisationFailsWithAnError)
{
    const refused_mode c = GetParam();
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    // The mode setter accepts even these modes; the refusal comes from initialisation. The
    // property file is a good one, so it cannot be the cause.
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, c.use_mode));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
    if (c.road_file != nullptr) {
        // The second path may be null here, whereas a null first path is refused in
        // NullArgumentsAreRefused.
        ASSERT_EQ(1, tnc_api_tire_initialize_opencrg_file_paths(tire, data_file(c.road_file).c_str(), nullptr));
    }
    // Drops whatever the setters logged, so the error counted below comes from the initialisation.
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_init(tire));
    EXPECT_EQ(nullptr, tire->platform_data);
    EXPECT_GE(count_lines(3, ""), 1);
    // Stepping the refused tyre is refused too.
    EXPECT_EQ(0, tnc_api_tire_update(tire));
}

// Each row fails for a different reason, so a change that starts to support one of these modes has
// to take its row out.
INSTANTIATE_TEST_SUITE_P(ApiLifecycle, RefusedModes,
                         ::testing::Values(refused_mode{21104, "road_polyline_empty_rows.rdf"},
                                           refused_mode{1104, nullptr},         // no host road callback
                                           refused_mode{11115, nullptr},        // turn slip, linear
                                           refused_mode{41100, nullptr},        // no road
                                           refused_mode{11144, nullptr}));      // digit C 4

// With the external solver a failed initialisation still sizes the host state vector by the
// mode as far as it was decoded (none when the decoding failed), not by the longest vector the
// solver-mode call assumed.
struct refused_state_size {
    int use_mode;
    // Number of states that the size query must report after the failed initialisation.
    size_t state_count;
};

class RefusedModeStateSize : public ApiTest, public ::testing::WithParamInterface<refused_state_size> {};

TEST_P(RefusedModeStateSize, FollowsTheDecodedMode)
{
    const refused_state_size c = GetParam();
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, tnc_api_tire_initialize_simulation_mode(tire, c.use_mode));
    ASSERT_EQ(1, tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str()));
    // Has to come before the initialisation, since the failed attempt must then correct the size
    // this call assumed.
    ASSERT_EQ(1, tnc_api_tire_initialize_solver_mode(tire, 1));
    EXPECT_EQ(0, tnc_api_tire_init(tire));
    // No row expects 99, so a query that returns 1 without writing the size is caught.
    size_t n = 99;
    EXPECT_EQ(1, tnc_api_tire_get_state_size(tire, &n));
    EXPECT_EQ(c.state_count, n) << c.use_mode;
}

// 21114 decodes to contact 1 and dynamics 1, which needs 4 states, the same figure VersionAndSizes
// expects for that pair. 11144 differs from the valid 11114 only in its tens digit and 11204 from
// 11104 only in its hundreds digit; either one stops the decoding, which leaves 0.
INSTANTIATE_TEST_SUITE_P(ApiLifecycle, RefusedModeStateSize,
                         ::testing::Values(refused_state_size{21114, 4},  // road files missing
                                           refused_state_size{11144, 0},  // bad dynamics digit
                                           refused_state_size{11204, 0})); // bad contact digit

TEST_F(ApiTest, TerminatingTwiceOrInTheWrongOrderIsRefusedSafely)
{
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    // The test ends this tyre itself, so the fixture is told to forget it first. The same order is
    // kept for orphan below.
    forget(tire);
    EXPECT_EQ(1, tnc_api_tire_terminate(tire));
    host_lines().clear();
    // The handle now points to an ended object, so the call has to recognise it by its address
    // alone and not read through it.
    EXPECT_EQ(0, tnc_api_tire_terminate(tire));
    EXPECT_EQ(0, tnc_api_tyre_terminate(tire));
    EXPECT_EQ(0, tnc_api_tire_update(tire));
    // Two terminations, one per spelling, and one update, each reported once.
    EXPECT_EQ(3, count_lines(3, "invalid tyre handle"));

    // The context ended before its tyre: the tyre can still be ended.
    tnc_api_tire *orphan = make_initialised_tire(11104);
    ASSERT_NE(nullptr, orphan);
    forget(orphan);
    EXPECT_EQ(1, tnc_api_simulation_terminate(simulation_));
    // An ended context is refused both for another termination and for making tyres.
    EXPECT_EQ(0, tnc_api_simulation_terminate(simulation_));
    EXPECT_EQ(nullptr, tnc_api_tire_create(simulation_));
    // The handle is dead, so the fixture must not be left holding it.
    simulation_ = nullptr;
    // Ending a tyre may not rely on its context still being there; afterwards the handle is as
    // invalid as any other ended one.
    EXPECT_EQ(1, tnc_api_tire_terminate(orphan));
    EXPECT_EQ(0, tnc_api_tire_terminate(orphan));
}

TEST_F(ApiTest, HandlesThatWereNeverCreatedAreRefused)
{
    // Plain memory that looks like objects: never dereferenced, only looked up.
    tnc_api_tire fake_tire;
    std::memset(&fake_tire, 0, sizeof(fake_tire));
    // The fake gets a plausible number and a live context, so a check of its contents could take
    // it for real. Only a lookup of the address can refuse it.
    fake_tire.tire_id = 1;
    fake_tire.simulation = simulation_;
    tnc_api_simulation fake_simulation;
    std::memset(&fake_simulation, 0, sizeof(fake_simulation));
    host_lines().clear();
    EXPECT_EQ(0, tnc_api_tire_init(&fake_tire));
    EXPECT_EQ(0, tnc_api_tire_terminate(&fake_tire));
    EXPECT_EQ(nullptr, tnc_api_tire_create(&fake_simulation));
    EXPECT_EQ(0, tnc_api_simulation_terminate(&fake_simulation));
    // A tyre handle is not a simulation handle and the other way round.
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    // Both handles are live, but of the wrong kind, so the lookup must keep tyres and contexts
    // apart.
    EXPECT_EQ(nullptr, tnc_api_tire_create(reinterpret_cast<tnc_api_simulation *>(tire)));
    EXPECT_EQ(0, tnc_api_tire_init(reinterpret_cast<tnc_api_tire *>(simulation_)));
    // Four calls with fakes and two with swapped handles. The short text matches the message for
    // either kind of handle.
    EXPECT_EQ(6, count_lines(3, "invalid"));
}

// Every call that takes a tyre refuses NULL with 0 and an ERROR.
TEST_F(ApiTest, EveryTyreCallRefusesANullTyre)
{
    double v3[3] = {0, 0, 0};
    // The identity matrix, written out as nine values in a row.
    double v9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double buffer[4000 / sizeof(double)] = {0};
    double input[21] = {0};
    size_t size = 0;
    double value = 0.0;
    // The lambdas capture the arrays above by reference, so those must outlive this list. Some
    // entries also pass null for other arguments, such as the road callback, yet must report the
    // tyre, which means the handle is checked first.
    const std::vector<std::function<int()>> calls = {
        [] { return tnc_api_tire_init(nullptr); },
        [] { return tnc_api_tire_terminate(nullptr); },
        [] { return tnc_api_tire_initialize_simulation_mode(nullptr, 11104); },
        [] { return tnc_api_tire_initialize_road_type(nullptr, 1); },
        [] { return tnc_api_tire_initialize_tire_side(nullptr, 1); },
        [] { return tnc_api_tire_initialize_contact_mode(nullptr, 1); },
        [] { return tnc_api_tire_initialize_dynamics_mode(nullptr, 1); },
        [] { return tnc_api_tire_initialize_magic_formula_mode(nullptr, 1); },
        [] { return tnc_api_tire_initialize_tire_property_file(nullptr, "x.tir"); },
        [&] { return tnc_api_tire_initialize_tire_property_data(nullptr, buffer, 400); },
        [] { return tnc_api_tire_initialize_opencrg_file_paths(nullptr, "a", "b"); },
        [] { return tnc_api_tire_initialize_external_road_callback(nullptr, nullptr, 0, nullptr); },
        [] { return tnc_api_tire_initialize_solver_mode(nullptr, 0); },
        [] { return tnc_api_tire_initialize_absrot(nullptr, 0); },
        [] { return tnc_api_tire_initialize_temperature_and_velocity_mode(nullptr, 0); },
        [&] { return tnc_api_tire_initialize_outputs(nullptr, v3, v3); },
        [] { return tnc_api_tire_set_rigid_ring_initialization_cycles(nullptr, 1); },
        [] { return tnc_api_tire_set_property_value(nullptr, "tire_properties/OPERATING_CONDITIONS/INFLPRES", 1.0); },
        [&] { return tnc_api_tire_set_input(nullptr, input); },
        [] { return tnc_api_tire_update(nullptr); },
        [&] { return tnc_api_tire_get_output(nullptr, v3, v3, buffer, 60); },
        [&] { return tnc_api_tire_get_state_size(nullptr, &size); },
        [&] { return tnc_api_tire_set_state(nullptr, buffer, 40); },
        [&] { return tnc_api_tire_get_state_derivative(nullptr, buffer, 40); },
        [&] { return tnc_api_tire_get_initial_condition(nullptr, buffer, nullptr, buffer, sizeof(buffer)); },
        [] { return tnc_api_tire_stabilize_rigid_ring(nullptr); },
        [&] { return tnc_api_tire_get_property_value(nullptr, "derived_properties/mbs_mass", &value); },
        [&] { return tnc_api_tire_get_loaded_radius(nullptr, &value); },
        [] { return tnc_api_tire_is_linearized(nullptr); },
        [&] { return tnc_api_tire_set_moving_road(nullptr, v3, v3, v3, v9); },
        [] { return tnc_api_tire_set_moving_road_friction(nullptr, 1.0, 1.0); },
        [] { return tnc_api_tire_set_moving_road_curvature(nullptr, 0.0); },
        [&] { return tnc_api_tire_get_required_internal_state_size(nullptr, &size); },
        [&] { return tnc_api_tire_get_internal_state(nullptr, buffer, static_cast<int>(sizeof(buffer))); },
        [&] { return tnc_api_tire_set_internal_state(nullptr, buffer, static_cast<int>(sizeof(buffer))); },
        [&] { return tnc_api_tyre_get_property_value(nullptr, "tyre_properties/INERTIA/MASS", &value); },
        [] { return tnc_api_tyre_set_property_value(nullptr, "tyre_properties/OPERATING_CONDITIONS/INFLPRES", 1.0); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        host_lines().clear();
        EXPECT_EQ(0, calls[i]()) << "call " << i;
        // Exactly one line: a call that forwards to another may not report the same bad handle
        // twice.
        EXPECT_EQ(1, count_lines(3, "Input error : invalid tyre handle")) << "call " << i;
    }
    host_lines().clear();
    // This call stands outside the list because only its log line is checked, not a result.
    tnc_api_tire_enable_linearization(nullptr, 1);
    EXPECT_EQ(1, count_lines(3, "Input error : invalid tyre handle"));
}

// Calls that need pointers refuse NULL ones on a valid, initialised tyre.
TEST_F(ApiTest, NullArgumentsAreRefused)
{
    // The tyre is initialised so that the null argument is the only thing left to refuse.
    tnc_api_tire *tire = make_initialised_tire(11104);
    ASSERT_NE(nullptr, tire);
    double v3[3] = {0, 0, 0};
    double v9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double value = 0.0;
    // A null output array is refused when a count of 5 comes with it. The last four entries take
    // no tyre and must refuse a null result pointer all the same.
    const std::vector<std::function<int()>> calls = {
        [&] { return tnc_api_tire_initialize_tire_property_file(tire, nullptr); },
        [&] { return tnc_api_tire_initialize_tire_property_data(tire, nullptr, 400); },
        [&] { return tnc_api_tire_initialize_opencrg_file_paths(tire, nullptr, "b"); },
        [&] { return tnc_api_tire_initialize_outputs(tire, nullptr, v3); },
        [&] { return tnc_api_tire_initialize_outputs(tire, v3, nullptr); },
        [&] { return tnc_api_tire_set_property_value(tire, nullptr, 1.0); },
        [&] { return tnc_api_tire_set_input(tire, nullptr); },
        [&] { return tnc_api_tire_get_output(tire, nullptr, v3, nullptr, 0); },
        [&] { return tnc_api_tire_get_output(tire, v3, v3, nullptr, 5); },
        [&] { return tnc_api_tire_get_state_size(tire, nullptr); },
        [&] { return tnc_api_tire_get_property_value(tire, nullptr, &value); },
        [&] { return tnc_api_tire_get_property_value(tire, "derived_properties/mbs_mass", nullptr); },
        [&] { return tnc_api_tire_get_loaded_radius(tire, nullptr); },
        [&] { return tnc_api_tire_set_moving_road(tire, nullptr, v3, v3, v9); },
        [&] { return tnc_api_tire_set_moving_road(tire, v3, v3, v3, nullptr); },
        [&] { return tnc_api_tire_get_required_internal_state_size(tire, nullptr); },
        [&] { return tnc_api_tire_get_internal_state(tire, nullptr, 4000); },
        [&] { return tnc_api_tire_set_internal_state(tire, nullptr, 4000); },
        [&] { return tnc_api_get_maximum_state_size(nullptr); },
        [&] { return tnc_api_get_state_size(1, 1, nullptr); },
        [&] { return tnc_api_get_maximum_internal_state_size(nullptr); },
        [&] { return tnc_api_simulation_get_varinf_size(simulation_, nullptr); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        host_lines().clear();
        EXPECT_EQ(0, calls[i]()) << "call " << i;
        EXPECT_EQ(1, count_lines(3, "Input error : null pointer argument")) << "call " << i;
    }
}

TEST_F(ApiTest, CallsThatNeedAKernelRefuseAnUninitialisedTyre)
{
    // Created but neither configured nor initialised, so there is no platform data to work on.
    tnc_api_tire *tire = make_tire();
    ASSERT_NE(nullptr, tire);
    double v3[3] = {0, 0, 0};
    double v9[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double value = 0.0;
    unsigned char image[4096] = {0};
    double states[40] = {0};
    // The other arguments are valid, so the state of the tyre is the only cause.
    // tnc_api_tire_get_state_size is not listed, because it also answers for a tyre whose
    // initialisation failed.
    const std::vector<std::function<int()>> calls = {
        [&] { return tnc_api_tire_update(tire); },
        [&] { return tnc_api_tire_get_property_value(tire, "derived_properties/mbs_mass", &value); },
        [&] { return tnc_api_tire_get_loaded_radius(tire, &value); },
        [&] { return tnc_api_tire_set_moving_road(tire, v3, v3, v3, v9); },
        [&] { return tnc_api_tire_set_moving_road_friction(tire, 1.0, 1.0); },
        [&] { return tnc_api_tire_set_moving_road_curvature(tire, 0.0); },
        [&] { return tnc_api_tire_get_internal_state(tire, image, static_cast<int>(sizeof(image))); },
        [&] { return tnc_api_tire_set_internal_state(tire, image, static_cast<int>(sizeof(image))); },
        [&] { return tnc_api_tire_get_initial_condition(tire, states, nullptr, image, sizeof(image)); },
        [&] { return tnc_api_tire_stabilize_rigid_ring(tire); },
    };
    for (size_t i = 0; i < calls.size(); ++i) {
        host_lines().clear();
        EXPECT_EQ(0, calls[i]()) << "call " << i;
        EXPECT_EQ(1, count_lines(3, "the tyre is not initialised")) << "call " << i;
    }
}

// None of these calls needs a context or a tyre, hence no fixture.
TEST(ApiSizes, VersionAndSizes)
{
    // The three version numbers are literal, so raising the version means changing them here too.
    EXPECT_EQ(1, tnc_api_get_major_version());
    EXPECT_EQ(0, tnc_api_get_minor_version());
    EXPECT_EQ(6, tnc_api_get_patch_version());
    size_t n = 0;
    EXPECT_EQ(1, tnc_api_get_maximum_state_size(&n));
    EXPECT_EQ(40u, n);
    EXPECT_EQ(1, tnc_api_get_maximum_internal_state_size(&n));
    // The internal state image follows the platform's data layout: the two expected sizes differ
    // by 264 bytes. Adding a field to the saved state changes both figures.
    if (alignof(double) == 8) {
        EXPECT_EQ(2632u, n);
    } else {
        EXPECT_EQ(2368u, n);
    }
    struct state_size_case {
        int contact;
        int digit;
        size_t expected;
    };
    // With digits 0 and 1 the contact matters: contact 5 needs 8 states for either, contact 1
    // needs 0 and then 4. Digits 2 and 3 give 17 and 40 for both, and 40 is also the maximum
    // checked above. Unknown pairs, such as digit 7 or contact 2, report 0 states and still return
    // 1.
    const state_size_case cases[] = {
        {1, 0, 0}, {1, 1, 4}, {1, 2, 17}, {1, 3, 40}, {3, 1, 4},  {5, 0, 8},
        {5, 1, 8}, {5, 2, 17}, {5, 3, 40}, {3, 7, 0}, {1, -1, 0}, {2, 0, 0},
    };
    for (const state_size_case &c : cases) {
        // Reset for each case, so an expected 0 must really have been written and is not left over
        // from the case before.
        n = 12345;
        EXPECT_EQ(1, tnc_api_get_state_size(c.contact, c.digit, &n));
        EXPECT_EQ(c.expected, n) << "contact " << c.contact << " digit " << c.digit;
    }
}

TEST_F(ApiTest, OutputSizeNeedsALiveContext)
{
    size_t n = 7;
    EXPECT_EQ(0, tnc_api_simulation_get_varinf_size(nullptr, &n));
    // A refused call leaves the caller's variable untouched.
    EXPECT_EQ(7u, n);
    EXPECT_EQ(1, tnc_api_simulation_get_varinf_size(simulation_, &n));
    EXPECT_EQ(60u, n);
}

// Out of memory at any allocation of a context, a tyre and its initialisation: a clean failure,
// nothing leaked (the sanitizer build checks the leaks), and the tyre usable when memory suffices.
TEST_F(ApiTest, RunningOutOfMemoryFailsCleanly)
{
    // Each round lets the injected failure strike one allocation later than the round before. If
    // the sequence took 30 allocations, rounds 0 to 29 would each hit one and round 30 would run
    // through and end the loop.
    for (long n = 0;; ++n) {
        tnc_memory_fail_after(n);
        tnc_api_simulation *simulation = tnc_api_simulation_create();
        tnc_api_tire *tire = simulation != nullptr ? tnc_api_tire_create(simulation) : nullptr;
        int initialised = 0;
        if (tire != nullptr) {
            // The results of the two setters are ignored, since either may fail for want of
            // memory; tnc_api_tire_init then decides the outcome.
            tnc_api_tire_initialize_simulation_mode(tire, 11114);
            tnc_api_tire_initialize_tire_property_file(tire, data_file("tyre_car_fittyp62.tir").c_str());
            initialised = tnc_api_tire_init(tire);
        }
        // Read before the injection is switched off, so the count covers just this round's calls.
        const long failures = tnc_memory_injected_failures();
        // A negative count switches the injection off, so the step and the terminations below run
        // with memory available.
        tnc_memory_fail_after(-1);
        // The test is on the result, not on failures being 0: a round that lost an allocation and
        // still initialised must give a tyre that can be stepped.
        if (initialised == 1) {
            api_test::wheel_state s;
            s.vx = 10.0;
            s.omega = 10.0 / 0.3;
            EXPECT_EQ(1, step(tire, s));
        }
        // Whatever was made has to be ended even after a failure, the tyre before its context. A
        // half-configured tyre must terminate with 1 just like a working one.
        if (tire != nullptr) {
            EXPECT_EQ(1, tnc_api_tire_terminate(tire));
        }
        if (simulation != nullptr) {
            EXPECT_EQ(1, tnc_api_simulation_terminate(simulation));
        }
        // No failure struck, so the whole sequence fitted into n allocations and initialisation
        // has no excuse left.
        if (failures == 0) {
            EXPECT_EQ(1, initialised);
            break;
        }
        // Stops the test if the failures never cease, which would otherwise loop for ever.
        ASSERT_LT(n, 20000);
    }
}

} // namespace
