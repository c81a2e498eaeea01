// The game's templates and their page: docs/level-format.md shows exactly what the registry
// declares, and every optional field has a default a fresh copy shows.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "level/LevelTemplateDoc.hpp"
#include "level/LevelTemplates.hpp"
#include "scenes/GameLevelTemplates.hpp"

namespace {
// Returns the text between the two marker lines of the page, for comparison with the generated
// table.
std::string pageTable() {
    std::ifstream in(std::string(FERROWIN_TEST_DATA_DIR) + "/../docs/level-format.md");
    std::stringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    const size_t begin = page.find(LevelTemplateDoc::kBegin), end = page.find(LevelTemplateDoc::kEnd);
    // A page that cannot be opened reads as empty text and ends up here too. The returned words
    // cannot equal a generated table, so the test fails instead of passing by accident.
    if (begin == std::string::npos || end == std::string::npos || end < begin) return "(no marked table)";
    // Skips the rest of the begin marker's line. The end marker is left out as well, so only the
    // table remains.
    const size_t from = page.find('\n', begin) + 1;
    return page.substr(from, end - from);
}

TEST(GameLevelTemplatesTest, TheLevelFormatPageShowsTheRegisteredTemplates) {
    const std::string expected = LevelTemplateDoc::markdown(GameLevelTemplates::get());
    // Compared inside EXPECT_TRUE so that a failure prints the expected table once, ready to be
    // pasted.
    EXPECT_TRUE(pageTable() == expected)
        << "docs/level-format.md differs from the registry: put this between the marker lines (or run "
           "`make level-templates-doc`):\n"
        << expected;
}

TEST(GameLevelTemplatesTest, EveryOptionalFieldShowsItsDefault) {
    const std::string doc = LevelTemplateDoc::markdown(GameLevelTemplates::get());
    // One "(none)" anywhere in the generated text fails the test, so that text may not appear in a
    // description either.
    EXPECT_EQ(doc.find("(none)"), std::string::npos) << doc;
    for (const char* name :
         {"Wall", "Ground", "Hint", "Pin", "SlidePin", "RotatingPin", "MovableBlock", "Drops", "Drop",
          "LavaRock", "Drain", "LavaGenerator", "LavaGeneratorWithTimeLimit", "LavaGeneratorNonStop",
          "ParticleGenerator", "Spawner", "ForceField", "PushField"})
        EXPECT_NE(GameLevelTemplates::get().find(name), nullptr) << name;
}
}  // namespace
