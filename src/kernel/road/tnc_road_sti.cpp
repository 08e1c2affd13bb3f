// The STI road: one routine call per query point, with the road block handed over by copy.

#include "kernel/road/tnc_road_sti.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"
#include "generic/tnc_vector.h"

namespace {

// The outputs of one routine call.
struct sti_call_result {
    // Looked at only after the init job, where a value of 1 is refused.
    int bulk_mode;
    double height;
    double road_properties[TNC_STI_ROAD_PROPERTY_COUNT];
    // The callers treat only values above 1 as a failure, so 1 passes like 0.
    int error_flag;
};

// block, job, time, x, y, point limit => the routine called on a fresh copy of the block (so it
// cannot change the road's own); its outputs
sti_call_result call_routine(const tnc_sti_road_data *p_block, int job, double time, double x, double y,
                             int point_limit)
{
    tnc_sti_road_data copy = *p_block;
    // Zeroed, so outputs that the routine leaves alone read as height 0, friction 0 and no error.
    sti_call_result out = {};
    // The routine receives its arguments by address, so each plain value needs a local variable to
    // point at; whatever it writes there is dropped on return.
    double time_argument = time;
    double position[2] = {x, y};
    int job_argument = job;
    int five = 5;
    int zero = 0;
    // This array and the next are passed along and not read back.
    double two_doubles[2] = {0.0, 0.0};
    double three_doubles[3] = {0.0, 0.0, 0.0};
    int limit = point_limit;
    // Calls through the pointer without a test; the three callers check the routine for null
    // first.
    copy.routine(&time_argument, position, &out.bulk_mode, &job_argument, &copy.tyre_id, &copy.road_mode,
                 &copy.parameter_count, copy.parameters, &copy.road_string_length, copy.road_string, &five, &zero,
                 &out.height, two_doubles, three_doubles, &limit, out.road_properties, &out.error_flag);
    return out;
}

// call result => TNC_TRUE when the height and the three properties read back are finite
int answer_is_finite(const sti_call_result &out)
{
    return std::isfinite(out.height) && std::isfinite(out.road_properties[0]) &&
                   std::isfinite(out.road_properties[1]) && std::isfinite(out.road_properties[2])
               ? TNC_TRUE
               : TNC_FALSE;
}

// road => its data
tnc_sti_road *sti_of(tnc_road *p_road)
{
    return static_cast<tnc_sti_road *>(p_road->road_data);
}

} // namespace

// A block without a routine still yields a road: the init call then fails without a message, and
// evaluate returns -1 at the first point.
tnc_road *tnc_road_sti_create(const tnc_road_init_data *p_road_init_data)
{
    if (p_road_init_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: the STI road needs its creation data");
        return NULL;
    }
    tnc_road *p_road = static_cast<tnc_road *>(tnc_calloc(1, sizeof(tnc_road)));
    tnc_sti_road *p_data = static_cast<tnc_sti_road *>(tnc_calloc(1, sizeof(tnc_sti_road)));
    if (p_road == NULL || p_data == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        tnc_free(p_road);
        tnc_free(p_data);
        return NULL;
    }
    p_data->block = p_road_init_data->sti;
    p_data->enable_bulk_mode = 0;
    p_road->delete_road = tnc_road_sti_delete;
    p_road->evaluate = tnc_road_sti_evaluate;
    p_road->evaluate_height = tnc_road_sti_evaluate;
    p_road->evaluate_friction = tnc_road_sti_evaluate;
    p_road->evaluate_curvature_external = tnc_road_sti_evaluate;
    tnc_road_set_noop_setters(p_road);
    p_road->road_data = p_data;
    // A failed start is only logged: the routine may still answer the points.
    (void)road_sti_call_external_road_init(&p_data->block);
    return p_road;
}

// Sends the init job with time and position 0. It is the one job that passes TNC_STI_POINT_LIMIT;
// the other two pass 0. A missing block or routine gives -1 without a message, while bulk mode and
// routine errors are logged.
int road_sti_call_external_road_init(const tnc_sti_road_data *p_block)
{
    if (p_block == NULL || p_block->routine == NULL) {
        return -1;
    }
    const sti_call_result out = call_routine(p_block, TNC_STI_JOB_INIT, 0.0, 0.0, 0.0, TNC_STI_POINT_LIMIT);
    if (out.bulk_mode == 1) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Bulk mode no longer supported through STI roads");
        return -1;
    }
    if (out.error_flag > 1) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error return from external STI road init call");
        return -1;
    }
    return TNC_SUCCESS;
}

// Queries one point at the contour's time and writes to it only after the error flag and the
// finiteness test have passed, so on -1 the point keeps its old values. The contour is not tested
// and must be non-null.
int road_sti_call_external_road_normal(const tnc_sti_road_data *p_block, const tnc_road_contour *p_contour,
                                       tnc_road_contour_point *p_point)
{
    if (p_block == NULL || p_point == NULL || p_block->routine == NULL) {
        return -1;
    }
    const sti_call_result out =
        call_routine(p_block, TNC_STI_JOB_EVALUATE, p_contour->time, p_point->x, p_point->y, 0);
    if (out.error_flag > 1) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error return from external STI road evaluate call");
        return -1;
    }
    // A NaN height would pass through the contact into the forces as if it were a road.
    if (answer_is_finite(out) != TNC_TRUE) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "The external STI road returned a non-finite height, friction or curvature");
        return -1;
    }
    p_point->height = out.height;
    p_point->mu_x = out.road_properties[0];
    p_point->mu_y = out.road_properties[1];
    p_point->curvature = out.road_properties[2];
    return TNC_SUCCESS;
}

// Sends the end job. The block must still be alive, so the road's delete calls this before freeing
// the data.
int road_sti_call_external_road_delete(const tnc_sti_road_data *p_block)
{
    if (p_block == NULL || p_block->routine == NULL) {
        return -1;
    }
    const sti_call_result out = call_routine(p_block, TNC_STI_JOB_END, 0.0, 0.0, 0.0, 0);
    if (out.error_flag > 1) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error return from external STI road delete call");
        return -1;
    }
    return TNC_SUCCESS;
}

int tnc_road_sti_evaluate(tnc_road *p_road, tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_road != NULL);
    if (p_contour == NULL || (p_contour->nr_of_contour_points > 0 && p_contour->road_contour_points == NULL)) {
        return -1;
    }
    const tnc_sti_road *p_data = sti_of(p_road);
    // Holds because create sets the flag to 0 and no function here changes it.
    TNC_REQUIRE(p_data->enable_bulk_mode == 0);
    (void)tnc_set_zero_vector(&p_contour->road_velocity);
    (void)tnc_set_identity_matrix(&p_contour->transformation_matrix);
    // Stops at the first point that fails: if the fourth of five fails, the first three hold new
    // answers and the last two are unchanged.
    for (unsigned int i = 0; i < p_contour->nr_of_contour_points; ++i) {
        if (road_sti_call_external_road_normal(&p_data->block, p_contour, &p_contour->road_contour_points[i]) !=
            TNC_SUCCESS) {
            return -1;
        }
    }
    return TNC_SUCCESS;
}

void tnc_road_sti_delete(tnc_road *p_road)
{
    if (p_road == NULL) {
        return;
    }
    // The end job is sent even if the init job failed, since create did not keep that result. Its
    // own result is ignored too, so a failing routine does not prevent the memory from being
    // freed.
    if (p_road->road_data != NULL) {
        (void)road_sti_call_external_road_delete(&sti_of(p_road)->block);
    }
    tnc_free(p_road->road_data);
    tnc_free(p_road);
}
