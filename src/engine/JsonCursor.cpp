/*
 * Reads typed values out of parsed JSON and refuses a wrong kind, size or range with an error that
 * names the file and the place. A cursor points at a value it does not own and carries the path
 * that led there; find() and item() return cursors one level deeper with the path extended. A
 * failed check throws JsonError, so the code after it can rely on what was checked. The parsed
 * document has to outlive its cursors.
 */
#include "engine/JsonCursor.hpp"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>

#include "engine/JsonError.hpp"

using nlohmann::json;

std::string JsonRange::show(double v) {
    char text[32];
    // Whole numbers of moderate size are printed in full: 10000000 stays "10000000", where %g
    // would give "1e+07".
    if (std::fabs(v) < 1e15 && v == std::floor(v))
        std::snprintf(text, sizeof text, "%.0f", v);
    else
        std::snprintf(text, sizeof text, "%g", v);
    return text;
}

std::string JsonRange::describe() const {
    return aboveLow ? "above " + show(low) + ", at most " + show(high)
                    : "from " + show(low) + " to " + show(high);
}

// Expects a value the range has already refused. An inclusive range names both ends; one with an
// exclusive low end names a single bound, so 0 in a range above 0 gives "must be above 0".
std::string JsonRange::problemWith(double v) const {
    if (!aboveLow) return "must be " + describe();
    return v <= low ? "must be above " + show(low) : "must be at most " + show(high);
}

JsonCursor::JsonCursor(const json& value, std::string file, std::string pointer)
    : value_(&value), file_(std::move(file)), pointer_(std::move(pointer)) {}

void JsonCursor::fail(const std::string& problem) const {
    throw JsonError(file_, pointer_, problem);
}

std::string JsonCursor::kindOf(const json& value) {
    // Whole numbers are tested first, because is_number() is true for them as well.
    if (value.is_number_integer() || value.is_number_unsigned()) return "a whole number";
    if (value.is_number()) return "a number";
    if (value.is_array()) return "a list";
    if (value.is_object()) return "an object";
    if (value.is_boolean()) return "a boolean";
    if (value.is_null()) return "null";
    return "a string";
}

const JsonCursor& JsonCursor::expectObject() const {
    if (!value_->is_object()) fail("must be an object, not " + kind());
    return *this;
}

// Answers false for a value that is not an object, where find() would fail.
bool JsonCursor::has(std::string_view key) const {
    return value_->is_object() && value_->contains(key);
}

std::optional<JsonCursor> JsonCursor::find(std::string_view key) const {
    expectObject();
    auto it = value_->find(key);
    if (it == value_->end()) return std::nullopt;
    // The new cursor refers to the value inside the document, so no JSON is copied.
    return JsonCursor(*it, file_, child(pointer_, key));
}

JsonCursor JsonCursor::member(std::string_view key) const {
    std::optional<JsonCursor> found = find(key);
    if (!found) fail("missing the field \"" + std::string(key) + "\"");
    return *found;
}

// nlohmann::json keeps object keys sorted, so this is not the order they have in the file.
std::vector<std::string> JsonCursor::keys() const {
    expectObject();
    std::vector<std::string> out;
    for (auto it = value_->begin(); it != value_->end(); ++it) out.push_back(it.key());
    return out;
}

void JsonCursor::allowOnly(const std::vector<std::string>& known, const std::string& owner) const {
    for (const std::string& key : keys()) {
        if (std::find(known.begin(), known.end(), key) != known.end()) continue;
        const std::string list = known.empty() ? " (it takes no fields)" : " (known: " + joined(known) + ")";
        // Thrown directly instead of through fail(), so that the error points at the unknown field
        // and not at the object around it.
        throw JsonError(file_, child(pointer_, key),
                        "unknown field" + (owner.empty() ? "" : " of " + owner) + list);
    }
}

size_t JsonCursor::expectList(size_t minItems, size_t maxItems) const {
    if (!value_->is_array()) fail("must be a list, not " + kind());
    const size_t n = value_->size();
    if (n < minItems)
        fail(minItems == 1 ? "must not be empty"
                           : "must have at least " + std::to_string(minItems) + " entries");
    if (n > maxItems)
        fail("must have at most " + std::to_string(maxItems) + " entries (it has " + std::to_string(n) + ")");
    return n;
}

JsonCursor JsonCursor::item(size_t index) const {
    // The bounds are checked here because operator[] on a const JSON array does not check them.
    if (!value_->is_array() || index >= value_->size()) fail("has no entry " + std::to_string(index));
    return JsonCursor((*value_)[index], file_, child(pointer_, index));
}

std::vector<JsonCursor> JsonCursor::items(size_t minItems, size_t maxItems) const {
    // Checking the length first means an overlong list is refused before a cursor is made for each
    // entry.
    const size_t n = expectList(minItems, maxItems);
    std::vector<JsonCursor> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.push_back(item(i));
    return out;
}

double JsonCursor::number(JsonRange range) const {
    if (!value_->is_number()) fail("must be a number, not " + kind());
    const double v = value_->get<double>();
    // The parser already refuses numbers past double range; this keeps the promise on its own.
    if (!std::isfinite(v)) fail("must be a finite number");
    if (!range.contains(v)) fail(range.problemWith(v));
    return v;
}

float JsonCursor::real(JsonRange range) const {
    // Only the kind and finiteness are checked here; the caller's range is applied below, after
    // rounding to float.
    const double v = number(JsonRange::from(-DBL_MAX, DBL_MAX));
    // Past float range a value would turn infinite in the engine's hands.
    if (std::fabs(v) > FLT_MAX) fail(range.problemWith(v));
    const float f = static_cast<float>(v);
    // The limits are rounded the same way as the value, so a number equal to a limit still passes.
    // With a high of 0.1, the value 0.1 becomes a float slightly above the double 0.1 and would
    // fail against the unrounded limit.
    const JsonRange asFloat{static_cast<float>(range.low), static_cast<float>(range.high), range.aboveLow};
    if (!asFloat.contains(f)) fail(range.problemWith(v));
    return f;
}

// Goes by how the number was parsed, so 3.0 is refused although it has no fraction.
int64_t JsonCursor::integer(int64_t low, int64_t high) const {
    if (!value_->is_number_integer() && !value_->is_number_unsigned())
        fail("must be a whole number, not " + kind());
    const std::string range = "must be from " + std::to_string(low) + " to " + std::to_string(high);
    // Values past INT64_MAX have to be caught while unsigned: converted first,
    // 18446744073709551615 would turn into -1 and could pass a range that includes it.
    if (value_->is_number_unsigned()) {
        const uint64_t v = value_->get<uint64_t>();
        if (v > static_cast<uint64_t>(INT64_MAX) || static_cast<int64_t>(v) > high) fail(range);
    }
    const int64_t v = value_->get<int64_t>();
    if (v < low || v > high) fail(range);
    return v;
}

bool JsonCursor::boolean() const {
    if (!value_->is_boolean()) fail("must be true or false, not " + kind());
    return value_->get<bool>();
}

std::string JsonCursor::string(size_t maxChars) const {
    if (!value_->is_string()) fail("must be a string, not " + kind());
    const std::string& text = value_->get_ref<const std::string&>();
    // The parser has checked the UTF-8, so characters are the bytes that start one.
    size_t chars = 0;
    // Bytes of the form 10xxxxxx continue a character and are not counted, so the two bytes C3 A9
    // count as one.
    for (char c : text) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (chars > maxChars)
        fail("must be at most " + std::to_string(maxChars) + " characters long (it has " +
             std::to_string(chars) + ")");
    return text;
}

std::string JsonCursor::nonEmptyString(size_t maxChars) const {
    std::string text = string(maxChars);
    if (text.empty()) fail("must not be empty");
    return text;
}

// The match is exact and case-sensitive, so callers can compare the result with the listed names
// directly.
std::string JsonCursor::choice(const std::vector<std::string>& members) const {
    if (!value_->is_string()) fail("must be one of " + joined(members) + ", not " + kind());
    const std::string& text = value_->get_ref<const std::string&>();
    if (std::find(members.begin(), members.end(), text) == members.end())
        fail(JsonError::quoted(text) + " is not one of " + joined(members));
    return text;
}

// Escapes the key as JSON Pointer requires, so that a slash in it is not read as another level:
// the key "a/b~c" under "/3" gives "/3/a~1b~0c".
std::string JsonCursor::child(const std::string& pointer, std::string_view key) {
    std::string out = pointer + "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// An index is all digits and needs no escaping: entry 0 under "/3" is "/3/0".
std::string JsonCursor::child(const std::string& pointer, size_t index) {
    return pointer + "/" + std::to_string(index);
}

std::string JsonCursor::joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}
