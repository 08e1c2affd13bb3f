// Fuzz target: arbitrary bytes as a road data file.
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "kernel/parser/tnc_parser_rdf_reader.h"
#include "kernel/parser/tnc_rdf_properties.h"

// Parses the input through an in-memory stream, then deletes the columns whatever the parser
// returned.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // Stands in for empty input, since fmemopen may refuse size zero; the parser then reads one
    // NUL byte.
    char empty = 0;
    FILE *file = size > 0 ? fmemopen(const_cast<uint8_t *>(data), size, "r") : fmemopen(&empty, 1, "r");
    if (file == nullptr) {
        return 0;
    }
    tnc_rdf_properties properties;
    // Column deletion runs even after a failed parse, so the fields must not start indeterminate.
    std::memset(&properties, 0, sizeof properties);
    (void)tnc_parse_rdf_data(file, &properties);
    tnc_rdf_properties_delete_columns(&properties);
    std::fclose(file);
    return 0;
}
