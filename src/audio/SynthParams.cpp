/*
 * Turns one recipe's JSON object into checked values. The typed reads go through find(), which
 * records the key in used_ before looking it up, and finish() then compares that set with the keys
 * present, so it has to run after the last read. A nested reader gets its own cursor and its own
 * used_ set, so it needs its own finish(), but it shares the parent's spent_ total.
 */
#include "audio/SynthParams.hpp"

#include <cmath>

#include "audio/SoundDataError.hpp"

namespace {
// Stands in for an absent object. It has static storage because a cursor's object must outlive the
// reader.
const nlohmann::json kEmpty = nlohmann::json::object();
constexpr size_t kMaxText = 2000;  // a cue name, a recipe, the file's note
}  // namespace

// Both arms of the conditional are lvalues of the same type, so the cursor is given the caller's
// object itself, not a temporary copy. Each reader built here starts a new budget at zero; nested
// readers take the private constructor instead.
SynthParams::SynthParams(const nlohmann::json& object, std::string file, std::string pointer)
    : SynthParams(JsonCursor(object.is_null() ? kEmpty : object, std::move(file), std::move(pointer)),
                  std::make_shared<double>(0.0)) {}

SynthParams::SynthParams(JsonCursor cursor, std::shared_ptr<double> spent)
    : cursor_(std::move(cursor)), spent_(std::move(spent)) {
    if (!cursor_.isObject()) cursor_.fail("must be an object, not " + cursor_.kind());
}

std::optional<JsonCursor> SynthParams::find(const std::string& key) const {
    used_.insert(key);
    return cursor_.find(key);
}

JsonCursor SynthParams::required(const std::string& key) const {
    std::optional<JsonCursor> value = find(key);
    if (!value) fail(key, "is missing");
    return *value;
}

bool SynthParams::has(const std::string& key) const {
    // Does not mark the key as used: a key that is only tested here and never read is still
    // rejected by finish().
    return cursor_.has(key);
}

std::string SynthParams::pointer(const std::string& key) const {
    return JsonCursor::child(cursor_.pointer(), key);
}

void SynthParams::spend(double voiceSeconds, const std::string& key) const {
    *spent_ += voiceSeconds;
    // Landing exactly on the limit passes. With 1990 already spent, a request for 15 makes 2005
    // and fails at the key that crossed the line, even if earlier keys cost more.
    if (*spent_ > kMaxVoiceSeconds)
        fail(key, "makes the cue ask for more than " + JsonRange::show(kMaxVoiceSeconds) +
                      " seconds of synthesis (seconds of sound times voices)");
}

void SynthParams::fail(const std::string& key, const std::string& problem) const {
    throw SoundDataError(file(), pointer(key), problem);
}

float SynthParams::number(const std::string& key, float fallback, float low, float high) const {
    std::optional<JsonCursor> value = find(key);
    // The fallback is returned without a range check, so a caller may pass a value outside
    // low..high to mean "not given".
    return value ? value->real(JsonRange::from(low, high)) : fallback;
}

float SynthParams::number(const std::string& key, float low, float high) const {
    return required(key).real(JsonRange::from(low, high));
}

bool SynthParams::flag(const std::string& key, bool fallback) const {
    std::optional<JsonCursor> value = find(key);
    return value ? value->boolean() : fallback;
}

std::string SynthParams::text(const std::string& key, const std::string& fallback) const {
    std::optional<JsonCursor> value = find(key);
    return value ? value->string(kMaxText) : fallback;
}

std::string SynthParams::choice(const std::string& key, const std::string& fallback,
                                std::initializer_list<std::string_view> allowed) const {
    std::optional<JsonCursor> value = find(key);
    if (!value) return fallback;
    return value->choice(std::vector<std::string>(allowed.begin(), allowed.end()));
}

std::optional<float> SynthParams::noteFrequency(std::string_view name) {
    // Semitones above C, because octave numbers change at C: A4 and B4 lie above C4.
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2) return std::nullopt;
    char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kSemitones[letter - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        // The semitone may leave 0..11 and still comes out right: "B#4" gives 12 and so the pitch
        // of C5, "Cb4" gives -1 and so that of B3.
        ++semitone;
        ++i;
    } else if (name[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must remain, so "A10" is refused. The length is tested first, which keeps
    // name[i] in bounds for a text such as "A#".
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
    int octave = name[i] - '0';
    // "A4" gives 12 * 5 + 9 = 69, hence 440 Hz; "Bb3" gives 12 * 4 + 10 = 58, eleven semitones
    // lower, about 233 Hz.
    int midi = 12 * (octave + 1) + semitone;
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

float SynthParams::frequencyOf(const JsonCursor& value) {
    const char* expected = "must be a frequency in Hz (0 to 20000) or a note name such as \"A4\"";
    if (value.value().is_number()) {
        const double hz = value.value().get<double>();
        if (!(hz > 0.0 && hz <= 20000.0)) value.fail(expected);
        return static_cast<float>(hz);
    }
    // Note names need no range check: the highest, "B#9", is about 16744 Hz. Text that is no note
    // name falls through to the same failure as a wrong type.
    if (value.value().is_string())
        if (auto hz = noteFrequency(value.value().get_ref<const std::string&>())) return *hz;
    value.fail(expected);
}

void SynthParams::expectRow(const JsonCursor& row, size_t least, size_t most, const std::string& shape) {
    if (!row.value().is_array() || row.size() < least || row.size() > most) row.fail("must be " + shape);
}

float SynthParams::frequency(const std::string& key, float fallback) const {
    std::optional<JsonCursor> value = find(key);
    return value ? frequencyOf(*value) : fallback;
}

float SynthParams::frequency(const std::string& key) const {
    return frequencyOf(required(key));
}

SynthParams SynthParams::object(const std::string& key) const {
    std::optional<JsonCursor> value = find(key);
    // An absent object still carries the pointer of its key, so a required read inside it fails at
    // the right place.
    return SynthParams(value ? *value : JsonCursor(kEmpty, file(), pointer(key)), spent_);
}

std::vector<SynthParams> SynthParams::objects(const std::string& key) const {
    std::vector<SynthParams> out;
    for (const JsonCursor& row : rows(key)) out.push_back(SynthParams(row, spent_));
    return out;
}

std::vector<JsonCursor> SynthParams::rows(const std::string& key) const {
    const JsonCursor list = required(key);
    if (!list.value().is_array() || list.size() == 0) list.fail("must be a non-empty list");
    return list.items(1, kMaxRows);
}

void SynthParams::finish() const {
    for (const std::string& key : cursor_.keys())
        if (!used_.count(key)) fail(key, "is not a parameter of this recipe");
}
