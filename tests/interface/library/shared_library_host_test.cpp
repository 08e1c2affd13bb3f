// A host that loads the shared library at run time, finds every call of the public header in it
// and drives one tyre through it.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tnc_api.h"

#if defined(TNC_USE_IPGRT)
#include "generic/tnc_ipgrt.h"
#endif

namespace {

// The fixture opens the library afresh for each test, and the tests look up the calls they need by
// name and use them through signatures spelled out on the spot. Log lines from the library arrive
// in a list that the tests share, so a test clears it just before the call whose lines it checks.
// The tyre test goes from simulation to tyre, configuration, initialisation, input, update and
// output, then terminates the tyre before the simulation. The stand-alone evaluation needs neither
// a simulation nor a tyre.
std::vector<std::string> g_lines;

// Copies the text, so a line stays readable after the library's buffer is gone. The severity goes
// in front: severity 1 with "INFO - x" is stored as "1 INFO - x".
void record(int severity, const char *text)
{
    g_lines.push_back(std::to_string(severity) + " " + text);
}

// library, name => the symbol as a function pointer of type F
template <typename F> F symbol(void *library, const char *name)
{
    // An absent name gives a null pointer, so callers test the result before calling it. The cast
    // checks nothing: F must match the exported function's signature.
    return reinterpret_cast<F>(dlsym(library, name));
}

class LoadedLibrary : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves the library's undefined functions here, so a missing dependency fails
        // the load and not some later call. RTLD_LOCAL keeps its symbols out of the global scope;
        // they are reached through the handle.
        library_ = dlopen(TNC_INTERFACE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, library_) << dlerror();
#if defined(TNC_USE_IPGRT)
        // The library keeps its own copy of the real-time services: the host attaches them.
        auto attach = symbol<int (*)(const ipgrt_services *)>(library_, "IPGRT_Attach");
        if (attach == nullptr) {
            GTEST_SKIP() << "the library does not export IPGRT_Attach";
        }
        // The entries are matched to the struct's members by position, so their order matters.
        // Being static, the table stays valid after SetUp returns.
        static const ipgrt_services services = {malloc, calloc, realloc, free, fopen, fclose, fgetc, fputs,
                                                vfprintf, fread, fwrite, fflush, ferror, rename, remove};
        // Success is 0 here, whereas the tyre calls return 1.
        ASSERT_EQ(0, attach(&services));
#endif
    }
    void TearDown() override
    {
        // TearDown also runs when SetUp failed to load, and the handle is then null.
        if (library_ != nullptr) {
            dlclose(library_);
        }
    }
    void *library_ = nullptr;
};

TEST_F(LoadedLibrary, DrivesATyreThroughTheLoadedCalls)
{
    auto create = symbol<tnc_api_simulation *(*)(tnc_api_log_callback)>(library_, "tnc_api_simulation_create_with_logger");
    auto tire_create = symbol<tnc_api_tire *(*)(tnc_api_simulation *)>(library_, "tnc_api_tyre_create");
    auto set_mode = symbol<int (*)(tnc_api_tire *, int)>(library_, "tnc_api_tire_initialize_simulation_mode");
    auto set_file = symbol<int (*)(tnc_api_tire *, const char *)>(library_, "tnc_api_tire_initialize_tire_property_file");
    auto init = symbol<int (*)(tnc_api_tire *)>(library_, "tnc_api_tire_init");
    auto set_input = symbol<int (*)(tnc_api_tire *, const double *)>(library_, "tnc_api_tire_set_input");
    auto update = symbol<int (*)(tnc_api_tire *)>(library_, "tnc_api_tire_update");
    auto get_output =
        symbol<int (*)(tnc_api_tire *, double *, double *, double *, size_t)>(library_, "tnc_api_tire_get_output");
    auto terminate_tire = symbol<int (*)(tnc_api_tire *)>(library_, "tnc_api_tire_terminate");
    auto terminate = symbol<int (*)(tnc_api_simulation *)>(library_, "tnc_api_simulation_terminate");
    auto major = symbol<int (*)(void)>(library_, "tnc_api_get_major_version");
    // Tested together before the first call, so a missing export fails the test instead of
    // crashing it.
    ASSERT_TRUE(create && tire_create && set_mode && set_file && init && set_input && update && get_output &&
                terminate_tire && terminate && major);
    EXPECT_EQ(1, major());

    g_lines.clear();
    tnc_api_simulation *simulation = create(&record);
    ASSERT_NE(nullptr, simulation);
    ASSERT_FALSE(g_lines.empty());
    // rfind from position 0 can match only at the start, so 0 means that the line begins with this
    // text.
    EXPECT_EQ(0u, g_lines[0].rfind("1 INFO - ", 0));
    tnc_api_tire *tire = tire_create(simulation);
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, set_mode(tire, 11104));
    const std::string file = std::string(TNC_TEST_DATA_DIR) + "/tyre_car_fittyp62.tir";
    ASSERT_EQ(1, set_file(tire, file.c_str()));
    ASSERT_EQ(1, init(tire));
    // Height 0.29 at index 3, forward speed 20 at index 4, spin 20 / 0.305, about 65.6 rad/s, at
    // index 8, and from index 10 the nine values of an identity orientation.
    double input[21] = {0.0, 0.0, 0.0, 0.29, 20.0, 0.0, 0.0, 0.0, 20.0 / 0.305, 0.0, 1.0,
                        0.0, 0.0, 0.0,  1.0,  0.0, 0.0, 0.0, 1.0, 0.0,          0.0};
    ASSERT_EQ(1, set_input(tire, input));
    ASSERT_EQ(1, update(tire));
    double force[3];
    double moment[3];
    double varinf[60];
    ASSERT_EQ(1, get_output(tire, force, moment, varinf, 60));
    EXPECT_GT(force[2], 1000.0);
    EXPECT_TRUE(std::isfinite(force[0]) && std::isfinite(force[1]));
    g_lines.clear();
    // A null handle leads to no simulation, yet its error must still reach the host's callback, as
    // exactly one line.
    EXPECT_EQ(0, update(nullptr));
    ASSERT_EQ(1u, g_lines.size());
    EXPECT_EQ(0u, g_lines[0].rfind("3 ERROR - Input error : invalid tyre handle [tnc_api_tire_update (", 0));
    EXPECT_EQ(1, terminate_tire(tire));
    EXPECT_EQ(1, terminate(simulation));
}

TEST_F(LoadedLibrary, StandAloneEvaluationThroughTheLoadedCalls)
{
    auto initialize = symbol<tnc_api_mf_eval_context *(*)(int, const char *, double *, size_t, int,
                                                          tnc_api_log_callback, char *)>(library_,
                                                                                         "tnc_api_mf_eval_initialize");
    auto evaluate = symbol<int (*)(tnc_api_mf_eval_context *, int, double *, double, double, double, double, double,
                                   double)>(library_, "tnc_api_mf_eval_evaluate");
    auto terminate = symbol<void (*)(tnc_api_mf_eval_context *)>(library_, "tnc_api_mf_eval_terminate");
    ASSERT_TRUE(initialize && evaluate && terminate);
    std::vector<double> typarr(400);
    // Zeroed, so the failure message below prints an empty text if the call writes none.
    char error_text[TNC_API_MF_EVAL_ERROR_TEXT_SIZE] = {0};
    const std::string file = std::string(TNC_TEST_DATA_DIR) + "/tyre_car_fittyp62.tir";
    tnc_api_mf_eval_context *context =
        initialize(11104, file.c_str(), typarr.data(), typarr.size(), -1, &record, error_text);
    ASSERT_NE(nullptr, context) << error_text;
    double out[60];
    // Load 4000 N, slip ratio -0.1, speed 20 m/s: braking, so the longitudinal force in out[0]
    // must be negative and larger than half the load.
    ASSERT_EQ(1, evaluate(context, 60, out, 4000.0, -0.1, 0.0, 0.0, 0.0, 20.0));
    EXPECT_LT(out[0], -2000.0);
    terminate(context);
}

} // namespace
