/*
 * Checks what JsonDocument::parse accepts, and how it reports what it refuses. Accepted text must
 * give the same value as the JSON library itself; refused text must raise a JsonError naming the
 * file and either a line and column or a pointer to the place. Duplicate keys, numbers too large
 * and deep nesting are refused as well as bad syntax.
 */
#include <gtest/gtest.h>

#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"

namespace {
std::string problemOf(const std::string& text) {
    try {
        JsonDocument::parse(text, "f.json");
    } catch (const JsonError& e) {
        return e.what();
    }
    // Matches none of the expected messages, so text that is wrongly accepted fails the
    // comparison.
    return "(accepted)";
}

std::string repeated(const std::string& text, size_t times) {
    std::string out;
    for (size_t i = 0; i < times; ++i) out += text;
    return out;
}

// Builds lists inside one another, the innermost empty: a depth of 2 gives [[]].
std::string nested(size_t depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(JsonDocumentTest, ReadsWhatTheLibraryReads) {
    // 1e-400 is too small for a double and is still accepted, unlike 1e309 in the next test, which
    // is too large.
    const std::string text = R"({"b": [1, -2, 3.5, 18446744073709551615, true, null, "h\u00e9\n"],
                                 "a": {"x": {}, "y": []}, "c": 1e-400})";
    JsonDocument document = JsonDocument::parse(text, "f.json");
    EXPECT_EQ(document.root(), nlohmann::json::parse(text));
    EXPECT_EQ(document.origin(), "f.json");
    EXPECT_NO_THROW(JsonDocument::parse(nested(JsonDocument::kMaxDepth), "f.json"));
}

// Columns count from 1 and point at the last character read: in [1e309] the number ends at column
// 6. In the nesting case the object is level 1, so the 64th bracket opens level 65; six characters
// precede the brackets, which puts it at column 70, under /a and 63 times /0.
TEST(JsonDocumentTest, ProblemsNameTheFileAndTheLineAndColumnOrThePlace) {
    struct Case {
        std::string text;
        std::string message;
    } cases[] = {
        {"",
         "f.json: line 1, column 1: not valid JSON: syntax error while parsing value - unexpected end of "
         "input"},
        {"{\"a\": 1,\n \"b\" 2}",
         "f.json: line 2, column 6: not valid JSON: syntax error while parsing object separator"},
        {"[1, 2] x",
         "f.json: line 1, column 8: not valid JSON: syntax error while parsing value - invalid literal"},
        {"[\"\xff\"]",
         "f.json: line 1, column 3: not valid JSON: syntax error while parsing value - invalid string: "
         "ill-formed UTF-8 byte"},
        {"[1e309]", "f.json: line 1, column 6: a number too large to read"},
        {"{\"a\": -1e309}", "f.json: line 1, column 12: a number too large to read"},
        {R"({"a": [{"b": 1}, {"b": 2, "b": 3}]})", "f.json: /a/1/b: given twice (line 1, column 29)"},
        {R"({"a/b~": 1, "a/b~": 2})", "f.json: /a~1b~0: given twice"},
        {"{\"\\u0007x\": 1, \"\\u0007x\": 2}", "f.json: /\\u0007x: given twice"},
        {"{\"a\": " + nested(JsonDocument::kMaxDepth) + "}",
         "f.json: /a" + repeated("/0", JsonDocument::kMaxDepth - 1) +
             ": nested too deeply (line 1, column 70; at most 64 levels)"},
    };
    for (const Case& c : cases) {
        const std::string message = problemOf(c.text);
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << "got:    " << message << "\nwanted: " << c.message;
    }
}

TEST(JsonDocumentTest, SyntaxErrorsQuoteNothingOfTheText) {
    // The string is never closed, so the error falls at column 21, just past the 20 characters of
    // text.
    const std::string message = problemOf("{\"password\": \"s3cr3t");
    EXPECT_NE(message.find("line 1, column 21: not valid JSON"), std::string::npos) << message;
    EXPECT_EQ(message.find("s3cr3t"), std::string::npos) << message;
}

TEST(JsonDocumentTest, ADuplicateKeyKeepsItsPointerApart) {
    try {
        JsonDocument::parse(R"([{"size": 1, "size": 2}])", "Level3.json");
        // Reached only when parse returns without throwing.
        FAIL() << "accepted";
    } catch (const JsonError& e) {
        EXPECT_EQ(e.file(), "Level3.json");
        EXPECT_EQ(e.pointer(), "/0/size");
        EXPECT_EQ(e.problem().rfind("given twice (line 1, column 19)", 0), 0u) << e.problem();
    }
}
}  // namespace
