// Accessors of the scalar and integer values.
#include "generic/tnc_types.h"

#include "generic/tnc_checks.h"

// value, target => stores the value; TNC_SUCCESS
int tnc_set_value(double value, TNC_VALUE *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    *p_data = value;
    return TNC_SUCCESS;
}

// value, target => stores the value; TNC_SUCCESS
int tnc_set_value_d(double value, TNC_VALUE *p_data)
{
    return tnc_set_value(value, p_data);
}

// value => its double
double tnc_get_value_d(const TNC_VALUE *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    return *p_data;
}

// value => its double
double tnc_value_get_as_double(const TNC_VALUE *p_data)
{
    return tnc_get_value_d(p_data);
}

// source, destination => copies the double; TNC_SUCCESS
int tnc_copy_value_with_checks(const TNC_VALUE *p_value_src, TNC_VALUE *p_value_dst)
{
    TNC_REQUIRE(p_value_src != NULL);
    TNC_REQUIRE(p_value_dst != NULL);
    *p_value_dst = *p_value_src;
    return TNC_SUCCESS;
}

// value, target => stores the int; TNC_SUCCESS
int tnc_set_value_int(int value, TNC_VALUE_INT *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    *p_data = value;
    return TNC_SUCCESS;
}

// value, target => stores the int; TNC_SUCCESS
int tnc_set_value_int_i(int value, TNC_VALUE_INT *p_data)
{
    return tnc_set_value_int(value, p_data);
}

// integer value => its int
int tnc_get_value_int_i(const TNC_VALUE_INT *p_data)
{
    TNC_REQUIRE(p_data != NULL);
    return *p_data;
}

// source, destination => copies the int; TNC_SUCCESS
int tnc_copy_value_int_with_checks(const TNC_VALUE_INT *p_value_src, TNC_VALUE_INT *p_value_dst)
{
    TNC_REQUIRE(p_value_src != NULL);
    TNC_REQUIRE(p_value_dst != NULL);
    *p_value_dst = *p_value_src;
    return TNC_SUCCESS;
}
