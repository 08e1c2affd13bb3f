#include "kernel/parser/tnc_parser_line_reader.h"

#include <cstring>

#include "generic/tnc_file.h"

namespace {

// Chunk in which the tail of a long line is consumed.
constexpr int tail_chunk_size = 64;

// reader => bytes not yet handed out moved to the front of the block and the rest of the block
// filled from the file; at_end set when the file gave nothing
void refill(tnc_parser_line_reader *reader)
{
    const size_t kept = reader->end - reader->next;
    if (reader->next > 0) {
        std::memmove(reader->block, reader->block + reader->next, kept);
    }
    reader->next = 0;
    reader->end = kept;
    const size_t read = tnc_read_block(reader->file, reader->block + kept, sizeof reader->block - kept);
    if (read == 0) {
        reader->at_end = 1;
    }
    reader->end += read;
}

// reader => the next byte as an unsigned char value, EOF at the end of the file
int next_character(tnc_parser_line_reader *reader)
{
    if (reader->next == reader->end) {
        if (reader->at_end) {
            return EOF;
        }
        refill(reader);
        if (reader->next == reader->end) {
            return EOF;
        }
    }
    return static_cast<unsigned char>(reader->block[reader->next++]);
}

// reader, size, buffer => one line read character by character exactly as tnc_read_line reads
// it from a file; the last character value obtained (newline, EOF, or the one that did not fit)
int read_line_by_characters(tnc_parser_line_reader *reader, int size, char *buffer)
{
    int stored = 0;
    int character = next_character(reader);
    while (character != '\n' && character != EOF && stored < size - 1) {
        if (character != '\r') {
            buffer[stored] = static_cast<char>(character);
            ++stored;
        }
        character = next_character(reader);
    }
    buffer[stored] = '\0';
    return character;
}

// reader, line => the next line read character by character, for lines that may not fit the line
// buffer or the block; 0 at the end of the file
int next_long_line(tnc_parser_line_reader *reader, tnc_parser_line *line)
{
    const int last = read_line_by_characters(reader, TNC_PARSER_LINE_SIZE, line->text);
    if (last == EOF && line->text[0] == '\0') {
        return 0;
    }
    line->too_long = 0;
    if (last == '\n' || last == EOF) {
        return 1;
    }
    // The buffer filled and the character 'last' was dropped. Carriage returns are not part of a
    // line, so a line that filled the buffer exactly and ends in CR LF has lost nothing.
    bool lost = (last != '\r');
    char tail[tail_chunk_size];
    for (;;) {
        const int tail_last = read_line_by_characters(reader, tail_chunk_size, tail);
        if (tail[0] != '\0') {
            lost = true;
        }
        if (tail_last == '\n' || tail_last == EOF) {
            break;
        }
        if (tail_last != '\r') {
            lost = true;
        }
    }
    line->too_long = lost ? 1 : 0;
    return 1;
}

// first, length, text => the bytes with carriage returns dropped, terminated (length below the
// size of text)
void copy_without_carriage_returns(const char *first, size_t length, char *text)
{
    if (std::memchr(first, '\r', length) == nullptr) {
        std::memcpy(text, first, length);
        text[length] = '\0';
        return;
    }
    size_t stored = 0;
    for (size_t i = 0; i < length; ++i) {
        if (first[i] != '\r') {
            text[stored] = first[i];
            ++stored;
        }
    }
    text[stored] = '\0';
}

} // namespace

// reader, open file => reader set to split the file from here
void tnc_parser_line_reader_start(tnc_parser_line_reader *reader, FILE *file)
{
    reader->file = file;
    reader->next = 0;
    reader->end = 0;
    reader->at_end = (file == nullptr) ? 1 : 0;
}

// reader => 1 and the next line, or 0 at the end of the file
int tnc_parser_next_line(tnc_parser_line_reader *reader, tnc_parser_line *line)
{
    // Find the end of the line among the bytes read, reading more while the block has room.
    size_t searched = reader->next;
    const char *newline = static_cast<const char *>(
        std::memchr(reader->block + searched, '\n', reader->end - searched));
    while (newline == nullptr && !reader->at_end && (reader->next > 0 || reader->end < sizeof reader->block)) {
        searched = reader->end - reader->next;
        refill(reader);
        newline = static_cast<const char *>(std::memchr(reader->block + searched, '\n', reader->end - searched));
    }
    const char *first = reader->block + reader->next;
    const size_t length = static_cast<size_t>((newline != nullptr ? newline : reader->block + reader->end) - first);
    // A line that may not fit the line buffer, or one that runs past the block, is read the slow
    // way: its tail has to be consumed and judged.
    if (length >= TNC_PARSER_LINE_SIZE || (newline == nullptr && !reader->at_end)) {
        return next_long_line(reader, line);
    }
    copy_without_carriage_returns(first, length, line->text);
    reader->next += length + (newline != nullptr ? 1 : 0);
    line->too_long = 0;
    // Without a newline the line ends at the end of the file, which an empty text cannot be told from.
    return (newline != nullptr || line->text[0] != '\0') ? 1 : 0;
}
