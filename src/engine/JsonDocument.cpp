/*
 * Turns JSON text into a checked tree: parse() runs the library's event parser over iterators that
 * record how far they have read, and a builder assembles the values from the events. Both sides
 * share one counter, so a callback that finds a problem can give its line and column. A callback
 * stops the parse by returning false, and parse() then throws a JsonError from the problem the
 * builder kept, with a pointer when that problem has a place in the tree.
 */
#include "engine/JsonDocument.hpp"

#include <iterator>
#include <optional>
#include <variant>
#include <vector>

#include "engine/FileText.hpp"
#include "engine/JsonError.hpp"
#include "engine/TextPosition.hpp"

using nlohmann::json;

namespace {
// Walks the text for the parser and remembers how far it has read, so that the checks made in
// the parser's callbacks (which are told no position) can still name a line and a column.
class TrackedChars {
  public:
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    TrackedChars(const char* at, const char* begin, size_t* read) : at_(at), begin_(begin), read_(read) {}
    // The count is written on reading, not on advancing, and is one more than the offset: reading
    // the first character sets it to 1. Copies of the iterator write to the same counter.
    reference operator*() const {
        *read_ = static_cast<size_t>(at_ - begin_) + 1;
        return *at_;
    }
    TrackedChars& operator++() {
        ++at_;
        return *this;
    }
    TrackedChars operator++(int) {
        TrackedChars before = *this;
        ++at_;
        return before;
    }
    bool operator==(const TrackedChars& other) const { return at_ == other.at_; }
    bool operator!=(const TrackedChars& other) const { return at_ != other.at_; }

  private:
    const char* at_;
    const char* begin_;
    size_t* read_;
};

// Builds the document like the library's own DOM parser, with the checks on top. Stops at the
// first problem, keeping it with its place.
class CheckedBuilder {
  public:
    // Keeps a view and a reference, so the text and the counter must outlive the builder.
    CheckedBuilder(std::string_view text, const size_t& read) : text_(text), read_(read) {}

    std::optional<std::string> pointer;  // where the problem is, when it has a place
    std::string problem;
    json root;

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(json::number_integer_t v) { return value(v); }
    bool number_unsigned(json::number_unsigned_t v) { return value(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return value(v); }
    bool string(json::string_t& v) { return value(std::move(v)); }
    bool binary(json::binary_t&) { return fail(std::nullopt, "binary values are not JSON"); }

    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    // The key enters the path before the duplicate check so that here() names it: a second "a" in
    // the top object is reported at /a. A new key is created as a null member, and slot_ keeps its
    // address for the value that follows.
    bool key(json::string_t& k) {
        json::object_t& object = open_.back()->get_ref<json::object_t&>();
        path_.back() = k;
        if (object.count(k) > 0)
            return fail(here(), "given twice (" + TextPosition::describe(std::string(text_), read_) +
                                    "); a key may appear only once in an object");
        slot_ = &object[k];
        return true;
    }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        // The library's message may quote the text (a secret, say); only its description is kept.
        std::string what = error.what();
        // Error 406 is the library's number overflow, as for 1e309.
        if (error.id == 406) {
            what = "a number too large to read (numbers must stay within about 1e308)";
        } else {
            if (auto at = what.find(": syntax error"); at != std::string::npos)
                what = what.substr(at + 2);
            else if (auto tag = what.find("] "); what.rfind('[', 0) == 0 && tag != std::string::npos)
                what = what.substr(tag + 2);
            // Cuts the quoted input but keeps what the parser expected: "; last read: '{x';
            // expected string literal" becomes "; expected string literal".
            if (auto last = what.find("; last read: '"); last != std::string::npos) {
                auto expected = what.find("'; expected ", last);
                what.erase(last, expected == std::string::npos ? std::string::npos : expected + 1 - last);
            }
            what = "not valid JSON: " + what;
        }
        return fail(std::nullopt, TextPosition::describe(std::string(text_), position) + ": " + what);
    }

  private:
    // Places a value: as the root, the next item of a list, or the member whose key came last.
    template <typename V>
    json* place(V&& v) {
        if (open_.empty()) {
            // Parentheses matter here: braces could wrap the value in a one-item list.
            root = json(std::forward<V>(v));
            return &root;
        }
        json* parent = open_.back();
        if (parent->is_array()) {
            auto& items = parent->get_ref<json::array_t&>();
            // The index is taken before the append, so the third item gets 2. Growing the list may
            // move its items, but only the innermost open container grows, so no pointer in open_
            // leads into it.
            std::get<size_t>(path_.back()) = items.size();
            items.emplace_back(std::forward<V>(v));
            return &items.back();
        }
        *slot_ = json(std::forward<V>(v));
        return slot_;
    }

    template <typename V>
    bool value(V&& v) {
        place(std::forward<V>(v));
        return true;
    }

    bool open(json container) {
        // Read before the move below, which leaves `container` null.
        const bool isList = container.is_array();
        // Placed before the depth check so that here() already points at this container. With 64
        // containers open, the 65th is refused.
        json* placed = place(std::move(container));
        if (open_.size() >= JsonDocument::kMaxDepth)
            return fail(here(), "nested too deeply (" + TextPosition::describe(std::string(text_), read_) +
                                    "; at most " + std::to_string(JsonDocument::kMaxDepth) + " levels)");
        open_.push_back(placed);
        path_.push_back(isList ? Step{size_t{0}} : Step{std::string()});
        return true;
    }

    bool close() {
        open_.pop_back();
        path_.pop_back();
        return true;
    }

    // Keeps only the first problem; the false it returns is what makes the parser stop.
    bool fail(std::optional<std::string> place, std::string what) {
        if (problem.empty()) {
            pointer = std::move(place);
            problem = std::move(what);
        }
        return false;
    }

    // The pointer of the value being read (the member or item last placed).
    std::string here() const {
        std::string out;
        for (const Step& step : path_)
            out = std::holds_alternative<size_t>(step) ? JsonCursor::child(out, std::get<size_t>(step))
                                                       : JsonCursor::child(out, std::get<std::string>(step));
        return out;
    }

    using Step = std::variant<size_t, std::string>;
    std::string_view text_;
    const size_t& read_;
    std::vector<json*> open_;
    // One step for each container in open_, pushed and popped with it: the index or key last
    // placed there.
    std::vector<Step> path_;
    // Set by key() for the next value. A nested object overwrites it, which does not matter
    // because the outer object's next value comes after a new key.
    json* slot_ = nullptr;
};
}  // namespace

JsonDocument JsonDocument::load(const std::filesystem::path& file, size_t maxBytes) {
    std::string problem;
    std::optional<std::string> text = FileText::read(file, maxBytes, problem);
    if (!text) throw JsonError::ofFile(file.string(), problem);
    return parse(*text, file.string());
}

JsonDocument JsonDocument::parse(std::string_view text, std::string origin) {
    size_t read = 0;
    CheckedBuilder builder(text, read);
    const TrackedChars first(text.data(), text.data(), &read);
    const TrackedChars last(text.data() + text.size(), text.data(), &read);
    const bool ok = json::sax_parse(first, last, &builder);
    if (!ok || !builder.problem.empty()) {
        // An empty pointer still counts as a place; only a missing one makes this a problem of the
        // whole file.
        if (builder.pointer) throw JsonError(std::move(origin), *builder.pointer, builder.problem);
        throw JsonError::ofFile(std::move(origin),
                                builder.problem.empty() ? "not valid JSON" : builder.problem);
    }
    return JsonDocument(std::move(builder.root), std::move(origin));
}
