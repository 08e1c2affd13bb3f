#pragma once
/* The process-wide platform adapter kind. It decides what an external road digit of the use
 * mode means: the library always selects the SDK adapter, for which it is the host road callback. */

#ifdef __cplusplus
extern "C" {
#endif

typedef enum tnc_platform_adapter_type {
    TNC_PLATFORM_ADAPTER_NONE = 0,
    TNC_PLATFORM_ADAPTER_SIMULINK = 1,
    TNC_PLATFORM_ADAPTER_GENERIC = 2,
    TNC_PLATFORM_ADAPTER_SDK = 3,
    TNC_PLATFORM_ADAPTER_FMI = 4
} tnc_platform_adapter_type;

/* Status of the typed selectors when another adapter is already selected. */
#define TNC_PLATFORM_ADAPTER_CONFLICT 2

/* The selected adapter kind (tnc_platform_adapter_type), 0 at load. */
extern int g_tnc_platform_adapter_type;

/* kind => selected; 0, or -1 when another kind is selected already or the kind is unknown */
int tnc_platform_select_adapter(int kind);
/* status => that kind selected and *status 0, or *status 2 when another kind is selected */
void tnc_platform_select_adapter_simulink(int *status);
void tnc_platform_select_adapter_generic(int *status);
void tnc_platform_select_adapter_sdk(int *status);
void tnc_platform_select_adapter_fmi(int *status);
/* => no adapter selected */
void tnc_platform_select_reset(void);

/* => 1 when that kind is selected, else 0 */
int tnc_platform_adapter_is_simulink(void);
int tnc_platform_adapter_is_generic(void);
int tnc_platform_adapter_is_sdk(void);
int tnc_platform_adapter_is_fmi(void);

#ifdef __cplusplus
}
#endif
