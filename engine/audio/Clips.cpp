/*
 * Synthesises the music loops and sound effects and hands them out by name as shared clips.
 * Instrument functions render one note each, and the track helpers lay chords and figures out as
 * timed notes. A music function gathers those tracks in a Pattern, which master renders and
 * levels, while the one-shot effects shape their own buffers and end in finish. The entries table
 * ties each name to its build function, and get wraps that function as a recipe, so nothing is
 * synthesised until a builder or a call to samples() runs it. Recipes may run on the builder's
 * thread, so the build functions share only constant tables.
 */
#include "engine/audio/Clips.h"

#include <array>
#include <cmath>
#include <map>
#include <numbers>
#include <string>

#include "engine/audio/Loudness.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace engine::clips {
namespace {

using namespace synth;

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Normalises a one-shot and ramps its ends so it starts and stops without a click.
Buffer finish(Buffer b, float level, float fadeOut = 0.006f) {
    // The level is set before the fades, which only reduce samples, so the peak never ends above
    // the level asked for.
    normalize(b, level);
    fade(b, 0.003f, fadeOut);
    return b;
}

// ---- instruments ----

Buffer pad(float hz, float seconds, float velocity) {
    // The extra 0.8 s equals the last envelope figure, so the note rings on after its held time.
    // Change the two together.
    const float length = seconds + 0.8f;
    // Two saws 0.8% apart drift in and out of phase: for a 262 Hz note they differ by about 2 Hz,
    // a slow swell about twice a second.
    Buffer b = tone(Wave::Saw, hz * 0.996f, length);
    mix(b, tone(Wave::Saw, hz * 1.004f, length));
    lowPass(b, 1100.0f);
    lowPass(b, 1800.0f);
    envelope(b, {0.35f, 0.6f, 0.75f, 0.8f});
    gain(b, 0.2f * velocity);
    fade(b, 0.002f, 0.002f);
    return b;
}

// The triangle and sine carry the fundamental, and the saw, cut at 500 Hz before it is mixed in,
// adds only low harmonics. The 0.12 s tail matches the envelope's last figure.
Buffer bass(float hz, float seconds, float velocity) {
    const float length = seconds + 0.12f;
    Buffer b = tone(Wave::Triangle, hz, length);
    mix(b, tone(Wave::Sine, hz, length), 0.0f, 0.8f);
    Buffer grit = tone(Wave::Saw, hz, length);
    lowPass(grit, 500.0f);
    mix(b, grit, 0.0f, 0.3f);
    envelope(b, {0.006f, 0.25f, 0.6f, 0.12f});
    gain(b, velocity);
    fade(b, 0.002f, 0.002f);
    return b;
}

// The upper partials decay on their own and then again with the whole sum, so they die sooner than
// their own figures say: 0.15 s combined with 0.35 s acts like about 0.105 s. The tone starts
// bright and ends as a nearly pure sine.
Buffer bell(float hz, float seconds, float velocity) {
    const float length = seconds + 0.7f;
    Buffer b = tone(Wave::Sine, hz, length);
    Buffer second = tone(Wave::Sine, hz * 2.0f, length);
    decay(second, 0.15f);
    mix(b, second, 0.0f, 0.3f);
    Buffer third = tone(Wave::Sine, hz * 3.0f, length);
    decay(third, 0.06f);
    mix(b, third, 0.0f, 0.12f);
    decay(b, 0.35f);
    gain(b, velocity);
    fade(b, 0.003f, 0.01f);
    return b;
}

// The note's pitch and length are ignored; the parameters are there so the drum fits the same
// instrument signature as bass and bell. The sweep starts at 155 Hz and is down to about 85 Hz
// after 0.03 s, settling towards 45 Hz.
Buffer kick(float, float, float velocity) {
    Buffer b = tone(
        Wave::Sine, [](float t) { return 45.0f + 110.0f * std::exp(-t / 0.03f); }, 0.35f);
    decay(b, 0.1f);
    gain(b, velocity);
    fade(b, 0.001f, 0.01f);
    return b;
}

// The seed is fixed, so each hit is the same noise. Running the high-pass twice makes the cut
// below 6 kHz steeper.
Buffer hat(float, float, float velocity) {
    Buffer b = noise(0.08f, 77);
    highPass(b, 6000.0f);
    highPass(b, 6000.0f);
    decay(b, 0.018f);
    gain(b, velocity);
    fade(b, 0.001f, 0.01f);
    return b;
}

Buffer snare(float, float, float velocity) {
    Buffer b = noise(0.2f, 7);
    lowPass(b, 6000.0f);
    highPass(b, 900.0f);
    decay(b, 0.05f);
    Buffer body = tone(Wave::Triangle, 185.0f, 0.2f);
    decay(body, 0.04f);
    mix(b, body, 0.0f, 0.6f);
    gain(b, velocity);
    fade(b, 0.001f, 0.01f);
    return b;
}

// The filtered noise is brought to a peak of 1 before the thump goes in, so the 0.6 is a true
// proportion whatever the filters took away.
Buffer step(float, float, float velocity) {
    Buffer b = noise(0.09f, 41);
    lowPass(b, 1400.0f);
    highPass(b, 120.0f);
    decay(b, 0.022f);
    normalize(b, 1.0f);
    Buffer thump = tone(Wave::Sine, 95.0f, 60.0f, 0.09f);
    decay(thump, 0.03f);
    mix(b, thump, 0.0f, 0.6f);
    gain(b, velocity);
    fade(b, 0.002f, 0.01f);
    return b;
}

// ---- music ----

struct Chord {
    int root;  // bass note
    std::array<int, 3> tones;
};

Track padTrack(const std::vector<Chord>& chords, float beatsEach, float level) {
    // Each note holds for 0.9 of its chord's span, leaving room for the pad's release. With 8
    // beats each, the second chord starts at beat 8 and is held for 7.2 beats.
    Track t{pad, {}, level};
    for (size_t c = 0; c < chords.size(); ++c)
        for (int note : chords[c].tones)
            t.notes.push_back({static_cast<float>(c) * beatsEach, beatsEach * 0.9f, static_cast<float>(note)});
    return t;
}

// Repeats a figure (pitches relative to an offset) once per offset, every `every` beats.
Track repeatFigure(Instrument instrument, const std::vector<Note>& figure, float every, const std::vector<int>& offsets,
                   float level) {
    // For example, with a repeat every 8 beats and a second offset of 43, a figure note at beat 2
    // with pitch 7 lands at beat 10 with pitch 50.
    Track t{std::move(instrument), {}, level};
    for (size_t i = 0; i < offsets.size(); ++i)
        for (const Note& n : figure)
            t.notes.push_back({static_cast<float>(i) * every + n.beat, n.beats,
                               n.pitch + static_cast<float>(offsets[i]), n.velocity});
    return t;
}

// Gives repeatFigure one offset per chord, so a bass figure is played once over each chord, moved
// to its root.
std::vector<int> roots(const std::vector<Chord>& chords) {
    std::vector<int> r;
    for (const Chord& c : chords) r.push_back(c.root);
    return r;
}

// Walks the chord tones (3 = the root an octave up) in `order`, one note every `stepBeats`.
Track arpeggio(const std::vector<Chord>& chords, float beatsEach, float stepBeats, const std::vector<int>& order,
               float level) {
    Track t{bell, {}, level};
    // The division truncates, so beatsEach should be a whole multiple of stepBeats; 8 beats in
    // steps of 0.5 give 16 notes per chord.
    const int steps = static_cast<int>(beatsEach / stepBeats);
    for (size_t c = 0; c < chords.size(); ++c) {
        const auto& tones = chords[c].tones;
        const std::array<int, 4> ladder = {tones[0], tones[1], tones[2], tones[0] + 12};
        for (int s = 0; s < steps; ++s) {
            // Entries of order must lie in 0 to 3 and order must not be empty, since it is the
            // divisor. It wraps within a chord and restarts with the next. The added 12 lifts the
            // line an octave above the pad: with a first tone of 60, index 0 gives 72 and index 3
            // gives 84.
            const int pitch = ladder[static_cast<size_t>(order[static_cast<size_t>(s) % order.size()])] + 12;
            const float velocity = s % 2 == 0 ? 1.0f : 0.7f;
            t.notes.push_back({static_cast<float>(c) * beatsEach + static_cast<float>(s) * stepBeats, stepBeats,
                               static_cast<float>(pitch), velocity});
        }
    }
    return t;
}

// Zero offsets for repeatFigure: the count alone matters, as the drums ignore pitch. Eight bars of
// 4 beats fill a 32-beat loop.
std::vector<int> bars(int count) { return std::vector<int>(static_cast<size_t>(count), 0); }

// Every music loop at one loudness: loops made to one peak differ by several decibels to
// the ear (a held pad sounds far louder than a sparse beat), and the game switches between
// them. The peak stays low, leaving the master output its headroom.
constexpr double kMusicLoudness = -23.0;  // LUFS of the mono loop
constexpr float kMusicPeak = 0.6f;

Buffer master(const Pattern& p) {
    Buffer b = renderLoop(p);
    // Turns a difference in decibels into a linear factor: a loop measured at -17 LUFS needs -6
    // dB, a gain of about 0.5.
    gain(b, static_cast<float>(std::pow(10.0, (kMusicLoudness - audio::integratedLoudness(b)) / 20.0)));
    // Runs after the loudness gain and only ever turns the loop down, so a loop with sharp peaks
    // ends up quieter than the loudness target instead of exceeding the peak.
    if (peak(b) > kMusicPeak) normalize(b, kMusicPeak);
    return b;
}

// Roots and tones are MIDI note numbers: C, G, A minor and F. The tones are ordered so that each
// voice moves by at most three semitones from chord to chord.
const std::vector<Chord> kMajorLoop = {{36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {57, 60, 64}}, {41, {57, 60, 65}}};

// Each note is start beat, length in beats, semitones above the root, and velocity; 7 is the fifth
// and 12 the octave. The last note ends at 7.9, inside the 8 beats after which the figure repeats.
const std::vector<Note> kBassTwoBars = {{0.0f, 1.4f, 0, 1.0f},  {1.5f, 0.4f, 0, 0.7f}, {2.0f, 1.4f, 7, 0.9f},
                                        {3.5f, 0.4f, 0, 0.7f},  {4.0f, 1.4f, 0, 1.0f}, {5.5f, 0.4f, 0, 0.7f},
                                        {6.0f, 1.4f, 12, 0.8f}, {7.5f, 0.4f, 7, 0.7f}};

Buffer musicMain() {
    // The 32 beats must agree with what the tracks fill: four chords of 8 beats, and eight drum
    // bars of 4.
    Pattern p{100.0f, 32, {}};
    p.tracks.push_back(padTrack(kMajorLoop, 8.0f, 0.5f));
    p.tracks.push_back(repeatFigure(bass, kBassTwoBars, 8.0f, roots(kMajorLoop), 0.16f));
    p.tracks.push_back(arpeggio(kMajorLoop, 8.0f, 0.5f, {0, 1, 2, 3, 2, 1, 2, 3}, 0.18f));
    p.tracks.push_back(repeatFigure(kick, {{0, 0.1f, 0}, {2, 0.1f, 0}}, 4.0f, bars(8), 0.5f));
    p.tracks.push_back(repeatFigure(snare, {{1, 0.1f, 0, 0.5f}, {3, 0.1f, 0, 0.5f}}, 4.0f, bars(8), 0.8f));
    p.tracks.push_back(
        repeatFigure(hat, {{0.5f, 0.1f, 0}, {1.5f, 0.1f, 0}, {2.5f, 0.1f, 0}, {3.5f, 0.1f, 0}}, 4.0f, bars(8), 0.6f));
    return master(p);
}

Buffer musicGamePlay() {
    Pattern p{120.0f, 32, {}};
    p.tracks.push_back(padTrack(kMajorLoop, 8.0f, 0.45f));
    p.tracks.push_back(repeatFigure(bass, kBassTwoBars, 8.0f, roots(kMajorLoop), 0.17f));
    p.tracks.push_back(arpeggio(kMajorLoop, 8.0f, 0.5f, {0, 1, 2, 3}, 0.18f));
    p.tracks.push_back(
        repeatFigure(kick, {{0, 0.1f, 0}, {1, 0.1f, 0}, {2, 0.1f, 0}, {3, 0.1f, 0}}, 4.0f, bars(8), 0.5f));
    p.tracks.push_back(repeatFigure(snare, {{1, 0.1f, 0}, {3, 0.1f, 0}}, 4.0f, bars(8), 0.8f));
    std::vector<Note> eighths;
    // Eight hats per bar, with the odd ones, which fall between the beats, at full velocity and
    // those on the beat at half.
    for (int i = 0; i < 8; ++i) eighths.push_back({0.5f * static_cast<float>(i), 0.1f, 0, i % 2 ? 1.0f : 0.5f});
    p.tracks.push_back(repeatFigure(hat, eighths, 4.0f, bars(8), 0.6f));
    return master(p);
}

Buffer musicGameStart() {
    const std::vector<Chord> chords = {{36, {60, 64, 67}}, {41, {57, 60, 65}}, {43, {59, 62, 67}}, {36, {60, 64, 67}}};
    // Four chords of 4 beats make the 16. The last chord is the same as the first, so the harmony
    // does not change across the loop point.
    Pattern p{120.0f, 16, {}};
    p.tracks.push_back(padTrack(chords, 4.0f, 0.5f));
    p.tracks.push_back(
        repeatFigure(bass, {{0, 1.4f, 0}, {1.5f, 0.4f, 0, 0.7f}, {2, 1.4f, 7, 0.9f}}, 4.0f, roots(chords), 0.16f));
    p.tracks.push_back(arpeggio(chords, 4.0f, 0.5f, {0, 1, 2, 3}, 0.2f));
    p.tracks.push_back(repeatFigure(kick, {{0, 0.1f, 0}, {2, 0.1f, 0}}, 4.0f, bars(4), 0.5f));
    p.tracks.push_back(repeatFigure(snare, {{1, 0.1f, 0}, {3, 0.1f, 0}}, 4.0f, bars(4), 0.8f));
    return master(p);
}

Buffer musicGameOver() {
    const std::vector<Chord> chords = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}},
                                       {43, {55, 59, 62}}, {41, {57, 60, 65}}, {40, {56, 59, 64}}};
    // Six chords of 4 beats make the 24. There are no drums, and the closing E major chord leads
    // back to the opening A minor.
    Pattern p{72.0f, 24, {}};
    p.tracks.push_back(padTrack(chords, 4.0f, 0.6f));
    p.tracks.push_back(repeatFigure(bass, {{0, 3.6f, 0, 0.8f}}, 4.0f, roots(chords), 0.12f));
    p.tracks.push_back(arpeggio(chords, 4.0f, 1.0f, {0, 1, 2, 1}, 0.14f));
    return master(p);
}

// ---- effects ----

Buffer swipe() {
    Buffer b = noise(0.32f, 11);
    lowPass(b, 500.0f, 5000.0f);
    highPass(b, 300.0f);
    // Rise and fall add up to the full 0.32 s with nothing sustained, so the sound swells and dies
    // away exactly within its buffer.
    envelope(b, {0.14f, 0.18f, 0.0f, 0.0f});
    return finish(b, 0.7f);
}

Buffer jump() {
    Buffer b = tone(Wave::Square, 300.0f, 880.0f, 0.18f);
    lowPass(b, 3000.0f);
    mix(b, tone(Wave::Sine, 300.0f, 880.0f, 0.18f), 0.0f, 0.6f);
    envelope(b, {0.005f, 0.06f, 0.6f, 0.1f});
    return finish(b, 0.6f);
}

Buffer slide() {
    Buffer b = noise(0.4f, 23);
    // The reverse of swipe: the cutoff falls from 6000 to 350 Hz, and the 0.03 s attack puts the
    // loudest moment at the start.
    lowPass(b, 6000.0f, 350.0f);
    highPass(b, 120.0f);
    envelope(b, {0.03f, 0.37f, 0.0f, 0.0f});
    return finish(b, 0.7f);
}

Buffer ding(float hz, float seconds) {
    Buffer b = tone(Wave::Sine, hz, seconds);
    Buffer edge = tone(Wave::Square, hz, seconds);
    lowPass(edge, hz * 2.0f);
    mix(b, edge, 0.0f, 0.25f);
    mix(b, tone(Wave::Sine, hz * 2.0f, seconds), 0.0f, 0.2f);
    // The decay scales with the length, so a short ding dies proportionally sooner: 0.042 s for a
    // 0.12 s note, about 0.16 s for one of 0.45 s.
    decay(b, seconds * 0.35f);
    fade(b, 0.002f, 0.004f);
    return b;
}

Buffer coins() {
    Buffer b = ding(midiToHz(83), 0.12f);
    // The second, higher note enters at 0.075 s, while the first still has 0.045 s to run, so the
    // two overlap without a gap.
    mix(b, ding(midiToHz(88), 0.45f), 0.075f);
    return finish(b, 0.65f);
}

Buffer hit() {
    Buffer b = tone(
        Wave::Sine, [](float t) { return 40.0f + 90.0f * std::exp(-t / 0.05f); }, 0.35f);
    decay(b, 0.09f);
    Buffer knock = noise(0.08f, 5);
    lowPass(knock, 900.0f);
    lowPass(knock, 900.0f);
    decay(knock, 0.02f);
    // Two low-pass passes take much of the noise's level away, hence a factor above 1. The sum may
    // exceed full scale here because finish sets the final peak.
    mix(b, knock, 0.0f, 1.5f);
    return finish(b, 0.85f);
}

Buffer buttonClick() {
    Buffer b = tone(Wave::Sine, 1800.0f, 1100.0f, 0.05f);
    decay(b, 0.012f);
    Buffer tick = noise(0.02f, 3);
    highPass(tick, 2500.0f);
    decay(tick, 0.004f);
    mix(b, tick, 0.0f, 0.3f);
    return finish(b, 0.5f, 0.01f);
}

// A struck bell: inharmonic partials, the high ones dying first.
Buffer castleGate() {
    struct Partial {
        float ratio, level, timeConstant;
    };
    // Each row is a frequency ratio to kBase, a level and a decay time in seconds: the first is 98
    // Hz fading over 2.2 s, the last about 804 Hz fading over 0.2 s. Levels matter only relative
    // to each other, as finish rescales the sum.
    constexpr std::array<Partial, 9> partials = {{{0.5f, 0.5f, 2.2f},
                                                  {1.0f, 1.0f, 1.6f},
                                                  {1.19f, 0.45f, 1.0f},
                                                  {1.5f, 0.35f, 0.8f},
                                                  {2.0f, 0.6f, 0.7f},
                                                  {2.52f, 0.3f, 0.45f},
                                                  {2.66f, 0.25f, 0.4f},
                                                  {3.01f, 0.2f, 0.3f},
                                                  {4.1f, 0.12f, 0.2f}}};
    constexpr float kBase = 196.0f, kSeconds = 3.0f;
    Buffer b(samplesFor(kSeconds), 0.0f);
    for (const Partial& p : partials) {
        Buffer s = tone(Wave::Sine, kBase * p.ratio, kSeconds);
        decay(s, p.timeConstant);
        mix(b, s, 0.0f, p.level);
    }
    Buffer strike = noise(0.03f, 9);
    lowPass(strike, 2500.0f);
    decay(strike, 0.008f);
    mix(b, strike, 0.0f, 0.3f);
    // The lowest partial is still at about a quarter of its starting level after 3 s, so the end
    // gets a longer fade than the default to avoid an audible cut.
    return finish(b, 0.75f, 0.05f);
}

// A tone sliding down with a slight wobble, like a sad trombone.
Buffer fall(Wave wave, float fromHz, float toHz, float seconds, float wobbleHz, float cutoff) {
    const float ratio = toHz / fromHz;
    Buffer b = tone(
        wave,
        [=](float t) {
            // The glide is exponential, covering equal musical intervals in equal times: from 880
            // to 260 Hz it passes about 478 Hz halfway, not 570. The wobble moves the pitch by up
            // to 2.5% either way.
            return fromHz * std::pow(ratio, t / seconds) * (1.0f + 0.025f * std::sin(kTwoPi * wobbleHz * t));
        },
        seconds);
    lowPass(b, cutoff);
    envelope(b, {0.01f, 0.2f, 0.7f, seconds * 0.5f});
    return b;
}

Buffer deathGirl() {
    Buffer b = fall(Wave::Triangle, 880.0f, 260.0f, 0.9f, 7.0f, 4000.0f);
    // Both ends are exactly double the first layer's and the wobble rate is the same, so this
    // layer stays an octave above all the way down.
    mix(b, fall(Wave::Sine, 1760.0f, 520.0f, 0.9f, 7.0f, 6000.0f), 0.0f, 0.2f);
    return finish(b, 0.6f);
}

Buffer deathBoy() {
    Buffer b = fall(Wave::Saw, 330.0f, 90.0f, 1.0f, 5.0f, 1200.0f);
    mix(b, fall(Wave::Square, 165.0f, 45.0f, 1.0f, 5.0f, 700.0f), 0.0f, 0.4f);
    return finish(b, 0.6f);
}

Buffer footSteps() {
    const std::vector<Note> steps = {{0, 0.2f, 0, 1.0f}, {1, 0.2f, 0, 0.8f}, {2, 0.2f, 0, 0.95f}, {3, 0.2f, 0, 0.8f}};
    // Four steps on four beats fill the loop exactly. It is normalised without finish, whose fades
    // would dip the sound at the loop point on every pass.
    Buffer b = renderLoop({200.0f, 4, {Track{step, steps, 1.0f}}});
    normalize(b, 0.5f);
    return b;
}

Buffer powerUpPick() {
    // Starts empty and relies on mix to lengthen it as the notes are added.
    Buffer b;
    constexpr std::array<int, 6> arpeggioNotes = {84, 88, 91, 96, 100, 103};
    for (size_t i = 0; i < arpeggioNotes.size(); ++i)
        mix(b, bell(midiToHz(static_cast<float>(arpeggioNotes[i])), 0.05f, 1.0f), 0.05f * static_cast<float>(i), 0.5f);
    // Sparkle: tiny high pings scattered over the tail.
    constexpr std::array<float, 8> sparkles = {3520.0f, 4700.0f, 3950.0f, 5270.0f, 4190.0f, 5920.0f, 4430.0f, 6270.0f};
    for (size_t i = 0; i < sparkles.size(); ++i) {
        Buffer ping = tone(Wave::Sine, sparkles[i], 0.12f);
        decay(ping, 0.02f);
        fade(ping, 0.001f, 0.01f);
        mix(b, ping, 0.1f + 0.04f * static_cast<float>(i), 0.15f);
    }
    // The last bell starts at 0.25 s and lasts 0.75 s, so the mix reaches 1.0 s. This cuts it to
    // 0.8 s, and the 0.05 s fade in finish smooths the cut.
    b.resize(samplesFor(0.8f), 0.0f);
    return finish(b, 0.6f, 0.05f);
}

// A voice-like blip: a buzzing source through three vowel formants.
Buffer voice(const std::function<float(float)>& pitch, float seconds, std::array<float, 3> formants,
             std::uint32_t seed) {
    // The caller's pitch curve gets a 2% vibrato at 5.5 Hz. A saw is rich in harmonics, which
    // gives the formant filters something to pick out.
    Buffer source = tone(
        Wave::Saw, [&](float t) { return pitch(t) * (1.0f + 0.02f * std::sin(kTwoPi * 5.5f * t)); }, seconds);
    mix(source, noise(seconds, seed), 0.0f, 0.08f);
    constexpr std::array<float, 3> levels = {1.0f, 0.6f, 0.3f}, qs = {6.0f, 9.0f, 12.0f};
    Buffer out(source.size(), 0.0f);
    for (size_t k = 0; k < formants.size(); ++k) {
        // Each formant filters its own copy of the source and the results are summed; filtering
        // one buffer in turn would leave only what passes all three bands.
        Buffer f = source;
        bandPass(f, formants[k], qs[k]);
        mix(out, f, 0.0f, levels[k]);
    }
    envelope(out, {0.03f, 0.1f, 0.8f, seconds * 0.4f});
    return finish(out, 0.6f);
}

Buffer cheer1() {  // "yay", rising
    // Rises from 220 to 330 Hz. The 0.4 in the curve must match the length passed to voice, or the
    // glide ends at another pitch; the other two cheers follow the same rule.
    return voice([](float t) { return 220.0f * (1.0f + 0.5f * t / 0.4f); }, 0.4f, {660.0f, 1720.0f, 2410.0f}, 31);
}

Buffer cheer2() {  // "woo", up and down
    return voice([](float t) { return 260.0f + 120.0f * std::sin(std::numbers::pi_v<float> * t / 0.45f); }, 0.45f,
                 {450.0f, 800.0f, 2830.0f}, 32);
}

Buffer cheer3() {  // "hey", falling
    return voice([](float t) { return 330.0f * (1.0f - 0.3f * t / 0.3f); }, 0.3f, {730.0f, 1090.0f, 2440.0f}, 33);
}

struct Entry {
    Info info;
    Buffer (*build)();
};

// The only list of clips: a name without a row here cannot be found by get. Row order is also the
// order in which all() reports clips and buildAhead queues them within each group. The rows marked
// true are those rendered by renderLoop.
const std::vector<Entry>& entries() {
    static const std::vector<Entry> table = {
        {{kMusicMain, true}, musicMain},
        {{kMusicGameStart, true}, musicGameStart},
        {{kMusicGamePlay, true}, musicGamePlay},
        {{kMusicGameOver, true}, musicGameOver},
        {{kSwipe, false}, swipe},
        {{kJump, false}, jump},
        {{kSlide, false}, slide},
        {{kCoins, false}, coins},
        {{kHit, false}, hit},
        {{kButtonClick, false}, buttonClick},
        {{kCastleGate, false}, castleGate},
        {{kDeathGirl, false}, deathGirl},
        {{kDeathBoy, false}, deathBoy},
        {{kFootSteps, true}, footSteps},
        {{kPowerUpPick, false}, powerUpPick},
        {{kCheerVoice1, false}, cheer1},
        {{kCheerVoice2, false}, cheer2},
        {{kCheerVoice3, false}, cheer3},
    };
    return table;
}

}  // namespace

const std::vector<Info>& all() {
    static const std::vector<Info> infos = [] {
        std::vector<Info> out;
        for (const Entry& e : entries()) out.push_back(e.info);
        return out;
    }();
    return infos;
}

// Returns the same clip for a name each time, so its recipe runs at most once. A first request
// only creates the clip and does not synthesise it. An unknown name is logged on each call and
// gives null. The cache has no lock, so calls must not overlap between threads.
ClipPtr get(std::string_view name) {
    static std::map<std::string, ClipPtr, std::less<>> cache;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    for (const Entry& e : entries())
        if (e.info.name == name) {
            ClipPtr clip = makeClip(std::string(name), AudioClip::Recipe(e.build));
            cache.emplace(std::string(name), clip);
            return clip;
        }
    log::error("no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

// Queues the main music first, then the effects, then the remaining music, so the effects do not
// wait behind every loop. Music is told apart by its "bgm_" prefix, which a new loop's name must
// carry to be queued last. Calling this again is cheap once clips are ready, since add skips them,
// and a clip queued twice is still built once.
void buildAhead(ClipBuilder& builder) {
    const auto isMusic = [](std::string_view name) { return name.starts_with("bgm_"); };
    builder.add(get(kMusicMain));
    for (const Info& info : all())
        if (!isMusic(info.name)) builder.add(get(info.name));
    for (const Info& info : all())
        if (isMusic(info.name) && info.name != kMusicMain) builder.add(get(info.name));
}

}  // namespace engine::clips
