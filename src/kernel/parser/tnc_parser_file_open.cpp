#include "kernel/parser/tnc_parser_file_open.h"

#include <cstring>

#include "generic/tnc_string_utils.h"

// file name, buffer, size => the open-failure text with the name cut to fit
void tnc_parser_compose_open_message(const char *file_name, char *message, size_t size)
{
    static const char prefix[] = "Parser: The file ";
    static const char suffix[] = " can not be opened";
    if (message == nullptr || size == 0) {
        return;
    }
    const size_t fixed = (sizeof prefix - 1) + (sizeof suffix - 1);
    const size_t room = (size - 1 > fixed) ? size - 1 - fixed : 0;
    const char *name = (file_name != nullptr) ? file_name : "";
    const size_t name_length = std::strlen(name);
    const int shown = static_cast<int>(name_length < room ? name_length : room);
    (void)tnc_sprintf(message, size, "%s%.*s%s", prefix, shown, name, suffix);
}
