#include "platform/WriteJournal.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>

namespace {
// Indexed by the number of a Kind, so the order must follow the enum. The words are part of the
// file format: read() skips a line whose kind is not among them.
constexpr const char* kKindNames[] = {"int", "float", "string", "delete", "deleteAll"};

bool endsInsideALine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    return in.get() != '\n';
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Keeps empty parts, so n tabs give n + 1 parts: "coins<tab>int<tab>12<tab>" gives four, the last
// one empty. The parts are views into the line and live no longer than it does.
std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    size_t start = 0;
    for (size_t tab; (tab = line.find('\t', start)) != std::string_view::npos; start = tab + 1)
        out.push_back(line.substr(start, tab - start));
    out.push_back(line.substr(start));
    return out;
}
}  // namespace

WriteJournal::WriteJournal(std::filesystem::path file) : file_(std::move(file)) {
    const bool partialLastLine = endsInsideALine(file_);
    fd_ = FileDescriptor(::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600));
    if (!fd_.isOpen()) {
        std::cerr << "ferrowin: cannot open the write journal \"" << file_.string()
                  << "\": " << std::strerror(errno) << "\n";
        reported_ = true;
        return;
    }
    if (partialLastLine) append("\n", false);
}

WriteJournal::~WriteJournal() = default;

void WriteJournal::begin(const Record& record) {
    // The closing tab proves the value whole: without it, 123 cut short to 12 would read as a
    // complete 12.
    append(escape(record.key) + "\t" + kindName(record.kind) + "\t" + escape(record.value) + "\t", false);
}

void WriteJournal::end(bool committed) {
    // Synced before the store's write returns: a line ending in "ok" was committed before it.
    append(committed ? "ok\n" : "failed\n", committed);
}

void WriteJournal::append(std::string_view text, bool sync) {
    if (!fd_.isOpen()) return;
    while (!text.empty()) {
        const ssize_t n = ::write(fd_.get(), text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.remove_prefix(static_cast<size_t>(n));
    }
    if ((!text.empty() || (sync && ::fdatasync(fd_.get()) != 0)) && !reported_) {
        std::cerr << "ferrowin: cannot write to the write journal \"" << file_.string()
                  << "\": " << std::strerror(errno) << "\n";
        reported_ = true;
    }
}

std::string WriteJournal::intText(int value) {
    return std::to_string(value);
}

std::string WriteJournal::floatText(float value) {
    if (std::isnan(value)) return "nan";
    char text[32];
    // Nine significant digits give every float back exactly.
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

const char* WriteJournal::kindName(Kind kind) {
    return kKindNames[static_cast<int>(kind)];
}

std::string WriteJournal::escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Unsigned, so that bytes from 0x80 up, as in UTF-8 text, are not negative and taken for
        // control bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (byte < 0x20 || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

std::string WriteJournal::unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash with nothing after it is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char next = text[++i];
        if (next == 't') {
            out += '\t';
        } else if (next == 'n') {
            out += '\n';
        } else if (next == 'r') {
            out += '\r';
        } else if (next == 'x' && i + 2 < text.size() && hexDigit(text[i + 1]) >= 0 &&
                   hexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(text[i + 1]) * 16 + hexDigit(text[i + 2]));
            i += 2;
        } else {
            // Covers the doubled backslash, and drops the backslash of an escape it does not know.
            out += next;
        }
    }
    return out;
}

std::vector<WriteJournal::Line> WriteJournal::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<Line> lines;
    std::string text;
    while (std::getline(in, text)) {
        const std::vector<std::string_view> parts = fields(text);
        // The first part of a line is written in one piece before the commit begins: a line that
        // does not hold it whole stopped before the store was touched.
        if (parts.size() < 4) continue;
        Line line;
        bool known = false;
        for (int k = 0; k <= static_cast<int>(Kind::DeleteAll); ++k)
            if (parts[1] == kKindNames[k]) {
                line.record.kind = static_cast<Kind>(k);
                known = true;
            }
        if (!known) continue;
        line.record.key = unescape(parts[0]);
        line.record.value = unescape(parts[2]);
        // Only exactly four parts with a whole status word count as finished: "o", cut from "ok",
        // is Unfinished.
        line.status = parts.size() == 4 && parts[3] == "ok"       ? Status::Committed
                      : parts.size() == 4 && parts[3] == "failed" ? Status::Failed
                                                                  : Status::Unfinished;
        lines.push_back(std::move(line));
    }
    return lines;
}
