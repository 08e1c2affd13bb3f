// Fuzz target: arbitrary bytes as a road data file, built into a road and queried along a path.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "kernel/road/tnc_road.h"
#include "kernel/road/tnc_road_opencrg.h"

namespace {

// => path of this process's scratch road data file
const std::string &scratch_path()
{
    static const std::string path = "/tmp/fuzz_rdf_road_" + std::to_string(getpid()) + ".rdf";
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FILE *file = std::fopen(scratch_path().c_str(), "wb");
    if (file == nullptr) {
        return 0;
    }
    if (size > 0) {
        std::fwrite(data, 1, size, file);
    }
    std::fclose(file);

    tnc_road_init_data init;
    std::memset(&init, 0, sizeof(init));
    std::strncpy(init.road_files.file_names[0], scratch_path().c_str(), TNC_ROAD_FILE_NAME_LENGTH - 1);
    init.road_files.tyre_side = size % 2 == 0 ? 1 : 2;
    tnc_road *road = tnc_road_opencrg_create(&init);
    std::remove(scratch_path().c_str());
    if (road != nullptr) {
        // A path forwards and back again, through the origin, with the points in one contour.
        tnc_road_contour_point points[16];
        for (int i = 0; i < 16; ++i) {
            const double s = i < 8 ? 1.5 * i - 3.0 : 1.5 * (15 - i) - 3.0;
            points[i] = tnc_road_contour_point{s, 0.25 * s, 0.0, 0.0, 0.0, 0.0};
        }
        tnc_road_contour contour;
        std::memset(&contour, 0, sizeof(contour));
        contour.road_contour_points = points;
        contour.nr_of_contour_points = 16;
        (void)tnc_road_evaluate_road(road, &contour);
        (void)tnc_road_evaluate_road_friction(road, &contour);
        (void)tnc_road_evaluate_road_curvature_external(road, &contour);
        tnc_road_delete(road);
    }
    return 0;
}
