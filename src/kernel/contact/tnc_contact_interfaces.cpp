// Contact interface tables: one row per contact method and tyre type.

#include "kernel/contact/tnc_contact.h"

#include "generic/tnc_log.h"
#include "kernel/contact/tnc_contact_generic.h"
#include "kernel/contact/tnc_enveloping.h"
#include "kernel/contact/tnc_motorcycle_contact.h"
#include "kernel/contact/tnc_moving_road.h"
#include "kernel/contact/tnc_smooth_road.h"
#include "kernel/parser/tnc_tyre_properties.h"
#include "platform/generic/tnc_simulation_mode.h"

namespace {

// The two integers together form the lookup key, and the table is the value held in the row
// itself. Rows are filled by position, so a member added, removed or moved here has to be matched
// in each initialiser below.
struct contact_interface_row {
    int contact_method;
    int tyre_type;
    tnc_contact_interface_table table;
};

// Each inner list fills the function table in its declared slot order, so two entries of the same
// function type could be swapped without a compile error. The smooth-road and moving-road rows
// leave four slots NULL: external curvature, the get and set of the previous wheel orientation,
// and cached data. Only the enveloping rows fill all twelve, so code that calls through one of
// those four slots must test it first. Car and motorcycle rows of one method differ at least in
// init, delete, evaluate and set-data.
const contact_interface_row contact_interface_rows[] = {
    {TNC_CONTACT_METHOD_SMOOTH_ROAD,
     TNC_TYRE_TYPE_CAR,
     {
         tnc_smooth_road_init,
         tnc_smooth_road_delete,
         tnc_smooth_road_evaluate_car,
         tnc_smooth_road_determine_road_contour,
         tnc_contact_evaluate_road_wrapper,
         NULL, // set_external_curvature
         tnc_generic_set_data,
         tnc_contact_transformation_update,
         NULL, // get_previous_wheel_orientation
         NULL, // set_previous_wheel_orientation
         NULL, // use_cached_data
         tnc_contact_set_W_frame_rcp,
     }},
    {TNC_CONTACT_METHOD_SMOOTH_ROAD,
     TNC_TYRE_TYPE_MOTORCYCLE,
     {
         tnc_smooth_road_init_motorcycle,
         tnc_smooth_road_delete_motorcycle,
         tnc_smooth_road_evaluate_motorcycle,
         tnc_smooth_road_determine_contour_motorcycle,
         tnc_contact_evaluate_road_wrapper,
         NULL, // set_external_curvature
         tnc_contact_set_data_motorcycle,
         tnc_contact_transformation_update,
         NULL, // get_previous_wheel_orientation
         NULL, // set_previous_wheel_orientation
         NULL, // use_cached_data
         tnc_contact_set_W_frame_rcp,
     }},
    {TNC_CONTACT_METHOD_MOVING_ROAD,
     TNC_TYRE_TYPE_CAR,
     {
         tnc_moving_road_init,
         tnc_moving_road_delete,
         tnc_moving_road_evaluate,
         tnc_moving_road_determine_road_contour,
         tnc_contact_evaluate_road_wrapper,
         NULL, // set_external_curvature
         tnc_generic_set_data,
         tnc_contact_transformation_update,
         NULL, // get_previous_wheel_orientation
         NULL, // set_previous_wheel_orientation
         NULL, // use_cached_data
         tnc_contact_set_W_frame_rcp_moving_road,
     }},
    {TNC_CONTACT_METHOD_MOVING_ROAD,
     TNC_TYRE_TYPE_MOTORCYCLE,
     {
         tnc_moving_road_init_motorcycle,
         tnc_moving_road_delete_motorcycle,
         tnc_moving_road_evaluate_motorcycle,
         tnc_moving_road_determine_road_contour,
         tnc_contact_evaluate_road_wrapper,
         NULL, // set_external_curvature
         tnc_contact_set_data_motorcycle,
         tnc_contact_transformation_update,
         NULL, // get_previous_wheel_orientation
         NULL, // set_previous_wheel_orientation
         NULL, // use_cached_data
         tnc_contact_set_W_frame_rcp_moving_road_motorcycle,
     }},
    {TNC_CONTACT_METHOD_ENVELOPING,
     TNC_TYRE_TYPE_CAR,
     {
         tnc_enveloping_init,
         tnc_enveloping_delete,
         tnc_enveloping_evaluate,
         tnc_enveloping_determine_road_contour,
         tnc_enveloping_sample_road,
         tnc_enveloping_set_external_curvature,
         tnc_enveloping_set_data,
         tnc_enveloping_set_transformation_update,
         tnc_enveloping_get_previous_wheel_orientation,
         tnc_enveloping_set_previous_wheel_orientation,
         tnc_enveloping_use_cached_data,
         tnc_contact_set_W_frame_rcp,
     }},
    {TNC_CONTACT_METHOD_ENVELOPING,
     TNC_TYRE_TYPE_MOTORCYCLE,
     {
         tnc_enveloping_init_motorcycle,
         tnc_enveloping_delete_motorcycle,
         tnc_enveloping_evaluate_motorcycle,
         tnc_enveloping_determine_road_contour,
         tnc_enveloping_sample_road,
         tnc_enveloping_set_external_curvature,
         tnc_enveloping_set_data_motorcycle,
         tnc_enveloping_set_transformation_update,
         tnc_enveloping_get_previous_wheel_orientation,
         tnc_enveloping_set_previous_wheel_orientation,
         tnc_enveloping_use_cached_data,
         tnc_contact_set_W_frame_rcp,
     }},
};

} // namespace

// Selects by exact match on both keys and returns -1 for a null contact or an unlisted pair. In
// both failure cases no table is written, so the caller has to check the result before using the
// contact's functions.
int tnc_contact_set_interfaces(tnc_contact *p_contact, int contact_method, int tyre_type)
{
    if (p_contact == NULL) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: null pointer");
        return -1;
    }
    // The first match wins. The six key pairs are distinct, so row order does not affect the
    // result, but a second row with an existing pair would never be reached. For moving road with
    // a motorcycle tyre, the first two rows fail on the method, the third on the tyre type, and
    // the fourth is taken.
    for (const contact_interface_row &row : contact_interface_rows) {
        if (row.contact_method == contact_method && row.tyre_type == tyre_type) {
            // The assignment replaces the whole table, NULL slots included, so a contact changed
            // from enveloping to smooth road keeps none of the enveloping functions.
            p_contact->contact_interface_table = row.table;
            return TNC_SUCCESS;
        }
    }
    // Reached only after all rows have been compared; both keys go into the message because either
    // one may be the cause of the mismatch.
    TNC_LOGF(TNC_LOG_LEVEL_ERROR, "Contact method %d is not available for tyre type %d in this version.",
             contact_method, tyre_type);
    return -1;
}
