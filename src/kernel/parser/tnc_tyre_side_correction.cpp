/*
 * Brings the asymmetric coefficients of a tyre record to a requested side. The side stored in the
 * record is decoded first, then compared with the request to choose a factor of 0 or -1, and
 * finally the coefficients are scaled in place and the new side is written back. That stored side
 * is the only memory of what was done, so coefficients and TYRESIDE must change together.
 */
#include "kernel/parser/tnc_tyre_side_correction.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "kernel/parser/tnc_tyre_properties.h"

// TYRESIDE value => side code (0 for values that name no side)
int tnc_map_tyre_side(double tyreside)
{
    // Halves round upwards: 1.4 gives 1 (left), 1.5 gives 2 (right), and -0.5 still gives 0
    // (left), while -0.6 gives -1 and ends as code 0.
    const double rounded = std::floor(tyreside + 0.5);
    // compared as doubles, so a NaN or a huge value is never converted to int
    if (rounded == 0.0 || rounded == 1.0) {
        return TNC_TYRE_SIDE_LEFT;
    }
    if (rounded == 2.0) {
        return TNC_TYRE_SIDE_RIGHT;
    }
    if (rounded == 3.0) {
        return TNC_TYRE_SIDE_SYMMETRIC;
    }
    if (rounded == 4.0) {
        return TNC_TYRE_SIDE_MIRRORED;
    }
#if defined(TNC_EXTRA_CHECKS)
    TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Program error: Unknown tyre side");
#endif
    return 0;
}

// value, factor => value := factor * value
void tnc_correct_tyre_property_value(double *value, double factor)
{
    *value = factor * *value;
}

// new side, record, coefficient blocks, factor => the asymmetric coefficients scaled, side stored
int tnc_correct_tyre_side_data(int new_side, tnc_tyre_properties *tyre_properties,
                               tnc_tyre_properties_longitudinal *longitudinal, tnc_tyre_properties_lateral *lateral,
                               tnc_tyre_properties_overturning *overturning, tnc_tyre_properties_aligning *aligning,
                               double factor)
{
    TNC_REQUIRE(tyre_properties != nullptr);
    // The block pointers must belong to the same record as tyre_properties, since the side stored
    // below describes these coefficients.
    double *const coefficients[] = {
        &longitudinal->RHX1, &lateral->PEY3, &lateral->PHY1,    &lateral->PHY2,  &lateral->PVY1,  &lateral->PVY2,
        &lateral->RBY3,      &lateral->RVY1, &lateral->RVY2,    &overturning->QSX1, &aligning->QBZ4, &aligning->QDZ3,
        &aligning->QDZ6,     &aligning->QDZ7, &aligning->QEZ4,  &aligning->QHZ1, &aligning->QHZ2, &aligning->SSZ1,
    };
    static_assert(sizeof coefficients / sizeof coefficients[0] == 18, "18 asymmetric coefficients");
    for (double *coefficient : coefficients) {
        tnc_correct_tyre_property_value(coefficient, factor);
    }
    // Storing the side makes a repeated left or right request a no-op; without it, a second call
    // would negate the coefficients back.
    tyre_properties->model.TYRESIDE = static_cast<double>(new_side);
    return 0;
}

// requested side, record => nothing, zeroed or negated asymmetric coefficients; 0 or -1
int tnc_update_tyre_data(int requested_side, tnc_tyre_properties *tyre_properties)
{
    TNC_REQUIRE(tyre_properties != nullptr);
    if (tyre_properties == nullptr) {
        return -1;
    }
    const int file_side = tnc_map_tyre_side(tyre_properties->model.TYRESIDE);
    double factor = 0.0;
    int new_side = requested_side;
    if (requested_side == file_side) {
        return 0;
    }
    // Zeroing cannot be undone: a symmetric record asked for left becomes left with zero
    // coefficients, and a later request for right only negates zeros.
    if (file_side == TNC_TYRE_SIDE_SYMMETRIC || requested_side == TNC_TYRE_SIDE_SYMMETRIC) {
        factor = 0.0;
    } else if (requested_side == TNC_TYRE_SIDE_MIRRORED) {
        // Mirroring is relative to the stored side, so it is resolved to left or right before
        // storing. A left record becomes right, and a second mirrored request turns it left again.
        factor = -1.0;
        new_side = (file_side == TNC_TYRE_SIDE_LEFT) ? TNC_TYRE_SIDE_RIGHT : TNC_TYRE_SIDE_LEFT;
    } else if ((file_side == TNC_TYRE_SIDE_RIGHT && requested_side == TNC_TYRE_SIDE_LEFT) ||
               (file_side == TNC_TYRE_SIDE_LEFT && requested_side == TNC_TYRE_SIDE_RIGHT)) {
        factor = -1.0;
    } else {
        // Reached, for example, when the file side is unknown (0) and left is requested; the
        // record is left unchanged.
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: unknown tyre side request");
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Program error: failure to retrieve data.");
        return -1;
    }
    return tnc_correct_tyre_side_data(new_side, tyre_properties, &tyre_properties->longitudinal,
                                      &tyre_properties->lateral, &tyre_properties->overturning,
                                      &tyre_properties->aligning, factor);
}

// requested side, record => tnc_update_tyre_data
int tnc_parser_correct_for_tyre_side(int requested_side, tnc_tyre_properties *tyre_properties)
{
    return tnc_update_tyre_data(requested_side, tyre_properties);
}
