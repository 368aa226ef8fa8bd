#include "text/CNumber.h"

#include <charconv>

std::string CNumber(double value, char conversion, int precision)
{
    // Large enough for any double in fixed notation with the precisions the programs use.
    char text[400];
    const std::chars_format format = conversion == 'f' ? std::chars_format::fixed : std::chars_format::general;
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, format, precision);
    return error == std::errc() ? std::string(text, end) : std::string();
}
