// The process-wide platform adapter kind.
#include "platform/generic/tnc_platform_adapter.h"

#include "generic/tnc_log.h"
#include "generic/tnc_types.h"

int g_tnc_platform_adapter_type = TNC_PLATFORM_ADAPTER_NONE;

namespace {

// kind, status => kind selected unless another one is; status 0 or 2
void select_typed(int kind, int *status)
{
    int result = TNC_SUCCESS;
    if (g_tnc_platform_adapter_type != TNC_PLATFORM_ADAPTER_NONE && g_tnc_platform_adapter_type != kind) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Requested adapter differs from the one already selected");
        result = TNC_PLATFORM_ADAPTER_CONFLICT;
    } else {
        g_tnc_platform_adapter_type = kind;
    }
    if (status != NULL) {
        *status = result;
    }
}

} // namespace

// kind => selected; 0 or -1
int tnc_platform_select_adapter(int kind)
{
    if (g_tnc_platform_adapter_type != TNC_PLATFORM_ADAPTER_NONE && g_tnc_platform_adapter_type != kind) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Requested adapter differs from the one already selected");
        return -1;
    }
    if (kind < TNC_PLATFORM_ADAPTER_SIMULINK || kind > TNC_PLATFORM_ADAPTER_FMI) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Unknown adapter selected.");
        g_tnc_platform_adapter_type = TNC_PLATFORM_ADAPTER_NONE;
        return -1;
    }
    g_tnc_platform_adapter_type = kind;
    return TNC_SUCCESS;
}

// status => Simulink adapter selected; status 0 or 2
void tnc_platform_select_adapter_simulink(int *status)
{
    select_typed(TNC_PLATFORM_ADAPTER_SIMULINK, status);
}

// status => generic adapter selected; status 0 or 2
void tnc_platform_select_adapter_generic(int *status)
{
    select_typed(TNC_PLATFORM_ADAPTER_GENERIC, status);
}

// status => SDK adapter selected; status 0 or 2
void tnc_platform_select_adapter_sdk(int *status)
{
    select_typed(TNC_PLATFORM_ADAPTER_SDK, status);
}

// status => FMI adapter selected; status 0 or 2
void tnc_platform_select_adapter_fmi(int *status)
{
    select_typed(TNC_PLATFORM_ADAPTER_FMI, status);
}

// => selection cleared
void tnc_platform_select_reset(void)
{
    g_tnc_platform_adapter_type = TNC_PLATFORM_ADAPTER_NONE;
}

// => 1 when the Simulink adapter is selected
int tnc_platform_adapter_is_simulink(void)
{
    return g_tnc_platform_adapter_type == TNC_PLATFORM_ADAPTER_SIMULINK ? TNC_TRUE : TNC_FALSE;
}

// => 1 when the generic adapter is selected
int tnc_platform_adapter_is_generic(void)
{
    return g_tnc_platform_adapter_type == TNC_PLATFORM_ADAPTER_GENERIC ? TNC_TRUE : TNC_FALSE;
}

// => 1 when the SDK adapter is selected
int tnc_platform_adapter_is_sdk(void)
{
    return g_tnc_platform_adapter_type == TNC_PLATFORM_ADAPTER_SDK ? TNC_TRUE : TNC_FALSE;
}

// => 1 when the FMI adapter is selected
int tnc_platform_adapter_is_fmi(void)
{
    return g_tnc_platform_adapter_type == TNC_PLATFORM_ADAPTER_FMI ? TNC_TRUE : TNC_FALSE;
}
