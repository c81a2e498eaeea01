/*
 * Turns chord symbols, a melody and drum patterns into one looping tune. song() reads and checks
 * its parameters up front and places notes and noise bursts on a beat grid held by a SongWriter.
 * The renderer it returns owns that writer, so samples are made only when it is called. Lead, pad,
 * bass and drums go through the same writer, which also adds up their cost for the spend() call
 * once the last part is in.
 */
#include "audio/SongRecipe.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "audio/AudioClip.hpp"
#include "audio/SoundDataError.hpp"
#include "audio/SynthNoise.hpp"
#include "audio/SynthNote.hpp"
#include "audio/SynthParams.hpp"
#include "audio/SynthRandom.hpp"

namespace {
constexpr double kMaxSongSeconds = AudioClip::kMaxSeconds;

struct Chord {
    int root = 0;  // semitone above C
    std::vector<int> intervals;
};

// Splits a symbol into a root letter, an optional # or b, and a quality that must match exactly.
// "Bbmaj7" starts at 11 for B, drops to 10 for the flat, and "maj7" gives 0, 4, 7, 11. When it
// returns false the chord may already hold a root, so the result must not be used.
bool parseChord(const std::string& symbol, Chord& chord) {
    static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (symbol.empty() || symbol[0] < 'A' || symbol[0] > 'G') return false;
    chord.root = kSemitones[symbol[0] - 'A'];
    size_t i = 1;
    // The root is not wrapped into the octave: "Cb" gives -1 and "B#" gives 12. midiOf() only adds
    // it, so these land just below and exactly one octave above that octave's C.
    if (i < symbol.size() && (symbol[i] == '#' || symbol[i] == 'b'))
        chord.root += symbol[i++] == '#' ? 1 : -1;
    std::string quality = symbol.substr(i);
    if (quality.empty())
        chord.intervals = {0, 4, 7};
    else if (quality == "m")
        chord.intervals = {0, 3, 7};
    else if (quality == "7")
        chord.intervals = {0, 4, 7, 10};
    else if (quality == "m7")
        chord.intervals = {0, 3, 7, 10};
    else if (quality == "maj7")
        chord.intervals = {0, 4, 7, 11};
    else if (quality == "sus2")
        chord.intervals = {0, 2, 7};
    else if (quality == "sus4")
        chord.intervals = {0, 5, 7};
    else if (quality == "dim")
        chord.intervals = {0, 3, 6};
    else if (quality == "aug")
        chord.intervals = {0, 4, 8};
    else
        return false;
    return true;
}

// Equal temperament around MIDI note 69 at 440 Hz: twelve steps double the frequency, so 81 gives
// 880 Hz and 57 gives 220 Hz.
float midiToHz(int midi) {
    return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

// Octave 4 starts at MIDI 60, so the third of a C major chord there is 12 * 5 + 0 + 4 = 64.
int midiOf(const Chord& chord, int octave, int interval) {
    return 12 * (octave + 1) + chord.root + interval;
}

// Beats within a bar, for the drum and bass patterns.
std::vector<float> readBeats(const SynthParams& p, const std::string& key, std::vector<float> fallback,
                             float barBeats) {
    if (!p.has(key)) return fallback;
    std::vector<float> beats;
    for (const JsonCursor& row : p.rows(key)) {
        const float beat = row.real(JsonRange::from(0.0, barBeats));
        // A beat equal to barBeats is already the first beat of the next bar, so it is refused on
        // top of the range check. In a bar of 4, 3.5 passes and 4 fails.
        if (beat >= barBeats)
            row.fail("must be a beat within the bar (below " + JsonRange::show(barBeats) + ")");
        beats.push_back(beat);
    }
    return beats;
}

// Collects the notes of the song on the beat grid; render() plays them all into one loop.
class SongWriter {
  public:
    SongWriter(float beatSeconds, size_t loopSamples) : beat_(beatSeconds), loop_(loopSamples) {}

    void note(const SynthNote& note, float startBeat) {
        notes_.push_back({note, sampleAt(startBeat)});
        cost_ += note.cost();
    }
    void noise(const SynthNoise& noise, float startBeat) {
        noises_.push_back({noise, sampleAt(startBeat)});
        cost_ += noise.cost();
    }
    double cost() const { return cost_; }
    float seconds(float beats) const { return beats * beat_; }

    // What rings past the end is folded onto the beginning: the loop has no seam.
    std::vector<float> render() const {
        std::vector<float> buffer;
        for (const auto& [note, at] : notes_) note.renderInto(buffer, at);
        // The fixed seed makes each call give the same samples. The bursts share this one
        // generator in the order they were added, so reordering the noise() calls changes their
        // samples.
        SynthRandom random(7);
        for (const auto& [noise, at] : noises_) noise.renderInto(buffer, at, random);
        std::vector<float> out(loop_, 0.0f);
        // With a loop of 88200 samples, a tail sample at 90000 is added to sample 1800. The modulo
        // also handles a note long enough to wrap more than once.
        for (size_t i = 0; i < buffer.size(); ++i) out[i % loop_] += buffer[i];
        return out;
    }

  private:
    // At 120 beats a minute beat_ is 0.5, so beat 3 starts at 1.5 seconds, sample 66150. Fractions
    // of a sample are dropped.
    size_t sampleAt(float beat) const { return static_cast<size_t>(beat * beat_ * AudioClip::kFrequency); }

    float beat_;
    size_t loop_;
    double cost_ = 0.0;
    std::vector<std::pair<SynthNote, size_t>> notes_;
    std::vector<std::pair<SynthNoise, size_t>> noises_;
};

void writeDrums(const SynthParams& d, SongWriter& song, size_t bars, float barBeats) {
    const float gain = d.number("gain", 0.3f, 0.0f, 4.0f);
    const std::vector<float> kicks = readBeats(d, "kick", {0.0f, 2.0f}, barBeats);
    const std::vector<float> snares = readBeats(d, "snare", {1.0f, 3.0f}, barBeats);
    const std::vector<float> hats = readBeats(d, "hat", {}, barBeats);

    // The kick is a pitched note falling from 130 to 45 Hz in 0.08 seconds, while snare and hat
    // are filtered noise. Both scale from the one gain: at 0.3 the snare gets 0.21 and the hat
    // 0.105.
    SynthNote kick;
    kick.freq = 130.0f;
    kick.freqEnd = 45.0f;
    kick.sweepTime = 0.08f;
    kick.length = 0.18f;
    kick.decay = 0.09f;
    kick.release = 0.05f;
    kick.gain = gain;
    SynthNoise snare;
    snare.filter = SynthNoise::Filter::Bandpass;
    snare.cutoff = 1800.0f;
    snare.q = 0.8f;
    snare.duration = 0.12f;
    snare.decay = 0.05f;
    snare.gain = gain * 0.7f;
    SynthNoise hat;
    hat.filter = SynthNoise::Filter::Highpass;
    hat.cutoff = 7000.0f;
    hat.duration = 0.04f;
    hat.decay = 0.015f;
    hat.gain = gain * 0.35f;

    for (size_t bar = 0; bar < bars; ++bar) {
        float at = static_cast<float>(bar) * barBeats;
        for (float b : kicks) song.note(kick, at + b);
        for (float b : snares) song.noise(snare, at + b);
        for (float b : hats) song.noise(hat, at + b);
    }
}
}  // namespace

SynthRenderer SongRecipe::song(const SynthParams& p) {
    const float tempo = p.number("tempo", 40.0f, 300.0f);
    const float barBeats = p.number("beatsPerBar", 4.0f, 1.0f, 12.0f);
    std::vector<Chord> chords;
    for (const JsonCursor& symbol : p.rows("chords")) {
        Chord chord;
        // The type test comes first, so a number or object in the list gets the same chord message
        // as a misspelt symbol.
        if (!symbol.value().is_string() || !parseChord(symbol.string(16), chord))
            symbol.fail("must be a chord such as \"C\", \"F#m\", \"G7\", \"Bbmaj7\", \"Dsus4\"");
        chords.push_back(chord);
    }
    const float beat = 60.0f / tempo;
    const float totalBeats = barBeats * static_cast<float>(chords.size());
    // Checked before the writer is built, so the loop buffer has a bounded size. Eight chords of 4
    // beats at tempo 120 make 32 beats, 16 seconds and 705600 samples.
    if (totalBeats * beat > kMaxSongSeconds)
        p.fail("chords", "the song would last " + JsonRange::show(std::round(totalBeats * beat)) +
                             " seconds; a song is at most " + JsonRange::show(kMaxSongSeconds) +
                             " seconds long");
    SongWriter song(beat, static_cast<size_t>(std::lround(totalBeats * beat * AudioClip::kFrequency)));

    // Lead: the melody, [pitch, beat, beats] from the start of the song.
    SynthParams lead = p.object("lead");
    SynthNote leadNote = SynthNote::readTimbre(lead);
    // readTimbre() leaves gain, pitch and length alone. The gain is therefore read here, before
    // finish() closes the object, and the other two are set per note.
    leadNote.gain = lead.number("gain", 0.35f, 0.0f, 4.0f);
    lead.finish();
    if (p.has("melody")) {
        for (const JsonCursor& row : p.rows("melody")) {
            SynthParams::expectRow(row, 3, 4, "[pitch, beat, beats] or [pitch, beat, beats, gain]");
            SynthNote n = leadNote;
            n.freq = SynthParams::frequencyOf(row.item(0));
            const float at = row.item(1).real(JsonRange::from(0.0, totalBeats));
            // The end of the song is the same moment as beat 0 of the loop, so a note must start
            // before it. Its length may still run past the end.
            if (at >= totalBeats)
                row.item(1).fail("must be a beat within the song (below " + JsonRange::show(totalBeats) +
                                 ")");
            n.length = song.seconds(row.item(2).real(JsonRange::above(0.0, totalBeats)));
            // The fourth item scales the lead gain and does not replace it: 0.35 with a row gain
            // of 2 plays at 0.7.
            if (row.size() == 4) n.gain *= row.item(3).real(JsonRange::from(0.0, 8.0));
            song.note(n, at);
        }
    }

    // Pad: the chord of each bar, held or broken into an arpeggio.
    SynthParams pad = p.object("pad");
    SynthNote padNote = SynthNote::readTimbre(pad);
    padNote.gain = pad.number("gain", 0.2f, 0.0f, 4.0f);
    // The cast drops any fraction, so 4.7 is octave 4.
    const int padOctave = static_cast<int>(pad.number("octave", 4.0f, 1.0f, 7.0f));
    const bool arpeggio = pad.choice("style", "block", {"block", "arpeggio"}) == "arpeggio";
    const float step = pad.number("step", 0.5f, 0.125f, barBeats);
    pad.finish();

    // Bass: the root of each bar at the pattern's beats, every other hit on the fifth.
    SynthParams bass = p.object("bass");
    SynthNote bassNote = SynthNote::readTimbre(bass);
    bassNote.gain = bass.number("gain", 0.4f, 0.0f, 4.0f);
    const int bassOctave = static_cast<int>(bass.number("octave", 2.0f, 0.0f, 5.0f));
    const float bassBeats = bass.number("beats", 1.0f, 0.125f, barBeats);
    const bool fifths = bass.flag("fifths", true);
    const std::vector<float> bassPattern = readBeats(bass, "pattern", {0.0f, 2.0f}, barBeats);
    bass.finish();

    for (size_t bar = 0; bar < chords.size(); ++bar) {
        const Chord& chord = chords[bar];
        const float at = static_cast<float>(bar) * barBeats;
        if (arpeggio) {
            // Only whole steps are played: 4 beats by 0.5 give 8 steps, while 3 beats by 0.7 give
            // 4 and leave the rest of the bar to the release. The step is at most a bar, so there
            // is at least one.
            int steps = static_cast<int>(barBeats / step);
            for (int s = 0; s < steps; ++s) {
                SynthNote n = padNote;
                // The intervals repeat from the root when they run out: eight steps over a triad
                // play 0, 4, 7, 0, 4, 7, 0, 4. Each bar starts again on the root.
                int interval = chord.intervals[static_cast<size_t>(s) % chord.intervals.size()];
                n.freq = midiToHz(midiOf(chord, padOctave, interval));
                n.length = song.seconds(step);
                song.note(n, at + static_cast<float>(s) * step);
            }
        } else {
            for (int interval : chord.intervals) {
                SynthNote n = padNote;
                n.freq = midiToHz(midiOf(chord, padOctave, interval));
                // The release begins half its length before the bar line, so the fade straddles it
                // and overlaps the next chord's attack.
                n.length = song.seconds(barBeats) - n.release * 0.5f;
                // Keeps triads and four-note chords equally strong: at gain 0.2 three notes get
                // 0.133 each and four get 0.1, and both sets sum to 0.4.
                n.gain /= static_cast<float>(chord.intervals.size()) * 0.5f;
                song.note(n, at);
            }
        }
        for (size_t h = 0; h < bassPattern.size(); ++h) {
            SynthNote n = bassNote;
            // The hit index restarts with each bar, so the first hit is on the root. For C in
            // octave 2 that is MIDI 36, and the second hit with fifths on is 43.
            n.freq = midiToHz(midiOf(chord, bassOctave, fifths && h % 2 == 1 ? 7 : 0));
            n.length = song.seconds(bassBeats);
            song.note(n, at + bassPattern[h]);
        }
    }

    if (p.has("drums")) {
        SynthParams drums = p.object("drums");
        writeDrums(drums, song, chords.size(), barBeats);
        drums.finish();
    }
    // The cost is complete only now; a part added after this call would not be counted.
    p.spend(song.cost(), "chords");
    return [song = std::move(song)] { return song.render(); };
}
