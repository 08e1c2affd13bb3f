/* The conversion itself: read the tyre property file into a zero-filled record, turn the record
 * into the 400 array values, write them as an array file. No tyre-data check and no side
 * correction: the array holds what the file gave plus the descriptors' defaults. */

#include "converter/tirparser_utils.h"

#include <string.h>
#include <sys/stat.h>

#include "converter/console_writer.h"
#include "generic/tnc_file.h"
#include "generic/tnc_log.h"
#include "generic/tnc_types.h"
#include "kernel/parser/tnc_parser_tir_reader.h"
#include "kernel/parser/tnc_parser_typarr.h"
#include "kernel/parser/tnc_tyre_properties.h"

static_assert(TNC_CONVERTER_TYPARR_SIZE == TNC_TYPARR_SIZE, "the array file holds one tyre property array");

/* input, output paths => 1 when they name one file */
int tirparser_same_file(const char *input, const char *output)
{
    if (input == NULL || output == NULL) {
        return 0;
    }
    if (strcmp(input, output) == 0) {
        return 1;
    }
#if defined(_WIN32)
    /* Windows reports no inode numbers through stat; only the names can be compared there. */
    return 0;
#else
    /* Different spellings ("./a.tir" and "a.tir"), symbolic and hard links all reach the same
     * inode; an output that does not exist yet cannot be the input. */
    struct stat in_stat;
    struct stat out_stat;
    if (stat(input, &in_stat) != 0 || stat(output, &out_stat) != 0) {
        return 0;
    }
    return in_stat.st_dev == out_stat.st_dev && in_stat.st_ino == out_stat.st_ino ? 1 : 0;
#endif
}

/* input, output paths => the array file written; 0 or -1. Every message of the conversion is
 * reported from here, so that the console shows this function's name with it. */
int parseTirFile(const char *input, const char *output)
{
    tnc_tyre_properties tyre_properties;
    double typarr[TNC_TYPARR_SIZE];
    memset(&tyre_properties, 0, sizeof(tyre_properties));
    memset(typarr, 0, sizeof(typarr));
    tnc_log_init(1);
    tnc_add_writer(&console_writer);

    const char *const in = input != NULL ? input : "";
    const char *const out = output != NULL ? output : "";
    TNC_LOGF(TNC_LOG_LEVEL_INFO, "Parsing file '%s'.", in);
    int result = -1;
    if (tirparser_same_file(in, out)) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR,
                "Input-file and output-file point to the same file. These arguments should be different.");
    } else if (tnc_parser_read_from_tir_file(in, &tyre_properties) != TNC_SUCCESS) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Error occured during file parsing.\n");
    } else if (tnc_parser_write_to_typarr(&tyre_properties, typarr) != TNC_SUCCESS) {
        TNC_LOG(TNC_LOG_LEVEL_ERROR, "Unable to write tyre data to typarr.\n");
    } else {
        /* Fails, with its own ERROR, when the file cannot be opened, written or closed. */
        result = tnc_write_double_array_to_file(out, typarr, TNC_TYPARR_SIZE);
    }
    tnc_log_uninit();
    return result;
}
