// Fuzz target: arbitrary bytes as the 400-value tyre property array. The first byte picks the
// model version so that most runs get past the version check into the per-property checks;
// the rest fills the slots as raw doubles (NaN, infinities and denormals included).
#include <cstdint>
#include <cstring>

#include "kernel/parser/tnc_parser_typarr.h"
#include "kernel/parser/tnc_tyre_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const double versions[] = {6.0, 60.0, 61.0, 62.0, 70.0, 5.0, -1.0, 1e300};
    double typarr[TNC_TYPARR_SIZE] = {};
    if (size > 0) {
        typarr[1] = versions[data[0] % (sizeof versions / sizeof versions[0])];
        size_t n = size - 1 < sizeof typarr ? size - 1 : sizeof typarr;
        std::memcpy(typarr, data + 1, n);
        if ((data[0] & 0x80) == 0) {
            typarr[1] = versions[data[0] % (sizeof versions / sizeof versions[0])];
        }
    }
    static tnc_tyre_properties properties;
    std::memset(&properties, 0, sizeof properties);
    if (tnc_parser_read_from_typarr(typarr, &properties) == 0) {
        double back[TNC_TYPARR_SIZE];
        (void)tnc_parser_write_to_typarr(&properties, back);
    }
    return 0;
}
