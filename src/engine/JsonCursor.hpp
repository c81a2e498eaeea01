#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The numbers a field accepts: from `low` to `high`, or above `low` (not equal) up to `high`.
struct JsonRange {
    double low = 0.0;
    double high = 0.0;
    bool aboveLow = false;

    static constexpr JsonRange from(double low, double high) { return {low, high, false}; }
    static constexpr JsonRange above(double low, double high) { return {low, high, true}; }
    bool contains(double v) const { return (aboveLow ? v > low : v >= low) && v <= high; }
    // What is wrong with `v` (outside the range): "must be from -1000 to 1000", "must be above 0",
    // "must be at most 500".
    std::string problemWith(double v) const;
    // "from 0 to 1" / "above 0, at most 500".
    std::string describe() const;
    // A bound as a message shows it: 1000, 0.05, 1e+09.
    static std::string show(double v);
};

// A place in a checked JSON document: one value with its file and JSON pointer, read with the
// type and range the format asks for. Every read that does not get what it needs throws a
// JsonError naming the file, the place and the problem ("must be a number, not a string",
// "must be from 1 to 36000", "unknown field (known: ...)"), so formats never meet a value they
// did not check. Messages quote no text of the file but keys and choice names, escaped and cut.
// The cursor refers to the value: the document must outlive it.
class JsonCursor {
  public:
    JsonCursor(const nlohmann::json& value, std::string file, std::string pointer = {});

    const nlohmann::json& value() const { return *value_; }
    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }
    // Throws a JsonError naming this cursor's file and place with `problem`.
    [[noreturn]] void fail(const std::string& problem) const;
    // The kind of this value for messages: "a string", "a whole number", "a number", "a list"...
    std::string kind() const { return kindOf(*value_); }
    static std::string kindOf(const nlohmann::json& value);

    // Objects.
    bool isObject() const { return value_->is_object(); }
    // Fails unless this is an object: "must be an object, not a list".
    const JsonCursor& expectObject() const;
    // Whether this is an object with that member (false, not a failure, for any other value).
    bool has(std::string_view key) const;
    // The member, or nothing when it is missing; fails unless this is an object.
    std::optional<JsonCursor> find(std::string_view key) const;
    // A member that must be there; fails here when it is not: `missing the field "key"`.
    JsonCursor member(std::string_view key) const;
    // The keys of this object, sorted (the order the JSON library keeps them in).
    std::vector<std::string> keys() const;
    // Fails at the first member not among `known`: `unknown field of OWNER (known: a, b)`.
    void allowOnly(const std::vector<std::string>& known, const std::string& owner = {}) const;

    // Lists: the number of items, failing unless this is a list of `minItems` to `maxItems`.
    size_t expectList(size_t minItems, size_t maxItems) const;
    size_t size() const { return value_->size(); }
    // The item at `index`; fails ("has no entry 3") unless this is a list that long.
    JsonCursor item(size_t index) const;
    // All items, after expectList(minItems, maxItems).
    std::vector<JsonCursor> items(size_t minItems, size_t maxItems) const;

    // Values. A number is finite and within the range; real() checks it as a float, the type
    // the engine keeps it in.
    double number(JsonRange range) const;
    float real(JsonRange range) const;
    int64_t integer(int64_t low, int64_t high) const;
    bool boolean() const;
    // At most `maxChars` characters (UTF-8 code points).
    std::string string(size_t maxChars) const;
    // The same, failing on an empty string.
    std::string nonEmptyString(size_t maxChars) const;
    // One of `members`, by name.
    std::string choice(const std::vector<std::string>& members) const;

    // The pointer of a member or an item ("~" and "/" in keys escaped as pointers write them).
    static std::string child(const std::string& pointer, std::string_view key);
    static std::string child(const std::string& pointer, size_t index);
    // "a, b, c".
    static std::string joined(const std::vector<std::string>& names);

  private:
    const nlohmann::json* value_;
    std::string file_;
    std::string pointer_;
};
