#pragma once

/* Tyre side correction: brings the asymmetric coefficients of a tyre property record to the side
 * that the use mode asks for (nothing, zeroed for a symmetric tyre, negated for the other side). */

#ifdef __cplusplus
extern "C" {
#endif

typedef struct tnc_tyre_properties tnc_tyre_properties;
typedef struct tnc_tyre_properties_longitudinal tnc_tyre_properties_longitudinal;
typedef struct tnc_tyre_properties_lateral tnc_tyre_properties_lateral;
typedef struct tnc_tyre_properties_overturning tnc_tyre_properties_overturning;
typedef struct tnc_tyre_properties_aligning tnc_tyre_properties_aligning;

/* TYRESIDE value => side code: rounded to the nearest integer, 0 and 1 left (1), 2 right,
 * 3 symmetric, 4 mirrored, anything else (also a value that is not a number) 0 */
int tnc_map_tyre_side(double tyreside);

/* requested side, record => the record brought to that side; 0, or -1 with an ERROR */
int tnc_update_tyre_data(int requested_side, tnc_tyre_properties *tyre_properties);

/* requested side, record => forwards to tnc_update_tyre_data */
int tnc_parser_correct_for_tyre_side(int requested_side, tnc_tyre_properties *tyre_properties);

/* new side, record, its longitudinal, lateral, overturning and aligning blocks, factor => the 18
 * asymmetric coefficients multiplied by the factor and TYRESIDE set to the new side; 0 */
int tnc_correct_tyre_side_data(int new_side, tnc_tyre_properties *tyre_properties,
                               tnc_tyre_properties_longitudinal *longitudinal, tnc_tyre_properties_lateral *lateral,
                               tnc_tyre_properties_overturning *overturning, tnc_tyre_properties_aligning *aligning,
                               double factor);

/* value, factor => value multiplied by the factor */
void tnc_correct_tyre_property_value(double *value, double factor);

#ifdef __cplusplus
}
#endif
