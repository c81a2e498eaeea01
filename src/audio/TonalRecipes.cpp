/*
 * Reads pitched recipes into notes and returns closures that own copies of them, so rendering
 * needs neither the JSON nor the reader. Parameter checks and the budget charge happen before the
 * closure is returned.
 */
#include "audio/TonalRecipes.hpp"

#include <utility>

#include "audio/AudioClip.hpp"
#include "audio/SynthNote.hpp"
#include "audio/SynthParams.hpp"

namespace {
constexpr double kMaxStartSeconds = 60.0;
constexpr double kMaxNoteSeconds = 30.0;
}  // namespace

SynthRenderer TonalRecipes::tone(const SynthParams& p) {
    SynthNote note = SynthNote::readTimbre(p);
    note.freq = p.frequency("freq");
    // Zero is accepted only as the fallback; written out in the file it fails the pitch check, so
    // "no sweep" is expressed by leaving the key out.
    note.freqEnd = p.frequency("freqEnd", 0.0f);
    note.sweepTime = p.number("sweepTime", 0.0f, 0.0f, 30.0f);
    note.length = p.number("duration", 0.001f, static_cast<float>(kMaxNoteSeconds));
    p.spend(note.cost(), "duration");
    return [note] {
        std::vector<float> out;
        note.renderInto(out, 0);
        return out;
    };
}

SynthRenderer TonalRecipes::notes(const SynthParams& p) {
    SynthNote timbre = SynthNote::readTimbre(p);
    // Seconds per beat: tempo 120 gives 0.5, so a row may start up to beat 120 and last up to 60
    // beats.
    const float beat = 60.0f / p.number("tempo", 120.0f, 20.0f, 600.0f);
    std::vector<std::pair<SynthNote, size_t>> phrase;
    for (const JsonCursor& row : p.rows("notes")) {
        SynthParams::expectRow(row, 3, 4, "[pitch, startBeat, beats] or [pitch, startBeat, beats, gain]");
        SynthNote note = timbre;
        note.freq = SynthParams::frequencyOf(row.item(0));
        // Beats are turned into seconds: a note starts within the clip's first minute and lasts
        // at most as long as a tone may.
        const float start = row.item(1).real(JsonRange::from(0.0, kMaxStartSeconds / beat));
        note.length = row.item(2).real(JsonRange::above(0.0, kMaxNoteSeconds / beat)) * beat;
        note.gain = row.size() == 4 ? row.item(3).real(JsonRange::from(0.0, 8.0)) : 1.0f;
        p.spend(note.cost(), "notes");
        // Starts count from the beginning of the phrase, not from the previous row, so rows may
        // overlap or come in any order. Beat 3 at tempo 120 is 1.5 seconds in.
        phrase.emplace_back(note, static_cast<size_t>(start * beat * AudioClip::kFrequency));
    }
    return [phrase = std::move(phrase)] {
        std::vector<float> out;
        for (const auto& [note, offset] : phrase) note.renderInto(out, offset);
        return out;
    };
}
