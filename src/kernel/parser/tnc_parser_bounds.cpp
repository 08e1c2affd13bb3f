/*
 * Tests a value against the limits its property descriptor carries and logs the first one broken,
 * under the caller's function and line. A limit the descriptor lacks is not tested, and the value
 * is not altered.
 */
#include "kernel/parser/tnc_parser_bounds.h"

#include "kernel/parser/tnc_parser_log.h"

// descriptor, value, level, reporter => 0 within the bounds, else -1 after one message
int tnc_parser_check_bounds(const tnc_parser_property *property, double value, int level, const char *function,
                            int line)
{
    const char *format = nullptr;
    double bound = 0.0;
    // Strict comparison admits the bound itself: with minimum 0, the value 0 passes and -0.1 is
    // refused.
    if (tnc_parser_property_has_minimum_value(property) && tnc_parser_property_get_minimum_value(property) > value) {
        format = "The property %s should have a minimum value of %f, but is %f";
        bound = tnc_parser_property_get_minimum_value(property);
    } else if (tnc_parser_property_has_maximum_value(property) &&
               tnc_parser_property_get_maximum_value(property) < value) {
        format = "The property %s should have a maximum value of %f, but is %f";
        bound = tnc_parser_property_get_maximum_value(property);
    } else {
        return 0;
    }
    char message[TNC_PARSER_MESSAGE_SIZE];
    (void)tnc_sprintf(message, sizeof message, format, tnc_parser_property_get_key_name(property), bound, value);
    // the reader that checks reports it
    tnc_log_msg_ex(level, message, function, line);
    return -1;
}
