#include <chrono>

#include "FuzzText.hpp"
#include "audio/SoundBank.hpp"
#include "audio/SoundDataError.hpp"
#include "engine/JsonDocument.hpp"
#include "engine/JsonError.hpp"

// The sound table (data/sounds.json, docs/audio.md): every cue checked and prepared, or one
// error naming the file and the place. The cues a table passes are then synthesized, the way the
// game makes a cue the first time it plays, until a second of work is spent on the input: the
// limits keep any one cue within a few seconds, and a fuzz input should stay quick.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const JsonDocument document = JsonDocument::parse(fuzzText(data, size), "sounds.json");
        const SoundBank::Cues cues = SoundBank::parse(document.root(), "sounds.json");
        const auto started = std::chrono::steady_clock::now();
        for (const CueDefinition& cue : cues) {
            if (cue.clip->sampleCount() > AudioClip::kMaxSamples) __builtin_trap();
            if (std::chrono::steady_clock::now() - started > std::chrono::seconds(1)) break;
        }
    } catch (const JsonError& error) {
        if (std::string(error.what()).rfind("sounds.json: ", 0) != 0) __builtin_trap();
    }
    return 0;
}
