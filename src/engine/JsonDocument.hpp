#pragma once

#include <cstddef>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/JsonCursor.hpp"

// One JSON file, read and parsed under checks that nlohmann's own parser does not make: a key
// given twice in one object is an error (the library would keep the last one silently), so is a
// number past the range of a double (1e309) and nesting deeper than kMaxDepth. Syntax errors
// name the line and the column; nothing of the file's text is quoted in them. Reading goes
// through FileText (regular files only, up to a size limit). Every failure is a JsonError
// naming the file; cursor() reads the checked document field by field.
class JsonDocument {
  public:
    static constexpr size_t kMaxDepth = 64;

    // Throws JsonError.
    static JsonDocument load(const std::filesystem::path& file, size_t maxBytes);
    // `origin` names the text in messages (the file's path).
    static JsonDocument parse(std::string_view text, std::string origin);

    const nlohmann::json& root() const { return root_; }
    const std::string& origin() const { return origin_; }
    // The whole document; it must outlive the cursors read from it.
    JsonCursor cursor() const { return JsonCursor(root_, origin_); }

  private:
    JsonDocument(nlohmann::json root, std::string origin)
        : root_(std::move(root)), origin_(std::move(origin)) {}

    nlohmann::json root_;
    std::string origin_;
};
