/*
 * Reads typed values out of one JSON object and turns every mismatch into a SoundDataError that
 * names the file and the JSON pointer. The typed reads go through find, which records the key as
 * used; finish then compares the object's keys with that record, so it belongs after the last
 * read. Nested objects get readers of their own, with a longer pointer and a separate record.
 */
#include "engine/audio/SynthParams.hpp"

#include <cmath>
#include <sstream>

#include "engine/audio/SoundDataError.hpp"

namespace {
// Stands in for absent objects; being static, it outlives the readers that point to it.
const nlohmann::json kEmpty = nlohmann::json::object();

std::string describeRange(float low, float high) {
    std::ostringstream out;
    out << "must be a number from " << low << " to " << high;
    return out.str();
}
}  // namespace

// Keeps a pointer to the JSON, not a copy. The body uses the members because the parameters have
// been moved from.
SynthParams::SynthParams(const nlohmann::json& object, std::string file, std::string pointer)
    : object_(object.is_null() ? &kEmpty : &object), file_(std::move(file)), pointer_(std::move(pointer)) {
    if (!object_->is_object()) throw SoundDataError(file_, pointer_, "must be an object");
}

const nlohmann::json* SynthParams::find(const std::string& key) const {
    // Recorded even when the key is absent, and mutable so that const reads can do it.
    used_.insert(key);
    auto it = object_->find(key);
    return it == object_->end() ? nullptr : &*it;
}

// Does not mark the key as used: one that is only tested here still fails in finish().
bool SynthParams::has(const std::string& key) const {
    return object_->contains(key);
}

// For a reader at "/cues/4", the key "a/b" gives "/cues/4/a~1b".
std::string SynthParams::pointer(const std::string& key) const {
    // JSON pointer escaping: "~" is "~0" and "/" is "~1".
    std::string escaped;
    for (char c : key) {
        if (c == '~')
            escaped += "~0";
        else if (c == '/')
            escaped += "~1";
        else
            escaped += c;
    }
    return pointer_ + "/" + escaped;
}

void SynthParams::fail(const std::string& key, const std::string& problem) const {
    throw SoundDataError(file_, pointer(key), problem);
}

float SynthParams::number(const std::string& key, float fallback, float low, float high) const {
    const nlohmann::json* value = find(key);
    if (!value) return fallback;
    if (!value->is_number()) fail(key, describeRange(low, high));
    float v = value->get<float>();
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(v >= low && v <= high)) fail(key, describeRange(low, high));
    return v;
}

float SynthParams::number(const std::string& key, float low, float high) const {
    if (!has(key)) fail(key, "is missing");
    // The 0 is never returned, because the key is known to be present.
    return number(key, 0.0f, low, high);
}

bool SynthParams::flag(const std::string& key, bool fallback) const {
    const nlohmann::json* value = find(key);
    if (!value) return fallback;
    if (!value->is_boolean()) fail(key, "must be true or false");
    return value->get<bool>();
}

std::string SynthParams::text(const std::string& key, const std::string& fallback) const {
    const nlohmann::json* value = find(key);
    if (!value) return fallback;
    if (!value->is_string()) fail(key, "must be a string");
    return value->get<std::string>();
}

// The fallback is checked as well, so an absent key fails when its fallback is not among the
// allowed words.
std::string SynthParams::choice(const std::string& key, const std::string& fallback,
                                std::initializer_list<std::string_view> allowed) const {
    std::string value = text(key, fallback);
    for (std::string_view a : allowed)
        if (value == a) return value;
    std::string list;
    for (std::string_view a : allowed) list += (list.empty() ? "\"" : ", \"") + std::string(a) + "\"";
    fail(key, "must be one of " + list + ", not \"" + value + "\"");
}

// Takes a capital letter A to G, an optional "#" or "b", and one octave digit. "Bb3" is semitone
// 11 - 1 = 10, MIDI note 12 * 4 + 10 = 58, and so about 233.1 Hz.
std::optional<float> SynthParams::noteFrequency(std::string_view name) {
    // Semitones above C, since octave numbers change at C and not at A.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitones[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one character must be left, and it must be a digit. The size test comes first, so
    // "A#" is turned down before name[i] is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    int octave = name[i] - '0';
    // MIDI numbering puts C4 at 60 and A4 at 69, the 440 Hz reference below; twelve semitones
    // double the frequency.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

float SynthParams::frequencyOf(const nlohmann::json& value, const std::string& file,
                               const std::string& where) {
    if (value.is_number()) {
        float hz = value.get<float>();
        // A number out of range falls through to the same error as a bad note name or a wrong
        // type.
        if (hz > 0.0f && hz <= 20000.0f) return hz;
    } else if (value.is_string()) {
        if (auto hz = noteFrequency(value.get<std::string>())) return *hz;
    }
    throw SoundDataError(file, where, "must be a frequency in Hz (0 to 20000) or a note name such as \"A4\"");
}

float SynthParams::frequency(const std::string& key, float fallback) const {
    const nlohmann::json* value = find(key);
    if (!value) return fallback;
    return frequencyOf(*value, file_, pointer(key));
}

float SynthParams::frequency(const std::string& key) const {
    if (!has(key)) fail(key, "is missing");
    return frequency(key, 0.0f);
}

// Marks only `key` itself as used in this reader. Unknown keys inside the nested object are
// noticed only by calling finish() on the returned reader.
SynthParams SynthParams::object(const std::string& key) const {
    const nlohmann::json* value = find(key);
    return SynthParams(value ? *value : kEmpty, file_, pointer(key));
}

// The list must be present and non-empty, as list() demands. Each row's pointer ends in its index,
// such as "/layers/0", and a null row reads as an empty object.
std::vector<SynthParams> SynthParams::objects(const std::string& key) const {
    const nlohmann::json& rows = list(key);
    std::vector<SynthParams> out;
    for (size_t i = 0; i < rows.size(); ++i)
        out.emplace_back(rows[i], file_, pointer(key) + "/" + std::to_string(i));
    return out;
}

// The reference points into the caller's JSON document, so it is valid only as long as that is.
const nlohmann::json& SynthParams::list(const std::string& key) const {
    const nlohmann::json* value = find(key);
    if (!value) fail(key, "is missing");
    if (!value->is_array() || value->empty()) fail(key, "must be a non-empty list");
    return *value;
}

void SynthParams::finish() const {
    // Looks at this object's own keys only, not at those of nested objects.
    for (auto it = object_->begin(); it != object_->end(); ++it)
        if (!used_.count(it.key())) fail(it.key(), "is not a parameter of this recipe");
}
