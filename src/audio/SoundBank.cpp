/*
 * Reads the cue file into checked definitions and keeps one shared result per path for the life of
 * the process. load() guards that cache and hands the parsed JSON to parse(), which passes each
 * entry to parseCue() with its pointer, so errors can name the place. No samples are made on the
 * way.
 */
#include "audio/SoundBank.hpp"

#include <map>
#include <mutex>

#include "audio/SoundDataError.hpp"
#include "audio/SoundSynth.hpp"
#include "audio/SynthParams.hpp"
#include "engine/JsonDocument.hpp"
#include "engine/PlantedFault.hpp"

std::shared_ptr<const SoundBank::Cues> SoundBank::load(const std::string& path) {
    static std::mutex mutex;
    static std::map<std::string, std::shared_ptr<const Cues>> loaded;
    // Held through the parse as well, so two threads asking for the same file do not both read it.
    // An exception leaves before the emplace, and the path stays uncached.
    std::lock_guard lock(mutex);
    if (auto it = loaded.find(path); it != loaded.end()) return it->second;

    const JsonDocument document = JsonDocument::load(path, kMaxFileBytes);
    auto cues = std::make_shared<const Cues>(parse(document.root(), path));
    loaded.emplace(path, cues);
    return cues;
}

SoundBank::Cues SoundBank::parse(const nlohmann::json& document, const std::string& file) {
    SynthParams top(document, file, "");
    // Read only so that finish() knows the key; the text is dropped.
    top.text("about", "");  // a free note for whoever edits the file
    const std::vector<JsonCursor> entries = top.rows("cues");
    top.finish();
    Cues cues;
    for (const JsonCursor& entry : entries) cues.push_back(parseCue(entry.value(), file, entry.pointer()));
    return cues;
}

CueDefinition SoundBank::parseCue(const nlohmann::json& entry, const std::string& file,
                                  const std::string& where) {
    SynthParams cue(entry, file, where);
    CueDefinition def;
    def.name = cue.text("name", "");
    if (def.name.empty()) cue.fail("name", "must be a non-empty string");
    FERROWIN_PLANTED_FAULT(PlantedFault::holdsHash(def.name));
    def.group = cue.choice("group", "SoundEffect", {"Master", "Music", "SoundEffect"});
    def.volume = cue.number("volume", 1.0f, 0.0f, 1.0f);
    def.pitch = cue.number("pitch", 1.0f, 0.01f, 3.0f);
    def.loop = cue.flag("loop", false);
    def.ducks = cue.choice("ducks", "", {"", "Master", "Music", "SoundEffect"});
    // The default depends on the line before: -10 dB when a group is ducked, 0 when none is.
    def.duckDb = cue.number("duckDb", def.ducks.empty() ? 0.0f : -10.0f, -40.0f, 0.0f);
    std::string recipe = cue.text("recipe", "");
    // Checked before the parameters are read, so the error points at the recipe name.
    if (!SoundSynth::hasRecipe(recipe)) cue.fail("recipe", "unknown recipe \"" + recipe + "\"");
    SynthParams params = cue.object("params");
    cue.finish();
    def.clip = SoundSynth::prepare(def.name, recipe, params, def.loop);
    return def;
}
