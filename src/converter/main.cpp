/* tarnic_tir_to_typarr: converts one tyre property file (.tir) into a tyre property array file.
 * Everything goes to standard output; the exit status is 0 on success and -1 (255) on failure. */

#include <stdio.h>
#include <string.h>

#include "converter/tirparser_utils.h"
#include "generic/tnc_string_utils.h"
#include "generic/tnc_version.h"

#if defined(TNC_USE_IPGRT)
#include <stdlib.h>

#include "generic/tnc_ipgrt.h"
#endif

namespace {

constexpr size_t k_name_size = 2048;

constexpr const char *k_usage =
    "Utility program to convert tire property file (.tir) to tire property array.\n"
    "Usage: \n"
    "\texecutable -input inputfile.tir -output outputfile.out\n"
    "\texecutable -version\n"
    "\texecutable -help\n"
    "\n"
    "Options:\n"
    "\t-input <file> tir file to convert, required\n"
    "\t-output <file> output file with tire property array, required\n"
    "\t-version display version number\n"
    "\t-help display this message";

/* => the usage text and a newline on standard output */
void print_usage() { printf("%s\n", k_usage); }

#if defined(TNC_USE_IPGRT)
/* In builds that route file and memory services through the real-time layer, the program is its
 * own host and attaches the C library's services. */
const ipgrt_services k_stdio_services = {
    malloc, calloc, realloc, free, fopen, fclose, fgetc, fputs, vfprintf, fread, fwrite, fflush, ferror, rename, remove,
};
#endif

/* command line => exit status of the program */
int run(int argc, char **argv)
{
    char input[k_name_size];
    char output[k_name_size];
    memset(input, 0, sizeof(input));
    memset(output, 0, sizeof(output));
    char version[TNC_VERSION_TEXT_SIZE];
    const int version_status = tnc_get_kernel_version_number(version, sizeof(version));

    if (argc <= 1) {
        print_usage();
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "-version") == 0) {
            printf("version: %s\n", version);
            return version_status;
        }
        if (strcmp(argv[i], "-help") == 0) {
            print_usage();
            return 0;
        }
        if (strcmp(argv[i], "-input") == 0) {
            if (i + 1 >= argc) {
                print_usage();
                return -1;
            }
            tnc_c_string_copy_safe(input, sizeof(input), argv[i + 1]);
            ++i; /* the value is still tested as "-output" below */
        }
        if (strcmp(argv[i], "-output") == 0) {
            if (i + 1 >= argc) {
                print_usage();
                return -1;
            }
            tnc_c_string_copy_safe(output, sizeof(output), argv[i + 1]);
            ++i;
        }
    }
    if (input[0] == '\0' || output[0] == '\0') {
        printf("Error: input or output file missing.\n");
        print_usage();
        return -1;
    }
    if (input[0] == '-' || output[0] == '-') {
        printf("Error: provide correct input and output file names.\n");
        print_usage();
        return -1;
    }
    return parseTirFile(input, output);
}

}  // namespace

int main(int argc, char **argv)
{
#if defined(TNC_USE_IPGRT)
    IPGRT_Attach(&k_stdio_services);
#endif
    const int status = run(argc, argv);
    /* Output that cannot be delivered is a failure too. */
    if (fflush(stdout) != 0 && status == 0) {
        return -1;
    }
    return status;
}
