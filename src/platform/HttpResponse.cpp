/*
 * Gathers header lines one at a time and answers lookups on them. addHeaderLine keeps only the
 * block after the latest status line and joins folded lines to the header before them. mediaType
 * builds on header, so it sees the first Content-Type.
 */
#include "platform/HttpResponse.hpp"

#include <algorithm>
#include <cctype>

namespace {
char lower(char c) {
    // The cast matters: std::tolower is undefined for negative values, which a plain char above
    // 127 can be.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::string_view trimmed(std::string_view text) {
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}
}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (sameIgnoringCase(key, name)) return value;
    return std::nullopt;
}

std::string HttpResponse::mediaType() const {
    std::string type = header("Content-Type").value_or("");
    // Without a ';' find returns npos and substr keeps everything; "Text/HTML ; charset=utf-8"
    // ends as "text/html".
    type = type.substr(0, type.find(';'));
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back()))) type.pop_back();
    std::transform(type.begin(), type.end(), type.begin(), lower);
    return type;
}

void HttpResponse::addHeaderLine(std::string_view line) {
    if (line.starts_with("HTTP/")) {
        headers.clear();
        return;
    }
    // Also guards line.front() below, which is undefined on an empty line.
    if (trimmed(line).empty()) return;
    if ((line.front() == ' ' || line.front() == '\t') && !headers.empty()) {
        headers.back().second += " ";
        headers.back().second += trimmed(line);
        return;
    }
    size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    headers.emplace_back(std::string(trimmed(line.substr(0, colon))),
                         std::string(trimmed(line.substr(colon + 1))));
}
