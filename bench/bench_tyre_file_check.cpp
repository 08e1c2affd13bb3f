// Reading a tyre property file and running the tyre-data check on it, separately and together.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_tyre_data_check.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {

// file name => its path in the test data directory next to this source
std::string data_file(const char *name)
{
    std::string here = __FILE__;
    here = here.substr(0, here.find_last_of('/'));
    return here + "/../tests/data/" + name;
}

// The benchmark argument indexes this array, so the DenseRange bounds below must cover exactly its
// entries.
const char *const kFiles[] = {"tyre_car_fittyp62.tir", "tyre_car_fittyp70.tir", "tyre_motorcycle_fittyp62.tir"};

void read_file(benchmark::State &state)
{
    const std::string path = data_file(kFiles[state.range(0)]);
    tnc_tyre_properties tyre;
    for (auto _ : state) {
        // Clearing is inside the timed loop, so its cost counts, and no value from the previous
        // pass survives into the next read.
        std::memset(&tyre, 0, sizeof(tyre));
        if (tnc_parser_read_from_tir_file(path.c_str(), &tyre) != 0) {
            state.SkipWithError("the tyre file cannot be read");
            // SkipWithError does not leave the loop by itself, so the break is needed.
            break;
        }
        benchmark::DoNotOptimize(tyre);
    }
    state.SetLabel(kFiles[state.range(0)]);
}

void check_data(benchmark::State &state)
{
    const std::string path = data_file(kFiles[state.range(0)]);
    tnc_tyre_properties read;
    std::memset(&read, 0, sizeof(read));
    // The file is read once before timing starts, which keeps parsing out of the measured check.
    if (tnc_parser_read_from_tir_file(path.c_str(), &read) != 0) {
        state.SkipWithError("the tyre file cannot be read");
        return;
    }
    tnc_tyre_properties tyre;
    for (auto _ : state) {
        // The check receives a writable structure, so each pass starts from a fresh copy of the
        // values read. The copy is timed too.
        tyre = read;
        if (tnc_parser_check_tyre_properties(&tyre) != 0) {
            state.SkipWithError("the tyre data check failed");
            break;
        }
        benchmark::DoNotOptimize(tyre);
    }
    state.SetLabel(kFiles[state.range(0)]);
}

void read_and_check(benchmark::State &state)
{
    const std::string path = data_file(kFiles[state.range(0)]);
    tnc_tyre_properties tyre;
    for (auto _ : state) {
        std::memset(&tyre, 0, sizeof(tyre));
        // The check runs only if the read returned 0, so it never sees a partly read tyre.
        if (tnc_parser_read_from_tir_file(path.c_str(), &tyre) != 0 || tnc_parser_check_tyre_properties(&tyre) != 0) {
            state.SkipWithError("the tyre file cannot be read or checked");
            break;
        }
        benchmark::DoNotOptimize(tyre);
    }
    state.SetLabel(kFiles[state.range(0)]);
}

} // namespace

BENCHMARK(read_file)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(check_data)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(read_and_check)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
