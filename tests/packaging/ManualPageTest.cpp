#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "app/RunProcess.hpp"

namespace {

// The options named on the lines that start with one: "  --levels DIR  ..." or "  --help, --version".
std::set<std::string> helpOptions(const std::string& help) {
    std::set<std::string> options;
    const std::regex line(R"(^\s+--)"), option(R"(--[a-z][a-z-]*)");
    std::stringstream in(help);
    for (std::string text; std::getline(in, text);) {
        if (!std::regex_search(text, line)) continue;
        // What an option takes in brackets ("--format-level [--check]") is not an option of its own.
        const std::string head = std::regex_replace(
            text.substr(0, text.find("  ", text.find_first_not_of(' '))), std::regex(R"(\[[^\]]*\])"), "");
        for (std::sregex_iterator it(head.begin(), head.end(), option), end; it != end; ++it)
            options.insert(it->str());
    }
    return options;
}

// The options of the manual's OPTIONS section: the first word of each tagged paragraph (".TP").
std::set<std::string> manualOptions(std::istream& in) {
    std::set<std::string> options;
    bool inOptions = false, tag = false;
    const std::regex option(R"(^\.B[IR]? +((\\-)+[a-z\\-]*))");
    for (std::string text; std::getline(in, text);) {
        if (text.rfind(".SH", 0) == 0) inOptions = text == ".SH OPTIONS";
        std::smatch m;
        if (inOptions && tag && std::regex_search(text, m, option))
            options.insert(std::regex_replace(m[1].str(), std::regex(R"(\\-)"), "-"));
        tag = text == ".TP";
    }
    return options;
}

TEST(ManualPageTest, ListsEveryOptionOfTheHelpAndNoOther) {
    const ProcessResult help = runCommand({FERROWIN_BINARY, "--help"});
    ASSERT_EQ(help.exitCode, 0) << help.output;
    const std::set<std::string> fromHelp = helpOptions(help.output);
    EXPECT_TRUE(fromHelp.count("--headless") && fromHelp.count("--version")) << help.output;
    EXPECT_GE(fromHelp.size(), 17u) << help.output;

    std::ifstream page(std::string(FERROWIN_SOURCE_DIR) + "/packaging/ferrowin.6");
    ASSERT_TRUE(page) << "packaging/ferrowin.6";
    EXPECT_EQ(manualOptions(page), fromHelp);
}

}  // namespace
