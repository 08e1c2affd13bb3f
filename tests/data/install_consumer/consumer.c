/* A host built against the installed library: its package version must be the version the
 * library reports, and the library must load and answer without any library path set. */
#include <stdio.h>
#include <string.h>

#include "tnc_api.h"

int main(void)
{
    char reported[64];
    size_t size = 0;
    tnc_api_simulation *simulation = tnc_api_simulation_create();
    snprintf(reported, sizeof(reported), "%d.%d.%d", tnc_api_get_major_version(), tnc_api_get_minor_version(),
             tnc_api_get_patch_version());
    printf("package %s, library %s\n", TNC_PACKAGE_VERSION, reported);
    if (strcmp(reported, TNC_PACKAGE_VERSION) != 0 || simulation == NULL || tnc_api_simulation_get_varinf_size(simulation, &size) != 1 ||
        size != TNC_API_VARINF_SIZE) {
        return 1;
    }
    tnc_api_simulation_terminate(simulation);
    return 0;
}
