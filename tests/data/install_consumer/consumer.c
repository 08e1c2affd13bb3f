/* A host built against the installed library: its package version must be the version the
 * library reports, the library must load and answer without any library path set, and each tyre
 * property file named on the command line (the installed samples) must make a tyre that stands
 * loaded on the flat road. */
#include <stdio.h>
#include <string.h>

#include "tnc_api.h"

/* simulation, tyre property file => 1 when a tyre from it stands loaded on the flat road, else 0 */
static int tyre_stands_loaded(tnc_api_simulation *simulation, const char *file)
{
    double input[TNC_API_INPUT_SIZE] = {0.0};
    double force[3];
    double moment[3];
    double varinf[TNC_API_VARINF_SIZE];
    int ok;
    tnc_api_tire *tire = tnc_api_tire_create(simulation);
    if (tire == NULL) {
        return 0;
    }
    /* Upright and at rest, the wheel centre 0.29 m above the road: below either sample's radius. */
    input[0] = 0.001;
    input[3] = 0.29;
    input[10] = 1.0;
    input[14] = 1.0;
    input[18] = 1.0;
    ok = tnc_api_tire_initialize_simulation_mode(tire, 11104) == 1 &&
         tnc_api_tire_initialize_tire_property_file(tire, file) == 1 && tnc_api_tire_init(tire) == 1 &&
         tnc_api_tire_set_input(tire, input) == 1 && tnc_api_tire_update(tire) == 1 &&
         tnc_api_tire_get_output(tire, force, moment, varinf, TNC_API_VARINF_SIZE) == 1 && varinf[2] > 100.0;
    printf("%s: %s, Fz %.0f N\n", file, ok ? "loaded" : "FAILED", ok ? varinf[2] : 0.0);
    tnc_api_tire_terminate(tire);
    return ok;
}

int main(int argc, char **argv)
{
    char reported[64];
    size_t size = 0;
    int k;
    tnc_api_simulation *simulation = tnc_api_simulation_create();
    snprintf(reported, sizeof(reported), "%d.%d.%d", tnc_api_get_major_version(), tnc_api_get_minor_version(),
             tnc_api_get_patch_version());
    printf("package %s, library %s\n", TNC_PACKAGE_VERSION, reported);
    if (strcmp(reported, TNC_PACKAGE_VERSION) != 0 || simulation == NULL || tnc_api_simulation_get_varinf_size(simulation, &size) != 1 ||
        size != TNC_API_VARINF_SIZE) {
        return 1;
    }
    for (k = 1; k < argc; ++k) {
        if (!tyre_stands_loaded(simulation, argv[k])) {
            return 1;
        }
    }
    tnc_api_simulation_terminate(simulation);
    return 0;
}
