/*
 * Checks the sound table and the recipes that turn its JSON into samples, from one tone up to
 * whole cue files. The tests of single recipes call the synth helper and skip the bank, while the
 * bank tests load the game's own table, hand documents straight to SoundBank::parse or write small
 * files into a TempDir. Two properties run through them: a clip makes its samples late, so wrong
 * data has to be reported while parsing, and a loaded table is shared, so loading one path twice
 * gives one object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>

#include "TempDir.hpp"
#include "audio/SoundBank.hpp"
#include "audio/SoundDataError.hpp"
#include "audio/SoundSynth.hpp"
#include "audio/SynthParams.hpp"
#include "shell/AudioManager.hpp"

namespace {
using nlohmann::json;

// The sum is kept in double because a float total would lose small squares over tens of thousands
// of samples. An empty clip gives 0 instead of a division by zero. A clip that is half silence and
// half at 0.5 gives about 0.354.
float rms(const std::vector<float>& s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// The file name and the pointer passed here serve as the place that errors in params are reported
// at. The returned clip has not made its samples yet.
std::shared_ptr<const AudioClip> synth(const std::string& recipe, const json& params, bool loop = false) {
    return SoundSynth::prepare("test", recipe, SynthParams(params, "test.json", "/params"), loop);
}

TEST(SoundBankTest, EveryCueOfTheGameIsDefinedAndSynthesizesAudibleSound) {
    const std::set<std::string> cueTable = {"Theme1",      "ButtonClick", "ButtonClick2",  "ExitButtonClick",
                                            "Claim",       "ClaimReward", "BuySuccessful", "BuyFail",
                                            "Win",         "Lost",        "Tick",          "Woosh1",
                                            "Woosh2",      "star1",       "star2",         "star3",
                                            "nostar",      "PinHit",      "WaterOnFire",   "WomanAlarmed",
                                            "Duck3",       "Duck2",       "DinoWalk",      "DinoBite",
                                            "DinoDead",    "GetFruit1",   "GetFruit2",     "GetFruit3",
                                            "WoodBurn",    "RockHitWood", "WoodBreak",     "RockHit",
                                            "BoulderMove", "BambooBoing"};
    auto cues = SoundBank::load(AudioManager::soundTablePath());
    std::set<std::string> defined;
    for (const CueDefinition& cue : *cues) {
        SCOPED_TRACE(cue.name);
        defined.insert(cue.name);
        // Must be an ASSERT, since the lines below dereference the clip.
        ASSERT_TRUE(cue.clip);
        EXPECT_GT(cue.clip->length(), 0.01f);
        EXPECT_GT(cue.clip->peak(), 0.5f);
        // The peak alone could come from one stray click, so the average level has to reach 0.02
        // too, about -34 dB.
        EXPECT_GT(rms(cue.clip->samples()), 0.02f);
        EXPECT_GT(cue.volume, 0.0f);
        EXPECT_EQ(cue.group, cue.name == "Theme1" ? "Music" : "SoundEffect");
    }
    // Comparing the sets works both ways: a listed cue that the table lacks fails, and so does a
    // cue in the table that is not listed. A new cue has to be added in both places.
    EXPECT_EQ(defined, cueTable);
}

TEST(SoundBankTest, TheThemeIsALoopOfSeveralSecondsAndEveryLoopIsSeamless) {
    auto cues = SoundBank::load(AudioManager::soundTablePath());
    for (const CueDefinition& cue : *cues) {
        if (cue.name == "Theme1") {
            EXPECT_TRUE(cue.loop);
            EXPECT_GT(cue.clip->length(), 6.0f);
        }
        // A cue that plays once may end anywhere, so the seam is measured on loops alone.
        if (!cue.loop) continue;
        SCOPED_TRACE(cue.name);
        const std::vector<float>& s = cue.clip->samples();
        float steepest = 0.0f;
        for (size_t i = 1; i < s.size(); ++i) steepest = std::max(steepest, std::fabs(s[i] - s[i - 1]));
        // When a loop restarts, playback jumps from the last sample to the first. That jump may be
        // no larger than the steepest step inside the clip, or it would be heard as a click. With
        // a steepest step of 0.08, a front of 0.01 and a back of -0.03 give 0.04 and pass.
        EXPECT_LE(std::fabs(s.front() - s.back()), steepest);
    }
}

TEST(SoundBankTest, AFileIsSynthesizedOncePerRun) {
    // The returned pointers are compared, not the cues behind them, so a second synthesis with
    // equal samples would still fail.
    EXPECT_EQ(SoundBank::load(AudioManager::soundTablePath()),
              SoundBank::load(AudioManager::soundTablePath()));
}

TEST(SoundSynthTest, AClipIsSynthesizedOnlyWhenFirstAskedFor) {
    auto clip = synth("tone", {{"freq", 300}, {"duration", 0.2}});
    // Has to come before length(), because asking for the length already makes the samples.
    EXPECT_FALSE(clip->isMade());
    EXPECT_NEAR(clip->length(), 0.22f, 0.001f);  // the duration plus the default release
    EXPECT_TRUE(clip->isMade());
}

TEST(SoundSynthTest, RecipesAreDeterministic) {
    json params = {{"layers",
                    {{{"recipe", "noise"}, {"filter", "bandpass"}, {"cutoff", 800}, {"duration", 0.1}},
                     {{"recipe", "crackle"}, {"duration", 0.1}, {"rate", 200}},
                     {{"recipe", "formant"},
                      {"duration", 0.1},
                      {"pitch", {{0, 200}}},
                      {"jitter", 0.5},
                      {"formants", {{700, 100, 1}}}}}}};
    // Two separate clips must agree sample for sample. Noise, crackle and jitter are the parts
    // that need random numbers, so their source has to start from the same point for each clip.
    EXPECT_EQ(synth("layers", params)->samples(), synth("layers", params)->samples());
}

TEST(SoundSynthTest, NotesSoundAtTheirPitch) {
    // Equal temperament around A4 = 440: C4 lies nine semitones below, 440 * 2^(-9/12) = 261.63,
    // and F#5 nine above. Bb3, eleven below, covers flats.
    EXPECT_NEAR(*SynthParams::noteFrequency("A4"), 440.0f, 0.01f);
    EXPECT_NEAR(*SynthParams::noteFrequency("C4"), 261.63f, 0.01f);
    EXPECT_NEAR(*SynthParams::noteFrequency("F#5"), 739.99f, 0.01f);
    EXPECT_NEAR(*SynthParams::noteFrequency("Bb3"), 233.08f, 0.01f);
    // An unknown letter or a missing octave gives an empty result, not an exception, so the caller
    // can report where the bad name stands.
    EXPECT_FALSE(SynthParams::noteFrequency("H4"));
    EXPECT_FALSE(SynthParams::noteFrequency("A"));

    // One second of a held A4 crosses zero upwards 440 times.
    auto clip = synth("tone", {{"freq", "A4"}, {"duration", 1.0}, {"attack", 0}});
    const auto& s = clip->samples();
    int rises = 0;
    // Stops after one second of samples, which keeps the release tail out of the count. The
    // tolerance of 1 covers a crossing that falls on either edge of that second.
    for (size_t i = 1; i < static_cast<size_t>(AudioClip::kFrequency); ++i)
        rises += s[i - 1] < 0.0f && s[i] >= 0.0f;
    EXPECT_NEAR(rises, 440, 1);
}

TEST(SoundSynthTest, ClipsAreNormalizedToTheirPeak) {
    // No peak is given here, so this also fixes the default of 0.9. The noise below replaces it
    // through its own parameter.
    EXPECT_NEAR(synth("tone", {{"freq", 300}, {"duration", 0.2}})->peak(), 0.9f, 1e-4f);
    EXPECT_NEAR(synth("noise", {{"duration", 0.2}, {"peak", 0.5}})->peak(), 0.5f, 1e-4f);
}

// One wrong document with the JSON pointer its error must carry. The problem is just a fragment of
// the message, so the wording around it may change.
struct BadEntry {
    const char* what;
    json document;
    std::string pointer;
    std::string problem;
};

TEST(SoundBankTest, AWrongEntryIsAnErrorNamingTheFileAndTheEntry) {
    json tone = {{"name", "Beep"}, {"recipe", "tone"}, {"params", {{"freq", 440}, {"duration", 0.1}}}};
    // Starts from a fresh valid document of two equal cues and overwrites one spot. Indexing by
    // pointer creates a key that does not exist, which is how the misspelt ones get in:
    // "/cues/0/lopp" adds a key to the first cue and leaves the second valid.
    auto with = [&](const std::string& pointer, json value) {
        json doc = {{"cues", {tone, tone}}};
        doc[json::json_pointer(pointer)] = std::move(value);
        return doc;
    };
    // Braces around pairs that begin with a string build an object, so the short note row needs
    // json::array; {"A4", 1} could become {"A4": 1}. json(31, "C") is a list of 31 chords, and at
    // tempo 60 with four beats each they last 124 seconds. The 257 chords would also run past two
    // minutes, so the entry limit has to be checked first. 1e39 is beyond the largest float, yet
    // must be reported as out of range. Eighty layers of 25 seconds make exactly 2000, so the
    // error at index 79 shows that more than bare durations is counted.
    const BadEntry cases[] = {
        {"no cue list", json{{"sounds", json::array()}}, "/cues", "is missing"},
        {"a stray top-level key", json{{"cues", {tone}}, {"sounds", 1}}, "/sounds", "is not a parameter"},
        {"an empty cue list", json{{"cues", json::array()}}, "/cues", "non-empty list"},
        {"a cue without a name", with("/cues/1/name", ""), "/cues/1/name", "non-empty string"},
        {"an unknown recipe", with("/cues/0/recipe", "whistle"), "/cues/0/recipe",
         "unknown recipe \"whistle\""},
        {"an unknown group", with("/cues/0/group", "Voices"), "/cues/0/group", "\"Voices\" is not one of"},
        {"a volume out of range", with("/cues/1/volume", 1.5), "/cues/1/volume", "from 0 to 1"},
        {"a misspelt cue key", with("/cues/0/lopp", true), "/cues/0/lopp", "is not a parameter"},
        {"a misspelt parameter", with("/cues/0/params/freqq", 3), "/cues/0/params/freqq",
         "is not a parameter"},
        {"a text for a number", with("/cues/0/params/duration", "long"), "/cues/0/params/duration",
         "must be a number"},
        {"a missing parameter",
         json{{"cues", {{{"name", "X"}, {"recipe", "tone"}, {"params", {{"freq", 440}}}}}}},
         "/cues/0/params/duration", "is missing"},
        {"a bad note name", with("/cues/1/params/freq", "H2"), "/cues/1/params/freq", "note name"},
        {"a bad layer",
         json{{"cues",
               {{{"name", "X"},
                 {"recipe", "layers"},
                 {"params",
                  {{"layers",
                    {{{"recipe", "tone"}, {"freq", 300}, {"duration", 0.1}},
                     {{"recipe", "noise"}, {"filter", "lowpass"}, {"duration", 0.1}}}}}}}}}},
         "/cues/0/params/layers/1/cutoff", "is missing"},
        {"a bad chord",
         json{{"cues",
               {{{"name", "X"},
                 {"recipe", "song"},
                 {"params", {{"tempo", 100}, {"chords", {"C", "G", "Xm"}}}}}}}},
         "/cues/0/params/chords/2", "must be a chord"},
        {"a song as a layer",
         json{{"cues",
               {{{"name", "X"},
                 {"recipe", "layers"},
                 {"params", {{"layers", {{{"recipe", "song"}, {"tempo", 100}, {"chords", {"C"}}}}}}}}}}},
         "/cues/0/params/layers/0/recipe", "cannot be a layer"},
        {"a note starting past the first minute",
         json{{"cues",
               {{{"name", "X"},
                 {"recipe", "notes"},
                 {"params", {{"tempo", 60}, {"notes", {{"A4", 61, 1}}}}}}}}},
         "/cues/0/params/notes/0/1", "must be from 0 to 60"},
        {"a note row of the wrong shape",
         json{{"cues",
               {{{"name", "X"},
                 {"recipe", "notes"},
                 {"params", {{"notes", json::array({json::array({"A4", 1})})}}}}}}},
         "/cues/0/params/notes/0", "must be [pitch, startBeat, beats]"},
        {"a partial past its range",
         json{{"cues",
               {{{"name", "X"},
                 {"recipe", "tone"},
                 {"params", {{"freq", 300}, {"duration", 0.1}, {"partials", {{1, 1}, {1e39, 1}}}}}}}}},
         "/cues/0/params/partials/1/0", "must be from 0 to 64"},
        {"a song past two minutes",
         json{
             {"cues",
              {{{"name", "X"}, {"recipe", "song"}, {"params", {{"tempo", 60}, {"chords", json(31, "C")}}}}}}},
         "/cues/0/params/chords", "the song would last 124 seconds; a song is at most 120 seconds long"},
        {"a list past its rows",
         json{{"cues",
               {{{"name", "X"},
                 {"recipe", "song"},
                 {"params", {{"tempo", 300}, {"chords", json(257, "C")}}}}}}},
         "/cues/0/params/chords", "must have at most 256 entries (it has 257)"},
        {"more synthesis than a cue may ask for",
         json{{"cues",
               {{{"name", "X"},
                 {"recipe", "layers"},
                 {"params", {{"layers", json(100, {{"recipe", "noise"}, {"duration", 25}})}}}}}}},
         "/cues/0/params/layers/79/duration", "more than 2000 seconds of synthesis"},
    };
    for (const BadEntry& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            SoundBank::parse(c.document, "sounds.json");
            // Reached when parse did not throw. ADD_FAILURE does not leave the test, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const SoundDataError& e) {
            EXPECT_EQ(e.file(), "sounds.json");
            EXPECT_EQ(e.pointer(), c.pointer);
            // Fixes the layout of the message: file, pointer, then the problem, with a colon and a
            // space after the first two.
            EXPECT_NE(std::string(e.what()).find("sounds.json: " + c.pointer + ": "), std::string::npos)
                << e.what();
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(SoundBankTest, AMissingOrBrokenFileIsAnErrorNamingTheFile) {
    TempDir dir;
    std::string missing = (dir / "nowhere.json").string();
    std::string broken = (dir / "broken.json").string();
    // The unnamed stream closes at the end of the statement, so the text is on disk before load
    // reads it. The list is left open to make the JSON invalid.
    std::ofstream(broken) << "{ \"cues\": [ ";
    for (const auto& [path, problem] :
         {std::pair{missing, "cannot be read"}, std::pair{broken, "not valid JSON"}}) {
        try {
            SoundBank::load(path);
            ADD_FAILURE() << path << " accepted";
        } catch (const SoundDataError& e) {
            EXPECT_EQ(e.file(), path);
            EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what();
        }
    }
    // A failure is not remembered: once fixed, the file loads.
    std::ofstream(broken) << R"({ "cues": [ { "name": "Beep", "recipe": "tone",
                                            "params": { "freq": 440, "duration": 0.1 } } ] })";
    // Same path as the failed load above. If that failure had been stored under the path, the
    // corrected file would never be read.
    EXPECT_EQ(SoundBank::load(broken)->at(0).name, "Beep");
}
}  // namespace
