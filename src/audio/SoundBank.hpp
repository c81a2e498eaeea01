#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "audio/CueDefinition.hpp"

// The game's sound definitions: one JSON file (data/sounds.json) listing every cue with its
// recipe, volume, pitch, loop flag and mixer group (format in docs/audio.md). Loading checks
// every entry; each clip is synthesized the first time its cue plays. A file is loaded once per
// process and its clips are shared by every later caller, so a service rebuilt with each scene
// costs nothing after the first.
class SoundBank {
  public:
    using Cues = std::vector<CueDefinition>;
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // Throws SoundDataError naming the file and the entry when the file is missing, not a
    // regular file, larger than kMaxFileBytes, not JSON (a key given twice included), or holds a
    // wrong entry. Failures are not remembered: a fixed file loads on the next call.
    static std::shared_ptr<const Cues> load(const std::string& path);
    // Reads an already parsed document; `file` names it in errors.
    static Cues parse(const nlohmann::json& document, const std::string& file);

  private:
    static CueDefinition parseCue(const nlohmann::json& entry, const std::string& file,
                                  const std::string& where);
};
