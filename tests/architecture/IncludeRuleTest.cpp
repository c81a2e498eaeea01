// Every project include of src/ is written from src/ ("engine/Scene.hpp") and names a header of
// the file's own layer or of a layer below it. The build's per-layer include roots stop most
// upward includes, but not all: a quoted include is first looked up beside the including file, so
// "../platform/Settings.hpp", or a folder path that happens to lie beside the file, would compile.
// This test reads the layers from the build's own table (cmake/GameLayers.cmake) and checks every
// include against it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const fs::path kSource = FERROWIN_SOURCE_DIR;

struct Layers {
    std::map<std::string, std::string> layerOfFolder;           // "engine/physics" -> "ferrowin_engine"
    std::map<std::string, std::vector<std::string>> dependsOn;  // "ferrowin_ui" -> {"ferrowin_render"}

    // The layer itself and every layer it may use, directly or through another.
    std::set<std::string> usable(const std::string& layer) const {
        std::set<std::string> seen{layer};
        std::vector<std::string> todo{layer};
        while (!todo.empty()) {
            const std::string next = todo.back();
            todo.pop_back();
            const auto it = dependsOn.find(next);
            if (it == dependsOn.end()) continue;
            for (const std::string& below : it->second)
                if (seen.insert(below).second) todo.push_back(below);
        }
        return seen;
    }

    // The first folder of a layer ("ferrowin_render" -> its folder under src/).
    std::string folderOf(const std::string& layer) const {
        for (const auto& [folder, owner] : layerOfFolder)
            if (owner == layer) return folder;
        return "";
    }

    // Why `include`, written in a file of src/`folder`, breaks the rule; empty when it does not.
    std::string problem(const std::string& folder, const std::string& include) const {
        if (include.find("..") != std::string::npos || include.rfind("./", 0) == 0)
            return "climbs out of its folder: write it from src/";
        std::error_code ec;
        if (!fs::is_regular_file(kSource / "src" / include, ec)) return "is no header under src/";
        const auto own = layerOfFolder.find(folder);
        if (own == layerOfFolder.end()) return "comes from src/" + folder + ", which belongs to no layer";
        const auto named = layerOfFolder.find(fs::path(include).parent_path().string());
        if (named == layerOfFolder.end()) return "names a folder that belongs to no layer";
        if (!usable(own->second).count(named->second))
            return "reaches from " + own->second + " up to " + named->second;
        return "";
    }
};

// The layer calls of cmake/GameLayers.cmake: ferrowin_layer(<target> DIRS ... [DEPENDS ...] [LIBS ...]).
Layers readLayers() {
    std::ifstream in(kSource / "cmake" / "GameLayers.cmake");
    std::stringstream text;
    text << in.rdbuf();
    std::string cmake;
    for (std::string line; std::getline(text, line);) cmake += line.substr(0, line.find('#')) + "\n";
    Layers layers;
    const std::regex call(R"(ferrowin_layer\(([^)]*)\))");
    for (std::sregex_iterator it(cmake.begin(), cmake.end(), call), end; it != end; ++it) {
        std::stringstream words((*it)[1].str());
        std::string target, word, section;
        words >> target;
        while (words >> word) {
            if (word == "DIRS" || word == "DEPENDS" || word == "LIBS")
                section = word;
            else if (section == "DIRS")
                layers.layerOfFolder[word] = target;
            else if (section == "DEPENDS")
                layers.dependsOn[target].push_back(word);
        }
    }
    return layers;
}

TEST(IncludeRuleTest, TheLayerTableIsReadFromTheBuild) {
    const Layers layers = readLayers();
    EXPECT_EQ(layers.layerOfFolder.at("core"), "ferrowin_core");
    EXPECT_EQ(layers.layerOfFolder.at("app"), "ferrowin_app");
    EXPECT_GE(layers.layerOfFolder.size(), 9u);
    EXPECT_TRUE(layers.usable("ferrowin_app").count("ferrowin_core"));
    EXPECT_FALSE(layers.usable("ferrowin_engine").count("ferrowin_platform"));
}

// The checks themselves, on includes that break the rule in each way and on some that keep it.
TEST(IncludeRuleTest, NamesEveryWayAnIncludeBreaksTheRule) {
    const Layers layers = readLayers();
    const std::string renderFolder = layers.folderOf("ferrowin_render"),
                      uiFolder = layers.folderOf("ferrowin_ui");
    const struct {
        std::string folder, include, problem;
    } cases[] = {
        {"engine", "../platform/Settings.hpp", "climbs out of its folder"},
        {"engine", "./Scene.hpp", "climbs out of its folder"},
        {"engine", "Scene.hpp", "is no header under src/"},
        {"engine", "platform/Settings.hpp", "reaches from ferrowin_engine up to ferrowin_platform"},
        {"engine", renderFolder + "/Color.hpp", "reaches from ferrowin_engine up to ferrowin_render"},
        {renderFolder, uiFolder + "/Button.hpp", "reaches from ferrowin_render up to ferrowin_ui"},
        {"platform", uiFolder + "/Button.hpp", "reaches from ferrowin_platform up to ferrowin_ui"},
        {"scenes", "app/GameApp.hpp", "reaches from ferrowin_scenes up to ferrowin_app"},
        {"engine", "engine/Scene.hpp", ""},
        {uiFolder, "engine/Scene.hpp", ""},
        {"level", "platform/Settings.hpp", ""},
        {"app", "core/PhysicsLayers.hpp", ""},
    };
    for (const auto& c : cases) {
        const std::string found = layers.problem(c.folder, c.include);
        if (c.problem.empty())
            EXPECT_EQ(found, "") << c.folder << ": " << c.include;
        else
            EXPECT_EQ(found.rfind(c.problem, 0), 0u)
                << c.folder << ": " << c.include << " gave \"" << found << "\"";
    }
}

TEST(IncludeRuleTest, EveryIncludeOfTheSourceTreeKeepsTheLayerRule) {
    const Layers layers = readLayers();
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::vector<std::string> broken;
    int files = 0, includes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kSource / "src")) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".hpp")) continue;
        ++files;
        const std::string folder = fs::relative(entry.path().parent_path(), kSource / "src").string();
        std::ifstream in(entry.path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include)) continue;
            ++includes;
            if (const std::string why = layers.problem(folder, m[1].str()); !why.empty())
                broken.push_back(fs::relative(entry.path(), kSource).string() + ":" + std::to_string(number) +
                                 ": \"" + m[1].str() + "\" " + why);
        }
    }
    EXPECT_GE(files, 400);
    EXPECT_GE(includes, 2000);
    std::string list;
    for (const std::string& line : broken) list += line + "\n";
    EXPECT_TRUE(broken.empty()) << list;
}

}  // namespace
