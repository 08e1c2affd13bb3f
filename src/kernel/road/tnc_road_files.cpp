// Roads of road data files: the first file name chooses between a .rdf road and OpenCRG files.

#include "generic/tnc_log.h"
#include "generic/tnc_string_utils.h"
#include "kernel/road/tnc_road_opencrg.h"
#include "kernel/road/tnc_road_rdf.h"

tnc_road *tnc_road_opencrg_create(const tnc_road_init_data *p_road_init_data)
{
    if (p_road_init_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: the road data files need their creation data");
        return NULL;
    }
    const tnc_road_files_init_data *p_files = &p_road_init_data->road_files;
    // Case-sensitive: "road.RDF" is not a road data file and goes to the OpenCRG loader.
    if (tnc_string_check_file_extension(p_files->file_names[0], ".rdf") == TNC_TRUE) {
        return road_rdf_initialize(p_files->file_names[0], p_files->tyre_side);
    }
    return road_opencrg_initialize(p_road_init_data);
}
