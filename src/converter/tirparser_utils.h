#pragma once
/* The conversion of one tyre property file into a tyre property array file. */

#ifdef __cplusplus
extern "C" {
#endif

/* Number of values in a tyre property array file. */
#define TNC_CONVERTER_TYPARR_SIZE 400

/* input .tir path, output path => the file read and its 400 array values written, messages
 * printed by the console writer; 0, or -1 (nothing written when the two paths name one file) */
int parseTirFile(const char *input, const char *output);

/* input path, output path => 1 when both name the same file (same text, or the same device and
 * inode, also through symbolic or hard links), else 0 */
int tirparser_same_file(const char *input, const char *output);

#ifdef __cplusplus
}
#endif
