/*
 * Checks the typed reads of JsonCursor through a table of small documents. Each row's text is
 * parsed, its function reads from the document's cursor, and the message of the JsonError thrown,
 * or an empty one if nothing was thrown, must equal the expected message exactly. A change of
 * wording, place or number format in an error therefore shows up here.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/JsonCursor.hpp"
#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"

namespace {
struct Read {
    const char* text;                             // the document
    std::function<void(const JsonCursor&)> read;  // what the format reads from it
    std::string message;                          // the whole message, or "" when it reads
};

// The large integers would pass a check made after narrowing: 4294967301 is 2^32 + 5, which cut to
// 32 bits becomes 5 and lies within 1 to 36000. The value must be compared at full width first.
// Similarly, 1e39 is refused even by a range reaching 1e300, as it is more than a float can hold.
TEST(JsonCursorTest, EveryReadChecksTypeAndRangeAndNamesThePlace) {
    // The lower bound is excluded and the upper one included: 0 is refused, 500 is read and 500.5
    // is refused.
    const JsonRange size = JsonRange::above(0, 500);
    const JsonRange world = JsonRange::from(-1000, 1000);
    // String lengths count characters, not bytes: the two accented letters take two bytes each in
    // UTF-8, yet "h" and both of them fit a limit of 3. In places, a slash within a key is written
    // ~1, so the key a/b gives /a~1b and can't be taken for two levels.
    const Read reads[] = {
        {R"({"w": 500})", [&](const JsonCursor& c) { c.member("w").real(size); }, ""},
        {R"({"w": 0})", [&](const JsonCursor& c) { c.member("w").real(size); },
         "f.json: /w: must be above 0"},
        {R"({"w": 500.5})", [&](const JsonCursor& c) { c.member("w").real(size); },
         "f.json: /w: must be at most 500"},
        {R"({"w": "5"})", [&](const JsonCursor& c) { c.member("w").real(size); },
         "f.json: /w: must be a number, not a string"},
        {R"({"p": [1e39]})", [&](const JsonCursor& c) { c.member("p").item(0).real(world); },
         "f.json: /p/0: must be from -1000 to 1000"},
        {R"({"p": [1e39]})",
         [](const JsonCursor& c) { c.member("p").item(0).real(JsonRange::from(-1e300, 1e300)); },
         "f.json: /p/0: must be from -1e+300 to 1e+300"},
        {R"([0.1])", [](const JsonCursor& c) { c.item(0).real(JsonRange::from(0.1, 1)); }, ""},
        {R"([4294967301])", [](const JsonCursor& c) { c.item(0).integer(1, 36000); },
         "f.json: /0: must be from 1 to 36000"},
        {R"([18446744073709551615])", [](const JsonCursor& c) { c.item(0).integer(1, 36000); },
         "f.json: /0: must be from 1 to 36000"},
        {R"([-9223372036854775808])", [](const JsonCursor& c) { c.item(0).integer(1, 36000); },
         "f.json: /0: must be from 1 to 36000"},
        {R"([2.0])", [](const JsonCursor& c) { c.item(0).integer(1, 36000); },
         "f.json: /0: must be a whole number, not a number"},
        {R"(["h\u00e9\u00e9"])", [](const JsonCursor& c) { c.item(0).string(3); }, ""},
        {R"(["abcd"])", [](const JsonCursor& c) { c.item(0).string(3); },
         "f.json: /0: must be at most 3 characters long (it has 4)"},
        {R"([""])", [](const JsonCursor& c) { c.item(0).nonEmptyString(3); },
         "f.json: /0: must not be empty"},
        {R"([true])", [](const JsonCursor& c) { c.item(0).string(3); },
         "f.json: /0: must be a string, not a boolean"},
        {R"(["\u0007Bad"])",
         [](const JsonCursor& c) {
             // The control character comes back in the message as a visible escape, not as a raw
             // byte.
             c.item(0).choice({"A", "B"});
         },
         "f.json: /0: \"\\u0007Bad\" is not one of A, B"},
        {R"(["aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"])",
         [](const JsonCursor& c) { c.item(0).choice({"A"}); },
         "f.json: /0: \"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa...\" is not one of A"},
        {R"({"a": 1, "zz": 2})", [](const JsonCursor& c) { c.allowOnly({"a"}, "thing"); },
         "f.json: /zz: unknown field of thing (known: a)"},
        {R"({"a": 1})", [](const JsonCursor& c) { c.member("q"); }, "f.json: (top): missing the field \"q\""},
        {R"({"a/b": {}})", [](const JsonCursor& c) { c.member("a/b").member("q"); },
         "f.json: /a~1b: missing the field \"q\""},
        {R"([1, 2, 3])", [](const JsonCursor& c) { c.items(0, 2); },
         "f.json: (top): must have at most 2 entries (it has 3)"},
        {R"([])", [](const JsonCursor& c) { c.items(1, 2); }, "f.json: (top): must not be empty"},
        {R"({"l": {}})", [](const JsonCursor& c) { c.member("l").items(0, 2); },
         "f.json: /l: must be a list, not an object"},
        {R"([[]])", [](const JsonCursor& c) { c.item(0).expectObject(); },
         "f.json: /0: must be an object, not a list"},
    };
    for (const Read& r : reads) {
        // Parsing stays outside the try block, so a malformed row fails the test as an uncaught
        // exception instead of being taken for a read error.
        JsonDocument document = JsonDocument::parse(r.text, "f.json");
        std::string message;
        try {
            r.read(document.cursor());
        } catch (const JsonError& e) {
            message = e.what();
        }
        EXPECT_EQ(message, r.message) << r.text;
    }
}
}  // namespace
