// Fuzz target: arbitrary bytes as a tyre property file.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_tyre_properties.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // fmemopen refuses a zero-sized buffer; an empty file is still worth a run.
    char empty = 0;
    FILE *file = size > 0 ? fmemopen(const_cast<uint8_t *>(data), size, "r") : fmemopen(&empty, 1, "r");
    if (file == nullptr) {
        return 0;
    }
    static tnc_tyre_properties properties;
    std::memset(&properties, 0, sizeof properties);
    (void)tnc_parse_tyre_data(file, &properties);
    std::fclose(file);
    return 0;
}
