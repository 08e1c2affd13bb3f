// The OpenCRG road: height, friction and curvature files read as road-surface data sets, shared
// between the roads of the process through a registry, and queried through one contact point per
// file and road.

#include "kernel/road/tnc_road_opencrg.h"

#include <cmath>
#include <cstring>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_string_utils.h"
#include "generic/tnc_vector.h"
#include "opencrg/crg_api.h"

namespace {

// One loaded data set: an owned copy of the file name and its id (0 marks a free entry).
struct crg_registry_entry {
    char *path;
    int data_set_id;
};

// Process-wide: data sets live from the first road that loads them until the last OpenCRG road
// of the process is deleted.
crg_registry_entry g_crg_data_map[TNC_CRG_REGISTRY_SIZE];
int g_n_roads = 0;

// Values of a point where a file is not given.
constexpr double k_height_preset = 0.0;
constexpr double k_friction_preset = 1.0;
constexpr double k_curvature_preset = 0.0;

// file name => registered data-set id, or 0
int road_opencrg_find_data_set(const char *file_name)
{
    for (const crg_registry_entry &entry : g_crg_data_map) {
        if (entry.data_set_id != 0 && entry.path != NULL && std::strcmp(entry.path, file_name) == 0) {
            return entry.data_set_id;
        }
    }
    return 0;
}

// file name, data-set id => registered in the first free entry; TNC_FALSE when the registry is
// full or the name cannot be copied
int road_opencrg_register_data_set(const char *file_name, int data_set_id)
{
    for (crg_registry_entry &entry : g_crg_data_map) {
        if (entry.data_set_id == 0) {
            entry.path = tnc_strdup(file_name);
            if (entry.path == NULL) {
                return TNC_FALSE;
            }
            entry.data_set_id = data_set_id;
            return TNC_TRUE;
        }
    }
    return TNC_FALSE;
}

// => every registered data set released and its entry freed
void road_opencrg_release_registry(void)
{
    for (crg_registry_entry &entry : g_crg_data_map) {
        if (entry.data_set_id > 0) {
            tnc_free(entry.path);
            (void)crgDataSetRelease(entry.data_set_id);
            entry.path = NULL;
            entry.data_set_id = 0;
        }
    }
}

// file name, status, unregistered => data set loaded with its modifiers applied and registered
// (or, with the registry full, named in unregistered for its road to release); the id, or 0 or
// less with status -1
int road_opencrg_load_data_set(const char *file_name, int *status, int *unregistered_data_set)
{
    const int data_set_id = crgLoaderReadFile(file_name);
    if (data_set_id <= 0) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Unable to load CRG data set");
        *status = -1;
        return data_set_id;
    }
    crgDataSetModifiersApply(data_set_id);
    if (road_opencrg_register_data_set(file_name, data_set_id) != TNC_TRUE) {
        // Not shared: only the road that loaded it knows it, so that road releases it.
        *unregistered_data_set = data_set_id;
    }
    return data_set_id;
}

// data-set id, status => contact point, or -1 with status -1
int road_opencrg_create_contact(int data_set_id, int *status)
{
    const int contact_point = crgContactPointCreate(data_set_id);
    if (contact_point == -1) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Unable to create CRG contact point");
        *status = -1;
    }
    return contact_point;
}

// data => its contact points deleted and the data sets it alone holds released
void road_opencrg_release_road_data(crg_road_data *p_data)
{
    (void)crgContactPointDelete(p_data->height_contact_point);
    (void)crgContactPointDelete(p_data->friction_contact_point);
    (void)crgContactPointDelete(p_data->curvature_contact_point);
    p_data->height_contact_point = -1;
    p_data->friction_contact_point = -1;
    p_data->curvature_contact_point = -1;
    for (int &data_set_id : p_data->unregistered_data_sets) {
        if (data_set_id > 0) {
            (void)crgDataSetRelease(data_set_id);
        }
        data_set_id = 0;
    }
}

// OpenCRG message level => log level
int road_opencrg_log_level(int level)
{
    switch (level) {
    case CRG_MSG_LEVEL_FATAL:
        return TNC_LOG_LEVEL_ERROR;
    case CRG_MSG_LEVEL_WARNING:
        return TNC_LOG_LEVEL_WARNING;
    case CRG_MSG_LEVEL_DEBUG:
        return TNC_LOG_LEVEL_DEBUG;
    default: // notices, information and anything else
        return TNC_LOG_LEVEL_INFO;
    }
}

// The reader writes a member of every point, one point record apart.
static_assert(sizeof(tnc_road_contour_point) == 6 * sizeof(double), "a query point is six doubles");

// Which output of the points one pass fills.
enum crg_output { crg_output_height, crg_output_friction, crg_output_curvature };

// road data, contour, output => that output of every point from its file, or the preset where no
// file is given; 0, or -1 when any evaluation failed (its point keeps the value the reader left)
int road_opencrg_evaluate_output(const crg_road_data *p_data, tnc_road_contour *p_contour, crg_output output)
{
    tnc_road_contour_point *p_points = p_contour->road_contour_points;
    const unsigned int n = p_contour->nr_of_contour_points;
    int contact_point = p_data->height_contact_point;
    double preset = k_height_preset;
    double *p_first = n > 0 ? &p_points[0].height : NULL;
    if (output == crg_output_friction) {
        contact_point = p_data->friction_contact_point;
        preset = k_friction_preset;
        p_first = n > 0 ? &p_points[0].mu_x : NULL;
    } else if (output == crg_output_curvature) {
        contact_point = p_data->curvature_contact_point;
        preset = k_curvature_preset;
        p_first = n > 0 ? &p_points[0].curvature : NULL;
    }
    if (n == 0) {
        return TNC_SUCCESS;
    }
    const size_t stride = sizeof(tnc_road_contour_point) / sizeof(double);
    int result = TNC_SUCCESS;
    if (contact_point < 0) {
        for (unsigned int i = 0; i < n; ++i) {
            p_first[i * stride] = preset;
        }
    } else if (crgEvalxy2zPoints(contact_point, n, &p_points[0].x, &p_points[0].y, p_first, stride) == 0) {
        // Every point is still answered; the failure is reported once all are done.
        result = -1;
    }
    if (output == crg_output_friction) {
        for (unsigned int i = 0; i < n; ++i) {
            p_points[i].mu_y = p_points[i].mu_x;
        }
    }
    return result;
}

// contour => TNC_TRUE when it can be answered
int road_opencrg_contour_is_valid(const tnc_road_contour *p_contour)
{
    if (p_contour == NULL || (p_contour->nr_of_contour_points > 0 && p_contour->road_contour_points == NULL)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return TNC_FALSE;
    }
    return TNC_TRUE;
}

// road => its data
const crg_road_data *crg_of(const tnc_road *p_road)
{
    return static_cast<const crg_road_data *>(p_road->road_data);
}

// road => deleted through the delete slot
void road_opencrg_delete_slot(tnc_road *p_road)
{
    (void)tnc_road_opencrg_delete(p_road);
}

} // namespace

int road_opencrg_logger_callback(int level, char *message)
{
    if (message == NULL) {
        return 0;
    }
    // The text belongs to the reader: cut the newline in a copy of our own.
    char text[TNC_LOG_BUFFER_SIZE];
    std::strncpy(text, message, sizeof(text) - 1);
    text[sizeof(text) - 1] = '\0';
    const size_t length = std::strlen(text);
    if (length > 0 && text[length - 1] == '\n') {
        text[length - 1] = '\0';
    }
    TNC_LOG(road_opencrg_log_level(level), text);
    return 0;
}

int road_opencrg_read_crg_file(const char *file_name, int *status, int *unregistered_data_set)
{
    if (file_name == NULL || file_name[0] == '\0') {
        return -1;
    }
    int data_set_id = road_opencrg_find_data_set(file_name);
    if (data_set_id == 0) {
        data_set_id = road_opencrg_load_data_set(file_name, status, unregistered_data_set);
    }
    const int contact_point = road_opencrg_create_contact(data_set_id, status);
    if (contact_point == -1 && *unregistered_data_set > 0) {
        (void)crgDataSetRelease(*unregistered_data_set);
        *unregistered_data_set = 0;
    }
    return contact_point;
}

tnc_road *road_opencrg_initialize(const tnc_road_init_data *p_road_init_data)
{
    tnc_road *p_road = static_cast<tnc_road *>(tnc_calloc(1, sizeof(tnc_road)));
    crg_road_data *p_data = static_cast<crg_road_data *>(tnc_calloc(1, sizeof(crg_road_data)));
    if (p_road == NULL || p_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        tnc_free(p_road);
        tnc_free(p_data);
        return NULL;
    }
    crgMsgSetCallback(road_opencrg_logger_callback);
    if (g_n_roads == 0) {
        TNC_LOG(TNC_LOG_LEVEL_INFO, crgGetReleaseInfo());
    }
    const tnc_road_files_init_data *p_files = &p_road_init_data->road_files;
    int status = TNC_SUCCESS;
    p_data->height_contact_point =
        road_opencrg_read_crg_file(p_files->file_names[0], &status, &p_data->unregistered_data_sets[0]);
    p_data->friction_contact_point = -1;
    p_data->curvature_contact_point = -1;
    if (p_data->height_contact_point < 0) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Failed to load crg height file!");
        status = -1;
    } else {
        p_data->friction_contact_point =
            road_opencrg_read_crg_file(p_files->file_names[1], &status, &p_data->unregistered_data_sets[1]);
        p_data->curvature_contact_point =
            road_opencrg_read_crg_file(p_files->file_names[2], &status, &p_data->unregistered_data_sets[2]);
    }
    if (status != TNC_SUCCESS) {
        // Nothing of a failed road may outlive it: its contact points and its own data sets go
        // (registered data sets stay for the roads that may share them).
        road_opencrg_release_road_data(p_data);
        tnc_free(p_data);
        tnc_free(p_road);
        return NULL;
    }
    p_road->delete_road = road_opencrg_delete_slot;
    p_road->evaluate = tnc_road_opencrg_evaluate;
    p_road->evaluate_height = tnc_road_opencrg_evaluate_height;
    p_road->evaluate_friction = tnc_road_opencrg_evaluate_friction;
    p_road->evaluate_curvature_external = tnc_road_opencrg_evaluate_curvature_external;
    tnc_road_set_noop_setters(p_road);
    p_road->road_data = p_data;
    ++g_n_roads;
    return p_road;
}

int tnc_road_opencrg_evaluate(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL);
    if (road_opencrg_contour_is_valid(p_contour) != TNC_TRUE) {
        return -1;
    }
    (void)tnc_set_zero_vector(&p_contour->road_velocity);
    (void)tnc_set_identity_matrix(&p_contour->transformation_matrix);
    const crg_road_data *p_data = crg_of(p_road);
    const int height = road_opencrg_evaluate_output(p_data, p_contour, crg_output_height);
    const int friction = road_opencrg_evaluate_output(p_data, p_contour, crg_output_friction);
    const int curvature = road_opencrg_evaluate_output(p_data, p_contour, crg_output_curvature);
    return height == TNC_SUCCESS && friction == TNC_SUCCESS && curvature == TNC_SUCCESS ? TNC_SUCCESS : -1;
}

int tnc_road_opencrg_evaluate_height(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL);
    if (road_opencrg_contour_is_valid(p_contour) != TNC_TRUE) {
        return -1;
    }
    return road_opencrg_evaluate_output(crg_of(p_road), p_contour, crg_output_height);
}

int tnc_road_opencrg_evaluate_friction(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL);
    if (road_opencrg_contour_is_valid(p_contour) != TNC_TRUE) {
        return -1;
    }
    return road_opencrg_evaluate_output(crg_of(p_road), p_contour, crg_output_friction);
}

int tnc_road_opencrg_evaluate_curvature_external(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL);
    if (road_opencrg_contour_is_valid(p_contour) != TNC_TRUE) {
        return -1;
    }
    return road_opencrg_evaluate_output(crg_of(p_road), p_contour, crg_output_curvature);
}

int tnc_road_opencrg_delete(tnc_road *p_road)
{
    if (p_road == NULL) {
        return TNC_SUCCESS;
    }
    crg_road_data *p_data = static_cast<crg_road_data *>(p_road->road_data);
    if (p_data != NULL) {
        road_opencrg_release_road_data(p_data);
        tnc_free(p_data);
    }
    tnc_free(p_road);
    --g_n_roads;
    if (g_n_roads == 0) {
        road_opencrg_release_registry();
    }
    return TNC_SUCCESS;
}
