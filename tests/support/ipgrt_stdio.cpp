// Test harness support: a real-time service table backed by the C library, attached before the
// tests of the builds that route file and memory services through the real-time layer.
#if defined(TNC_USE_IPGRT)

#include <stdio.h>
#include <stdlib.h>

#include "generic/tnc_ipgrt.h"

namespace {

// Plain C-library services; stdio's own functions match the table's signatures.
const ipgrt_services k_stdio_services = {
    malloc, calloc, realloc, free, fopen, fclose, fgetc, fputs, vfprintf, fread, fwrite, fflush, ferror, rename, remove,
};

} // namespace

// => the C-library table attached; 0
extern "C" int tnc_test_attach_ipgrt(void)
{
    return IPGRT_Attach(&k_stdio_services);
}

#endif
