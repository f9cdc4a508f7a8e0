#include "record_text.h"

#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace qxgen {

std::string recordNumber(double exact) {
    const float stored = static_cast<float>(exact);
    if (stored == 0.0f) return "0";  // never "-0"
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, stored, std::chars_format::fixed);
    if (res.ec != std::errc()) throw std::runtime_error("cannot format a number");
    std::string text(buf, res.ptr);
    // The record files write no zero before the point: ".5", "-.25".
    if (text.starts_with("0.")) text.erase(0, 1);
    else if (text.starts_with("-0.")) text.erase(1, 1);
    // The program reads a double first and rounds it to 32 bits afterwards;
    // make sure that path lands on the same value as a direct float read.
    if (static_cast<float>(std::strtod(text.c_str(), nullptr)) != stored)
        throw std::runtime_error("number text does not read back: " + text);
    return text;
}

std::string recordNumber(int value) { return std::to_string(value); }

std::string recordString(std::string_view text) {
    if (text.find('"') != std::string_view::npos)
        throw std::runtime_error("a record string cannot hold a double quote");
    return "\"" + std::string(text) + "\"";
}

std::string recordLine(const std::vector<std::string>& items) {
    std::string line;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i) line += ',';
        line += items[i];
    }
    return line + "\r\n";
}

std::string recordLine(std::initializer_list<std::string> items) {
    return recordLine(std::vector<std::string>(items));
}

}  // namespace qxgen
