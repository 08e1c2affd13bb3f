// A real-time host of the real-time shared object: it loads the library, configures tyres from a
// tyre property file and a road data file and steps them; it also takes the log callback accessors
// that the real-time builds export. With the real-time services, the host attaches its service
// table first (memory, and files served from the host's own in-memory file table: nothing of them
// exists on disk); the build without them opens the files itself and has no attach call.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generic/tnc_data_table.h"
#include "generic/tnc_ipgrt.h"
#include "tnc_api.h"

namespace {

#if defined(TNC_USE_IPGRT)
// The files as the host names them: entries of its own table.
const char *const k_tyre_file = "rt:/tyres/car.tir";
const char *const k_plank_road_file = "rt:/roads/plank.rdf";
#else
// The files as the host names them: the test data on disk.
const char *const k_tyre_file = TNC_TEST_DATA_DIR "/tyre_car_fittyp62.tir";
const char *const k_plank_road_file = TNC_TEST_DATA_DIR "/rdf_plank.rdf";
#endif

#if defined(TNC_USE_IPGRT)
// The host's file table: name => content, and what the library asked of it.
std::map<std::string, std::string> g_files;
std::vector<std::string> g_opened;
size_t g_allocations = 0;

// path => the content of a file of the test data
std::string read_test_file(const char *name)
{
    std::ifstream in(std::string(TNC_TEST_DATA_DIR) + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// name, mode => a read-only stream over the table entry; NULL for anything else
FILE *table_fopen(const char *path, const char *mode)
{
    g_opened.push_back(path);
    const auto entry = g_files.find(path);
    if (entry == g_files.end() || std::strchr(mode, 'r') == nullptr) {
        return nullptr;
    }
    return fmemopen(const_cast<char *>(entry->second.data()), entry->second.size(), "r");
}

void *counted_malloc(size_t size)
{
    ++g_allocations;
    return std::malloc(size);
}

void *counted_calloc(size_t count, size_t size)
{
    ++g_allocations;
    return std::calloc(count, size);
}

const ipgrt_services k_table_services = {counted_malloc, counted_calloc, realloc, free,   table_fopen,
                                         fclose,         fgetc,          fputs,   vfprintf, fread,
                                         fwrite,         fflush,         ferror,  rename, remove};

// => the number of times the library opened that file through the host's services
long opened(const char *name)
{
    return std::count(g_opened.begin(), g_opened.end(), name);
}
#endif

std::vector<std::string> g_lines;

void record(int severity, const char *text)
{
    g_lines.push_back(std::to_string(severity) + " " + text);
}

// library, name => the symbol as a function pointer of type F
template <typename F> F symbol(void *library, const char *name)
{
    return reinterpret_cast<F>(dlsym(library, name));
}

class RealTimeHost : public ::testing::Test {
protected:
    void SetUp() override
    {
#if defined(TNC_USE_IPGRT)
        g_files.clear();
        g_opened.clear();
        g_files[k_tyre_file] = read_test_file("tyre_car_fittyp62.tir");
        g_files[k_plank_road_file] = read_test_file("rdf_plank.rdf");
        ASSERT_FALSE(g_files[k_tyre_file].empty());
#endif
        library_ = dlopen(TNC_REALTIME_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(nullptr, library_) << dlerror();
    }
    void TearDown() override
    {
        if (library_ != nullptr) {
            dlclose(library_);
        }
    }
    template <typename F> F call(const char *name)
    {
        F f = symbol<F>(library_, name);
        EXPECT_NE(nullptr, f) << name;
        return f;
    }
    // The library's entry points a host calls.
    struct host_api {
        int (*attach)(const ipgrt_services *);
        void (*set_callback)(tnc_api_log_callback);
        tnc_api_log_callback (*get_callback)();
        tnc_api_simulation *(*create)();
        tnc_api_simulation *(*create_with_logger)(tnc_api_log_callback);
        tnc_api_tire *(*tire_create)(tnc_api_simulation *);
        int (*set_mode)(tnc_api_tire *, int);
        int (*set_file)(tnc_api_tire *, const char *);
        int (*set_roads)(tnc_api_tire *, const char *, const char *);
        int (*init)(tnc_api_tire *);
        int (*set_input)(tnc_api_tire *, const double *);
        int (*update)(tnc_api_tire *);
        int (*get_output)(tnc_api_tire *, double *, double *, double *, int);
        int (*terminate)(tnc_api_tire *);
        int (*end)(tnc_api_simulation *);
    };
    // => every entry point, looked up in the library (a missing one fails the test); the attach call
    // only in the build with the real-time services, the other has none
    host_api load_api()
    {
        host_api api;
#if defined(TNC_USE_IPGRT)
        api.attach = call<decltype(api.attach)>("IPGRT_Attach");
#else
        api.attach = symbol<decltype(api.attach)>(library_, "IPGRT_Attach");
        EXPECT_EQ(nullptr, api.attach) << "a build without the real-time services exports no attach call";
#endif
        api.set_callback = call<decltype(api.set_callback)>("tnc_api_set_registered_log_callback");
        api.get_callback = call<decltype(api.get_callback)>("tnc_api_get_registered_log_callback");
        api.create = call<decltype(api.create)>("tnc_api_simulation_create");
        api.create_with_logger = call<decltype(api.create_with_logger)>("tnc_api_simulation_create_with_logger");
        api.tire_create = call<decltype(api.tire_create)>("tnc_api_tire_create");
        api.set_mode = call<decltype(api.set_mode)>("tnc_api_tire_initialize_simulation_mode");
        api.set_file = call<decltype(api.set_file)>("tnc_api_tire_initialize_tire_property_file");
        api.set_roads = call<decltype(api.set_roads)>("tnc_api_tire_initialize_opencrg_file_paths");
        api.init = call<decltype(api.init)>("tnc_api_tire_init");
        api.set_input = call<decltype(api.set_input)>("tnc_api_tire_set_input");
        api.update = call<decltype(api.update)>("tnc_api_tire_update");
        api.get_output = call<decltype(api.get_output)>("tnc_api_tire_get_output");
        api.terminate = call<decltype(api.terminate)>("tnc_api_tire_terminate");
        api.end = call<decltype(api.end)>("tnc_api_simulation_terminate");
        return api;
    }

    // api => the host's service table attached, where the build has the real-time services
    static void attach_services(const host_api &api)
    {
#if defined(TNC_USE_IPGRT)
        ASSERT_EQ(0, api.attach(&k_table_services));
#else
        (void)api;
#endif
    }
    // api => the services detached again, where the build has them
    static void detach_services(const host_api &api)
    {
        if (api.attach != nullptr) {
            api.attach(nullptr);
        }
    }

    // api, road => a simulation with a recording logger and its transient tyre (mode 21114) from
    // the host's tyre file, on the road, initialised; both NULL after a failure
    void open_tyre_on_road(const host_api &api, const char *road, tnc_api_simulation **p_simulation,
                           tnc_api_tire **p_tire)
    {
        *p_simulation = nullptr;
        *p_tire = nullptr;
        attach_services(api);
        ASSERT_FALSE(HasFatalFailure());
        g_lines.clear();
        tnc_api_simulation *simulation = api.create_with_logger(record);
        ASSERT_NE(nullptr, simulation);
        tnc_api_tire *tire = api.tire_create(simulation);
        ASSERT_NE(nullptr, tire);
        ASSERT_EQ(1, api.set_mode(tire, 21114));
        ASSERT_EQ(1, api.set_file(tire, k_tyre_file));
        ASSERT_EQ(1, api.set_roads(tire, road, nullptr));
        ASSERT_EQ(1, api.init(tire)) << (g_lines.empty() ? "" : g_lines.back());
        *p_simulation = simulation;
        *p_tire = tire;
    }
    void *library_ = nullptr;
};

// A tyre from the host's tyre file: with the real-time services, the file and the kernel's memory
// come from the host's service table.
TEST_F(RealTimeHost, StepsATyreFromItsTyreFile)
{
    const host_api api = load_api();
    ASSERT_FALSE(HasFailure());

    attach_services(api);
    ASSERT_FALSE(HasFatalFailure());
    g_lines.clear();
    tnc_api_simulation *simulation = api.create_with_logger(record);
    ASSERT_NE(nullptr, simulation);
    // The callback accessors the real-time builds hand to their host.
    EXPECT_EQ(&record, api.get_callback());
    api.set_callback(nullptr);
    EXPECT_EQ(nullptr, api.get_callback());
    api.set_callback(record);

    tnc_api_tire *tire = api.tire_create(simulation);
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, api.set_mode(tire, 11114));
    ASSERT_EQ(1, api.set_file(tire, k_tyre_file));
#if defined(TNC_USE_IPGRT)
    const size_t allocations_before_init = g_allocations;
    ASSERT_EQ(1, api.init(tire)) << (g_lines.empty() ? "" : g_lines.back());
    EXPECT_EQ(1, opened(k_tyre_file));
    EXPECT_GT(g_allocations, allocations_before_init) << "the kernel takes its memory from the host's services";
#else
    ASSERT_EQ(1, api.init(tire)) << (g_lines.empty() ? "" : g_lines.back());
#endif

    double force[3] = {0.0, 0.0, 0.0};
    double moment[3] = {0.0, 0.0, 0.0};
    double varinf[TNC_API_VARINF_SIZE] = {0.0};
    for (int k = 0; k <= 300; ++k) {
        const double time = k * 0.001;
        double input[TNC_API_INPUT_SIZE] = {0.0};
        input[0] = time;
        input[1] = 20.0 * time;
        input[3] = 0.29;
        input[4] = 20.0 * std::cos(0.05);
        input[5] = 20.0 * std::sin(0.05);
        input[8] = input[4] / 0.3;
        input[10] = 1.0;
        input[14] = 1.0;
        input[18] = 1.0;
        ASSERT_EQ(1, api.set_input(tire, input));
        ASSERT_EQ(1, api.update(tire)) << "step " << k;
    }
    ASSERT_EQ(1, api.get_output(tire, force, moment, varinf, TNC_API_VARINF_SIZE));
    EXPECT_GT(force[2], 1000.0);
    EXPECT_LT(force[1], -100.0) << "the lateral force opposes the sideways motion";
    EXPECT_EQ(1, api.terminate(tire));
    EXPECT_EQ(1, api.end(simulation));
    detach_services(api);
}

#if defined(TNC_USE_IPGRT)
TEST_F(RealTimeHost, WithoutItsServicesTheLibraryReachesNoFile)
{
    const host_api api = load_api();
    ASSERT_FALSE(HasFailure());

    // Memory from the C library, files from nowhere: the table's file is out of reach.
    ipgrt_services memory_only = k_table_services;
    memory_only.fopen_fn = nullptr;
    ASSERT_EQ(0, api.attach(&memory_only));
    tnc_api_simulation *simulation = api.create();
    ASSERT_NE(nullptr, simulation);
    tnc_api_tire *tire = api.tire_create(simulation);
    ASSERT_NE(nullptr, tire);
    ASSERT_EQ(1, api.set_mode(tire, 11114));
    ASSERT_EQ(1, api.set_file(tire, k_tyre_file));
    EXPECT_EQ(0, api.init(tire));
    EXPECT_TRUE(g_opened.empty());
    EXPECT_EQ(1, api.terminate(tire));
    EXPECT_EQ(1, api.end(simulation));
    api.attach(nullptr);
}
#endif

// A tyre on a plank road: with the real-time services, the tyre file and the road file both come
// from the host's table.
TEST_F(RealTimeHost, StepsATyreOnARoadDataFile)
{
    const host_api api = load_api();
    ASSERT_FALSE(HasFailure());

    tnc_api_simulation *simulation = nullptr;
    tnc_api_tire *tire = nullptr;
    open_tyre_on_road(api, k_plank_road_file, &simulation, &tire);
    ASSERT_FALSE(HasFatalFailure());
#if defined(TNC_USE_IPGRT)
    EXPECT_EQ(1, opened(k_tyre_file));
    EXPECT_EQ(1, opened(k_plank_road_file));
#endif
    // Rolling at 20 m/s, the wheel meets the 20 mm plank 5 m ahead after about 0.25 s.
    double fz_before = 0.0;
    double fz_on_plank = 0.0;
    for (int k = 0; k <= 320; ++k) {
        const double time = k * 0.001;
        double input[TNC_API_INPUT_SIZE] = {0.0};
        input[0] = time;
        input[1] = 20.0 * time;
        input[3] = 0.29;
        input[4] = 20.0;
        input[8] = 20.0 / 0.3;
        input[10] = 1.0;
        input[14] = 1.0;
        input[18] = 1.0;
        ASSERT_EQ(1, api.set_input(tire, input));
        ASSERT_EQ(1, api.update(tire)) << "step " << k;
        double force[3];
        double moment[3];
        double varinf[TNC_API_VARINF_SIZE];
        ASSERT_EQ(1, api.get_output(tire, force, moment, varinf, TNC_API_VARINF_SIZE));
        if (k == 200) {
            fz_before = force[2];
        } else if (k > 200) {
            fz_on_plank = std::max(fz_on_plank, force[2]);
        }
    }
    EXPECT_GT(fz_before, 1000.0);
    EXPECT_GT(fz_on_plank, fz_before + 500.0) << "the plank of the road file lifts the load";
    EXPECT_EQ(1, api.terminate(tire));
    EXPECT_EQ(1, api.end(simulation));
    detach_services(api);
}

// A tyre on a road-surface file of the library's own in-memory file table, embedded when the library
// was built: the road comes neither from the disk nor from the host's services.
TEST_F(RealTimeHost, StepsATyreOnARoadSurfaceFileEmbeddedInTheLibrary)
{
    const auto *count = static_cast<const int *>(dlsym(library_, "n_data_entries"));
    const auto *entries = static_cast<const tnc_data_entry *>(dlsym(library_, "data_entries"));
    ASSERT_NE(nullptr, count);
    ASSERT_NE(nullptr, entries);
    if (*count == 0) {
        GTEST_SKIP() << "no files were embedded into this library (TNC_EMBED_FILES)";
    }
    ASSERT_STREQ("road_crg_plane.crg", entries[0].name);

    const host_api api = load_api();
    ASSERT_FALSE(HasFailure());

    tnc_api_simulation *simulation = nullptr;
    tnc_api_tire *tire = nullptr;
    open_tyre_on_road(api, "road_crg_plane.crg", &simulation, &tire);
    ASSERT_FALSE(HasFatalFailure());
#if defined(TNC_USE_IPGRT)
    EXPECT_EQ(0, opened("road_crg_plane.crg"));
#endif
    double force[3] = {0.0, 0.0, 0.0};
    double moment[3];
    double varinf[TNC_API_VARINF_SIZE];
    // Rolling at 5 m/s from 0.5 m along the 4 m long road; it rises 0.01 m per metre.
    for (int k = 0; k <= 300; ++k) {
        const double time = k * 0.001;
        double input[TNC_API_INPUT_SIZE] = {0.0};
        input[0] = time;
        input[1] = 0.5 + 5.0 * time;
        input[3] = 0.29 + 0.01 * input[1];
        input[4] = 5.0;
        input[6] = 0.05;
        input[8] = 5.0 / 0.3;
        input[10] = 1.0;
        input[14] = 1.0;
        input[18] = 1.0;
        ASSERT_EQ(1, api.set_input(tire, input));
        ASSERT_EQ(1, api.update(tire)) << "step " << k;
    }
    ASSERT_EQ(1, api.get_output(tire, force, moment, varinf, TNC_API_VARINF_SIZE));
    EXPECT_GT(force[2], 1000.0) << "the wheel stands on the embedded road";
    EXPECT_EQ(1, api.terminate(tire));
    EXPECT_EQ(1, api.end(simulation));
    detach_services(api);
}

} // namespace
