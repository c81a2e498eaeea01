#include <gtest/gtest.h>

#include "engine/Utf8Text.hpp"

namespace {
const std::string kR = "\xEF\xBF\xBD";  // U+FFFD

TEST(Utf8TextTest, ValidTextStaysAndEveryBadByteBecomesTheReplacementCharacter) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA6\x96", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\xA6\x96"},
        {"CREAT\xFF TABLE", "CREAT" + kR + " TABLE"},  // SQLite quoting a damaged schema byte
        {"\x80", kR},                                  // a continuation byte alone
        {"ab\xC3", "ab" + kR},                         // cut at the end
        {"\xE2\x82x", kR + kR + "x"},                  // cut in the middle
        {"\xC0\xAF", kR + kR},                         // overlong '/'
        {"\xE0\x80\xAF", kR + kR + kR},                // overlong, three bytes
        {"\xED\xA0\x80", kR + kR + kR},                // a surrogate
        {"\xF4\x90\x80\x80", kR + kR + kR + kR},       // past U+10FFFF
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(Utf8Text::valid(c.in), c.out);
        EXPECT_EQ(Utf8Text::isValid(c.in), c.in == c.out);
        EXPECT_TRUE(Utf8Text::isValid(Utf8Text::valid(c.in)));
    }
}
}  // namespace
