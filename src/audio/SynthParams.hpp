#pragma once

#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonCursor.hpp"

// The parameters of one synth recipe, read from the sound definitions file. Every read checks the
// type and range and names the entry on failure (SoundDataError with a JSON pointer); finish()
// rejects keys that no read asked for, so a misspelt parameter is an error, not a silent default.
class SynthParams {
  public:
    // Rows of a list (notes, partials, chords, ...) and the cues of the table, at most.
    static constexpr size_t kMaxRows = 256;
    // The synthesis one cue may ask for, in seconds of one voice (a partial, a formant, a
    // crackling pop each count as one): the game's theme, its largest cue, asks for about 70.
    static constexpr double kMaxVoiceSeconds = 2000.0;

    // `object` must outlive the reader. An absent object (null) reads as an empty one.
    SynthParams(const nlohmann::json& object, std::string file, std::string pointer);

    // Each read marks its key as used; `fallback` when the key is absent, a failure when it is wrong.
    bool has(const std::string& key) const;
    float number(const std::string& key, float fallback, float low, float high) const;
    float number(const std::string& key, float low, float high) const;  // required
    bool flag(const std::string& key, bool fallback) const;
    std::string text(const std::string& key, const std::string& fallback) const;
    std::string choice(const std::string& key, const std::string& fallback,
                       std::initializer_list<std::string_view> allowed) const;
    // A pitch: a number of Hz or a note name ("A4", "F#5", "Bb3").
    float frequency(const std::string& key, float fallback) const;
    float frequency(const std::string& key) const;  // required
    // A nested object (empty when absent) and a list of objects.
    SynthParams object(const std::string& key) const;
    std::vector<SynthParams> objects(const std::string& key) const;
    // The rows of a required, non-empty list of at most kMaxRows, for the recipes that read
    // their own rows (each row read with the cursor's checks).
    std::vector<JsonCursor> rows(const std::string& key) const;

    // Counts `voiceSeconds` of synthesis against the cue's budget (shared by the nested objects
    // of one cue), failing at `key` once the cue asks for more than kMaxVoiceSeconds in all.
    void spend(double voiceSeconds, const std::string& key) const;
    double spent() const { return *spent_; }

    // Throws SoundDataError at `key` of this object; pointer() is that key's JSON pointer.
    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;
    std::string pointer(const std::string& key) const;
    const std::string& file() const { return cursor_.file(); }
    // The JSON pointer of this object.
    const std::string& where() const { return cursor_.pointer(); }
    // Fails on the first key that was never read.
    void finish() const;

    // Hz of a note name, or nothing when the text is not one.
    static std::optional<float> noteFrequency(std::string_view name);
    // Hz of a number or a note name held at `value`; fails there otherwise.
    static float frequencyOf(const JsonCursor& value);
    // Fails unless `row` is a list of `least` to `most` entries: "must be " + shape.
    static void expectRow(const JsonCursor& row, size_t least, size_t most, const std::string& shape);

  private:
    SynthParams(JsonCursor cursor, std::shared_ptr<double> spent);
    std::optional<JsonCursor> find(const std::string& key) const;
    JsonCursor required(const std::string& key) const;

    JsonCursor cursor_;
    mutable std::set<std::string> used_;
    std::shared_ptr<double> spent_;
};
