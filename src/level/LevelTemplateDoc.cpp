/*
 * Builds a copy of each template in a scratch scene and reads its fields' values back as text.
 * markdown() writes them as one table per template, defaults() as a map from path to text. Both
 * get the text from defaultOf(), so the page and the map agree, and both call beginConstruction()
 * before the first build.
 */
#include "level/LevelTemplateDoc.hpp"

#include <sstream>

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "level/LevelTemplates.hpp"

namespace {
// The order of the tests counts: a required field says so even when the built copy holds a value,
// and `current` is checked before it is called.
std::string defaultOf(const LevelField& field, GameObject& fresh) {
    if (field.required) return "required";
    if (!field.current) return "(none)";
    return field.show(field.current(fresh));
}

void row(std::ostringstream& out, const std::string& name, const LevelField& field, GameObject& fresh) {
    out << "| `" << name << "` | " << field.typeText() << " | " << defaultOf(field, fresh) << " | "
        << field.meaning << " |\n";
}

std::string budgetNumber(double v) {
    return JsonRange::show(v);
}
}  // namespace

std::map<std::string, std::string> LevelTemplateDoc::defaults(const LevelTemplate& t, Engine& engine) {
    Scene scratch(engine, "LevelTemplateDefaults");
    scratch.beginConstruction();
    GameObject& fresh = t.prefab().build(scratch);
    std::map<std::string, std::string> out;
    // Section fields get the section's name in front, so a template's own "size" and a section's
    // "size" stay separate keys.
    for (const LevelField& f : t.fields()) out[f.name] = defaultOf(f, fresh);
    for (const LevelTemplate::Section& s : t.sections())
        for (const LevelField& f : s.fields) out[s.name + "/" + f.name] = defaultOf(f, fresh);
    return out;
}

std::string LevelTemplateDoc::markdown(const LevelTemplates& templates) {
    // The copies are built in a scene of their own and never woken: nothing of them runs.
    Engine engine;
    // Declared after `engine`, so it is destroyed before the engine it was given.
    Scene scratch(engine, "LevelTemplateDoc");
    scratch.beginConstruction();

    std::ostringstream out;
    for (const LevelTemplate& t : templates.all()) {
        GameObject& fresh = t.prefab().build(scratch);
        out << "### `" << t.name() << "`\n\n" << t.summary();
        out << (t.placed() ? " Placed at `position`, turned by `rotation`."
                           : " Takes no `position` or `rotation`: its fields say where it goes.");
        for (const LevelTemplate::Cost& cost : t.costs())
            out << " Counts toward the level's limit of " << budgetNumber(cost.budget->limit) << " "
                << cost.budget->what << ".";
        out << "\n\n";
        bool any = !t.fields().empty();
        // A section may be empty, so having sections is not enough: without this test a table
        // header could be printed with no rows under it.
        for (const auto& s : t.sections()) any = any || !s.fields.empty();
        if (!any) {
            out << "No fields of its own.\n\n";
            continue;
        }
        out << "| field | type | default | meaning |\n|---|---|---|---|\n";
        for (const LevelField& f : t.fields()) row(out, f.name, f, fresh);
        for (const LevelTemplate::Section& s : t.sections())
            for (const LevelField& f : s.fields) row(out, s.name + "/" + f.name, f, fresh);
        out << "\n";
    }
    return out.str();
}
