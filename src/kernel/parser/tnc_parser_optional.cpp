#include "kernel/parser/tnc_parser_optional.h"

#include "generic/tnc_checks.h"

// none => an unset optional
tnc_parser_optional tnc_parser_optional_create_unset(void)
{
    tnc_parser_optional optional = {0, 0.0};
    return optional;
}

// value => an optional holding it
tnc_parser_optional tnc_parser_optional_create_set(double value)
{
    tnc_parser_optional optional = {1, value};
    return optional;
}

// optional, value => optional holds value
void tnc_parser_optional_set(tnc_parser_optional *optional, double value)
{
    TNC_REQUIRE(optional != nullptr);
    optional->has_value = 1;
    optional->value = value;
}

// optional => 1 when set, else 0
int tnc_parser_optional_has_value(const tnc_parser_optional *optional)
{
    TNC_REQUIRE(optional != nullptr);
    return optional->has_value;
}

// optional => its value
double tnc_parser_optional_get_value(const tnc_parser_optional *optional)
{
    TNC_REQUIRE(optional != nullptr);
    return optional->value;
}
