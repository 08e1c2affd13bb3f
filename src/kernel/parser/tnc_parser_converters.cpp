#include "kernel/parser/tnc_parser_converters.h"
#include "kernel/parser/tnc_parser_number.h"

#include <climits>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <system_error>

namespace {

struct unit_row {
    const char *name;
    double factor;
};

constexpr unit_row length_units[] = {
    {"m", 1.0},       {"mm", 0.001},   {"cm", 0.01},      {"km", 1000.0},      {"in", 0.0254},
    {"ft", 0.3048},   {"inch", 0.0254}, {"foot", 0.3048}, {"mile", 1609.344}, {"meter", 1.0},
};

constexpr unit_row force_units[] = {
    {"N", 1.0},
    {"kN", 1000.0},
    {"kgf", 9.80665},
    {"lbf", 4.4482216},
    {"daN", 10.0},
    {"dyne", 1e-5},
    {"newton", 1.0},
    {"knewton", 1000.0},
    {"kg_force", 9.80665},
    {"pound_force", 4.4482216},
    {"ounce_force", 0.27801385},
    {"kpound_force", 4448.2216},
};

constexpr double degree_factor = 0.0174532925199433;

constexpr unit_row angle_units[] = {
    {"deg", degree_factor},     {"rad", 1.0},    {"degree", degree_factor},
    {"radian", 1.0},            {"degrees", degree_factor}, {"radians", 1.0},
};

constexpr double pound_mass_factor = 0.45359237;

constexpr unit_row mass_units[] = {
    {"lb", pound_mass_factor},
    {"kg", 1.0},
    {"lbs", pound_mass_factor},
    {"slug", 14.593902},
    {"gram", 0.001},
    {"pound_mass", pound_mass_factor},
    {"ounce_mass", 0.028349523},
    {"kpound_mass", 1000.0 * pound_mass_factor},
};

constexpr unit_row time_units[] = {
    {"s", 1.0},       {"ms", 0.001},    {"sec", 1.0},     {"hour", 3600.0},        {"minute", 60.0},
    {"second", 1.0},  {"minutes", 60.0}, {"seconds", 1.0}, {"millisecond", 0.001},
};

// The blank set of the C library's number parsing in the "C" locale.
bool is_c_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// number text [first, last) that does not fit a double, hexadecimal or not => true when it is too
// small rather than too large: its leading digit lies below the units place by more than the
// exponent lifts it
bool is_underflow(const char *first, const char *last, bool hex)
{
    const auto is_digit = [hex](char c) {
        return (c >= '0' && c <= '9') || (hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')));
    };
    constexpr long long saturation = 1000000000LL;
    long long places = 0; // place of the leading non-zero digit: 0 the units, -1 the first after the point
    bool found = false;
    bool fraction = false;
    const char *p = first;
    for (; p < last && (is_digit(*p) || (*p == '.' && !fraction)); ++p) {
        if (*p == '.') {
            fraction = true;
        } else if (!found) {
            if (*p != '0') {
                found = true;
                places = fraction ? places - 1 : 0;
            } else if (fraction) {
                --places;
            }
        } else if (!fraction) {
            ++places;
        }
    }
    long long exponent = 0;
    if (p < last && (hex ? (*p == 'p' || *p == 'P') : (*p == 'e' || *p == 'E'))) {
        ++p;
        const bool negative = p < last && *p == '-';
        p += (p < last && (*p == '-' || *p == '+')) ? 1 : 0;
        for (; p < last && *p >= '0' && *p <= '9'; ++p) {
            exponent = exponent < saturation ? exponent * 10 + (*p - '0') : exponent;
        }
        exponent = negative ? -exponent : exponent;
    }
    return (hex ? 4 * places : places) + exponent < 0;
}

// character => its lower-case form for ASCII letters, else itself
char to_lower_ascii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// value text => the quoted text [begin, end) between the first single quote (or, when there is
// none, the first double quote) and the next quote of the same kind; 0, TNC_CONVERT_NO_QUOTE,
// or -1 when the closing quote is missing
int find_quoted_text(const char *text, const char **begin, const char **end)
{
    const char *open = std::strchr(text, '\'');
    if (open == nullptr) {
        open = std::strchr(text, '"');
    }
    if (open == nullptr) {
        return TNC_CONVERT_NO_QUOTE;
    }
    const char *close = std::strchr(open + 1, *open);
    if (close == nullptr) {
        return -1;
    }
    *begin = open + 1;
    *end = close;
    return 0;
}

// value text, three-letter words => 1 + the index of the first word that the quoted text begins
// with (case-insensitive); 0, or a converter failure status
template <std::size_t N>
int convert_quoted_word(const char *text, double *value, const char *const (&words)[N])
{
    if (text == nullptr) {
        return TNC_CONVERT_NULL_TEXT;
    }
    const char *begin = nullptr;
    const char *end = nullptr;
    const int status = find_quoted_text(text, &begin, &end);
    if (status != 0) {
        return status;
    }
    const std::ptrdiff_t length = end - begin;
    for (std::size_t w = 0; w < N; ++w) {
        const std::ptrdiff_t word_length = static_cast<std::ptrdiff_t>(std::strlen(words[w]));
        if (length < word_length) {
            continue;
        }
        bool same = true;
        for (std::ptrdiff_t k = 0; k < word_length; ++k) {
            if (to_lower_ascii(begin[k]) != words[w][k]) {
                same = false;
                break;
            }
        }
        if (same) {
            *value = static_cast<double>(w + 1);
            return 0;
        }
    }
    return -1;
}

constexpr const char *side_words[] = {"lef", "rig", "sym"};
constexpr const char *road_type_words[] = {"pla", "pol"};

// value text, unit table => the factor of the first row whose name begins with the (non-empty)
// quoted text; 0, or a converter failure status
template <std::size_t N>
int convert_unit(const char *text, double *value, const unit_row (&units)[N])
{
    if (text == nullptr) {
        return TNC_CONVERT_NULL_TEXT;
    }
    const char *begin = nullptr;
    const char *end = nullptr;
    const int status = find_quoted_text(text, &begin, &end);
    if (status != 0) {
        return status;
    }
    const std::size_t length = static_cast<std::size_t>(end - begin);
    // An empty quoted text is the beginning of every name: it names no unit.
    if (length == 0) {
        return -1;
    }
    for (const unit_row &row : units) {
        if (std::strlen(row.name) >= length && std::strncmp(row.name, begin, length) == 0) {
            *value = row.factor;
            return 0;
        }
    }
    return -1;
}

} // namespace

// number text => its value: leading blanks skipped, trailing text ignored, 0 when there is no
// number; the process locale plays no part. A number that is not finite or too large for a double
// is refused; one too small for a double reads as 0.
int tnc_convert_atof(const char *value_text, double *value)
{
    if (value_text == nullptr) {
        return TNC_CONVERT_NULL_TEXT;
    }
    double parsed = 0.0;
    const int status = tnc_parser_parse_number(value_text, &parsed, nullptr);
    if (status == TNC_PARSE_NUMBER_NOT_FINITE) {
        return TNC_CONVERT_NOT_FINITE;
    }
    *value = (status == TNC_PARSE_NUMBER_OK) ? parsed : 0.0;
    return 0;
}

// text => the number at its start, read as the C library reads it in the "C" locale
int tnc_parser_parse_number(const char *text, double *value, const char **end)
{
    if (text == nullptr) {
        return TNC_PARSE_NUMBER_NONE;
    }
    const char *p = text;
    while (is_c_space(*p)) {
        ++p;
    }
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        ++p;
    }
    const char *const last = p + std::strlen(p);
    double parsed = 0.0;
    std::from_chars_result result{p, std::errc::invalid_argument};
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) {
        const char *digits = p + 2;
        if (*digits != '-' && *digits != '+') {
            result = std::from_chars(digits, last, parsed, std::chars_format::hex);
        }
        if (result.ec == std::errc::invalid_argument) {
            // "0x" without hexadecimal digits: the number is the leading 0
            parsed = 0.0;
            result.ptr = p + 1;
            result.ec = std::errc();
        }
    } else if (*p != '-' && *p != '+') {
        // from_chars takes a sign of its own: "+-1" must stay no number
        result = std::from_chars(p, last, parsed, std::chars_format::general);
    }
    if (result.ec == std::errc::result_out_of_range) {
        const bool hex = p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
        if (!is_underflow(hex ? p + 2 : p, result.ptr, hex)) {
            return TNC_PARSE_NUMBER_NOT_FINITE;
        }
        // too small for a double: it reads as zero, as the C library reads it
        parsed = 0.0;
        result.ec = std::errc();
    }
    if (result.ec != std::errc()) {
        return TNC_PARSE_NUMBER_NONE;
    }
    if (!std::isfinite(parsed)) {
        return TNC_PARSE_NUMBER_NOT_FINITE;
    }
    *value = negative ? -parsed : parsed;
    if (end != nullptr) {
        *end = result.ptr;
    }
    return TNC_PARSE_NUMBER_OK;
}

// value => truncated towards zero when it is a number within the range of int
int tnc_parser_truncate_to_int(double value, int *result)
{
    // the bounds are exact doubles; truncation maps (INT_MIN - 1, INT_MAX + 1) into int
    constexpr double lower = static_cast<double>(INT_MIN) - 1.0;
    constexpr double upper = static_cast<double>(INT_MAX) + 1.0;
    if (!(value > lower && value < upper)) {
        return -1;
    }
    *result = static_cast<int>(value);
    return 0;
}

// quoted 'lef...'/'rig...'/'sym...' => 1, 2, 3
int tnc_convert_tireside(const char *value_text, double *value)
{
    return convert_quoted_word(value_text, value, side_words);
}

// quoted 'pla...'/'pol...' => 1 (plank), 2 (polyline)
int tnc_convert_rdf_road_type(const char *value_text, double *value)
{
    return convert_quoted_word(value_text, value, road_type_words);
}

// quoted length unit => factor to metres
int tnc_convert_unit_length(const char *value_text, double *value)
{
    return convert_unit(value_text, value, length_units);
}

// quoted force unit => factor to newtons
int tnc_convert_unit_force(const char *value_text, double *value)
{
    return convert_unit(value_text, value, force_units);
}

// quoted angle unit => factor to radians
int tnc_convert_unit_angle(const char *value_text, double *value)
{
    return convert_unit(value_text, value, angle_units);
}

// quoted mass unit => factor to kilograms
int tnc_convert_unit_mass(const char *value_text, double *value)
{
    return convert_unit(value_text, value, mass_units);
}

// quoted time unit => factor to seconds
int tnc_convert_unit_time(const char *value_text, double *value)
{
    return convert_unit(value_text, value, time_units);
}

// exactly 'kelvin' or 'K' in single or double quotes => 1 (only kelvin is accepted)
int tnc_convert_unit_temperature(const char *value_text, double *value)
{
    if (value_text == nullptr) {
        return TNC_CONVERT_NULL_TEXT;
    }
    *value = 1.0;
    static const char *const accepted[] = {"'kelvin'", "'K'", "\"kelvin\"", "\"K\""};
    for (const char *text : accepted) {
        if (std::strcmp(value_text, text) == 0) {
            return 0;
        }
    }
    return -1;
}
