#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The parameters of one synth recipe, read from the sound definitions file. Every read checks the
// type and range and names the entry on failure (SoundDataError with a JSON pointer); finish()
// rejects keys that no read asked for, so a misspelt parameter is an error, not a silent default.
class SynthParams {
  public:
    // `object` must outlive the reader. An absent object (null) reads as an empty one.
    SynthParams(const nlohmann::json& object, std::string file, std::string pointer);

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
    // A required list of anything, for the recipes that read their own rows.
    const nlohmann::json& list(const std::string& key) const;

    [[noreturn]] void fail(const std::string& key, const std::string& problem) const;
    std::string pointer(const std::string& key) const;
    const std::string& file() const { return file_; }
    // The JSON pointer of this object.
    const std::string& where() const { return pointer_; }
    // Fails on the first key that was never read.
    void finish() const;

    // Hz of a note name, or nothing when the text is not one.
    static std::optional<float> noteFrequency(std::string_view name);
    // Hz of a number or a note name held in `value`; fails at `where` otherwise.
    static float frequencyOf(const nlohmann::json& value, const std::string& file, const std::string& where);

  private:
    const nlohmann::json* find(const std::string& key) const;

    const nlohmann::json* object_;
    std::string file_;
    std::string pointer_;
    mutable std::set<std::string> used_;
};
