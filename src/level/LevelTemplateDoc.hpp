#pragma once

#include <map>
#include <string>

class Engine;
class LevelTemplate;
class LevelTemplates;

// The templates of a set as Markdown for docs/level-format.md: per template its summary, whether
// it is placed, its fields (type, default, meaning) and the budgets it counts toward. Defaults
// are read off a freshly built copy of each template, so they are the components' own.
// `ferrowin --level-templates` prints it; a test keeps the page's copy (between kBegin and kEnd)
// the same as the registry's.
class LevelTemplateDoc {
  public:
    static constexpr const char* kBegin =
        "<!-- level-templates:begin (generated: ferrowin --level-templates) -->";
    static constexpr const char* kEnd = "<!-- level-templates:end -->";

    // The whole generated part of the page, every template of the set.
    static std::string markdown(const LevelTemplates& templates);
    // The default of each of a template's fields as a level file writes it, by path ("size",
    // "ForceGenerator/side"); "required" for a required field, "(none)" for one without. Read off
    // a copy built in a scene of `engine` that is never woken.
    static std::map<std::string, std::string> defaults(const LevelTemplate& levelTemplate, Engine& engine);
};
