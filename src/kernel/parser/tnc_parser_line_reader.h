#pragma once

/* The line reader of the property-file readers: the file is read in blocks and split into lines
 * of at most TNC_PARSER_LINE_SIZE - 1 characters (carriage returns dropped, the newline consumed).
 * A line too long for the line buffer is taken whole: its beginning is kept and the rest is
 * consumed, so its tail never turns into a line of its own. The reader reads ahead, so it must be
 * the only reader of its file until that file is closed. */

#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Line buffer of the readers: a line holds at most 255 characters. */
#define TNC_PARSER_LINE_SIZE 256

/* Bytes read from the file at a time. */
#define TNC_PARSER_READ_BLOCK_SIZE 4096

/* One line of the file as the readers see it. */
typedef struct tnc_parser_line {
    char text[TNC_PARSER_LINE_SIZE]; /* the line, terminated (an embedded zero byte ends it early) */
    int too_long; /* 1 when characters other than carriage returns were cut off: text is only the beginning */
} tnc_parser_line;

/* A file being split into lines: the bytes read from it and not yet handed out. */
typedef struct tnc_parser_line_reader {
    FILE *file;
    char block[TNC_PARSER_READ_BLOCK_SIZE];
    size_t next;   /* first byte of block not yet handed out */
    size_t end;    /* one past the last byte read into block */
    int at_end;    /* 1 once the file gave no more bytes */
} tnc_parser_line_reader;

/* reader, open file => the reader set to split the file from its current position */
void tnc_parser_line_reader_start(tnc_parser_line_reader *reader, FILE *file);

/* reader => 1 with the next line in *line, 0 at the end of the file. Empty lines are lines like
 * any other: they do not end the file. A last line without newline is a line; one that holds
 * nothing but carriage returns (or starts with a zero byte) is taken for the end of the file. */
int tnc_parser_next_line(tnc_parser_line_reader *reader, tnc_parser_line *line);

#ifdef __cplusplus
}
#endif
