/*
 * Reads a sound's settings up front and hands back a closure that renders the samples later. Bad
 * input is thus met when the recipe is built, and the closure captures its notes by value instead
 * of the parameters. Tones and phrases read their timbre the same way; a phrase renders all its
 * notes into one buffer, each at its own offset.
 */
#include "engine/audio/TonalRecipes.hpp"

#include <utility>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/SynthNote.hpp"
#include "engine/audio/SynthParams.hpp"

SynthRenderer TonalRecipes::tone(const SynthParams& p) {
    SynthNote note = SynthNote::readTimbre(p);
    note.freq = p.frequency("freq");
    note.freqEnd = p.frequency("freqEnd", 0.0f);
    note.sweepTime = p.number("sweepTime", 0.0f, 0.0f, 30.0f);
    note.length = p.number("duration", 0.001f, 30.0f);
    return [note] {
        std::vector<float> out;
        note.renderInto(out, 0);
        return out;
    };
}

SynthRenderer TonalRecipes::notes(const SynthParams& p) {
    SynthNote timbre = SynthNote::readTimbre(p);
    const float beat = 60.0f / p.number("tempo", 120.0f, 20.0f, 600.0f);
    const nlohmann::json& rows = p.list("notes");
    std::vector<std::pair<SynthNote, size_t>> phrase;
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        std::string where = p.pointer("notes") + "/" + std::to_string(i);
        bool ok = row.is_array() && (row.size() == 3 || row.size() == 4);
        // Starts at 1 because the pitch in slot 0 need not be a number; frequencyOf judges it
        // below.
        for (size_t k = 1; ok && k < row.size(); ++k) ok = row[k].is_number() && row[k].get<float>() >= 0.0f;
        if (!ok || row[2].get<float>() <= 0.0f)
            p.fail("notes", "row " + std::to_string(i) +
                                " must be [pitch, startBeat, beats] or [pitch, startBeat, beats, gain]");
        SynthNote note = timbre;
        note.freq = SynthParams::frequencyOf(row[0], p.file(), where + "/0");
        note.length = row[2].get<float>() * beat;
        note.gain = row.size() == 4 ? row[3].get<float>() : 1.0f;
        // At tempo 120 a beat is 0.5 s, so start beat 3 puts the note 1.5 * kFrequency samples in,
        // rounded down.
        phrase.emplace_back(note, static_cast<size_t>(row[1].get<float>() * beat * AudioClip::kFrequency));
    }
    return [phrase = std::move(phrase)] {
        std::vector<float> out;
        for (const auto& [note, offset] : phrase) note.renderInto(out, offset);
        return out;
    };
}
