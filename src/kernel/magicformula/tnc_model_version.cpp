// Model versions: conversion of FITTYP and the version tests that select formula variants.
#include "kernel/magicformula/tnc_model_version.h"

#include <cmath>

#include "generic/tnc_checks.h"
#include "generic/tnc_log.h"
#include "generic/tnc_types.h"
#include "kernel/parser/tnc_tyre_properties.h"

namespace {
constexpr int kFallbackVersion = 5;

bool is_known_version(double v)
{
    return v == 5.0 || v == 6.0 || v == 21.0 || v == 50.0 || v == 52.0 || v == 60.0 || v == 61.0 || v == 62.0 ||
           v == 70.0;
}

int as_flag(bool b)
{
    return b ? TNC_TRUE : TNC_FALSE;
}
} // namespace

extern "C" {

int tnc_convert_fittyp(const double *fittyp, int *status)
{
    TNC_REQUIRE(fittyp != NULL);
    TNC_REQUIRE(status != NULL);
    const double rounded = std::floor(*fittyp + 0.5);
    // The comparison against the known list also keeps NaN and huge values away from the int cast.
    if (is_known_version(rounded)) {
        return static_cast<int>(rounded);
    }
    *status = -1;
#if defined(TNC_EXTRA_CHECKS)
    TNC_LOG(TNC_LOG_LEVEL_DEBUG, "Program error: Unknown fittype");
#endif
    return kFallbackVersion;
}

int tnc_get_model_version(const struct tnc_fittype_enum *p_fittype_enum)
{
    // The condition text is what the checks build reports; keep the parameter name with it.
    TNC_REQUIRE(p_fittype_enum != NULL);
    TNC_REQUIRE(p_fittype_enum->isSet == TNC_TRUE);
    return p_fittype_enum->value;
}

int tnc_check_pelmar_version_le_6(int version)
{
    return as_flag(version == 6 || version == 21 || version == 52);
}

int tnc_check_pelmar_version_ge_60(int version)
{
    return as_flag(version == 60 || version == 61 || version == 62 || version == 70);
}

int tnc_check_pelmar_version_ge_61(int version)
{
    return as_flag(version == 61 || version == 62 || version == 70);
}

int tnc_check_pelmar_version_ge_62(int version)
{
    return as_flag(version == 62 || version == 70);
}

int tnc_check_pelmar_version_ge_70(int version)
{
    return as_flag(version == 70);
}

int tnc_check_pelmar_version_60(int version)
{
    return as_flag(version == 60);
}

int tnc_check_pelmar_version_06(int version)
{
    return as_flag(version == 6);
}

} // extern "C"
