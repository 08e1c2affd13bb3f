// Query-point storage of the contact methods.

#include "kernel/contact/tnc_contact_utilities.h"

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_memory.h"

// Gives a road contour its array of query points and takes it back, keeping pointer and count in
// step. Allocation overwrites the old pointer without freeing it, so a contour that still holds
// points must be released first.
int tnc_contact_utilities_allocate_contour_points(tnc_road_contour *p_contour, unsigned int n)
{
    TNC_REQUIRE(p_contour != NULL);
    // A count of 0 still requests one element, so NULL can be read as a failure.
    p_contour->road_contour_points =
        static_cast<tnc_road_contour_point *>(tnc_calloc(n > 0 ? n : 1, sizeof(tnc_road_contour_point)));
    if (p_contour->road_contour_points == NULL) {
        p_contour->nr_of_contour_points = 0;
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error allocating memory.");
        return -1;
    }
    p_contour->nr_of_contour_points = n;
    return TNC_SUCCESS;
}

void tnc_contact_utilities_free_contour_points(tnc_road_contour *p_contour)
{
    TNC_REQUIRE(p_contour != NULL);
    tnc_free(p_contour->road_contour_points);
    p_contour->road_contour_points = NULL;
    p_contour->nr_of_contour_points = 0;
}
