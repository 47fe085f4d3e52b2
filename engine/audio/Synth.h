#pragma once
// A small synthesiser for building clips in code: oscillators with pitch glides,
// envelopes, one-pole and resonant filters, mixing helpers, and a step sequencer that
// renders music loops. Everything works on mono buffers at AudioClip::kSampleRate.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine::synth {

constexpr int kRate = 48000;
using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

size_t samplesFor(float seconds);
float midiToHz(float note);

// An oscillator whose frequency follows hzAt(t seconds). Square and saw are band-limited
// so high notes do not alias. Noise ignores the frequency; its seed fixes the sequence so
// a clip comes out the same on every build.
Buffer tone(Wave wave, const std::function<float(float)>& hzAt, float seconds, std::uint32_t seed = 1);
// Frequency glides exponentially from fromHz to toHz over the length.
Buffer tone(Wave wave, float fromHz, float toHz, float seconds);
Buffer tone(Wave wave, float hz, float seconds);
Buffer noise(float seconds, std::uint32_t seed = 1);

// ---- envelopes: each multiplies the buffer in place ----
struct Adsr {
    float attack;
    float decay;
    float sustain;  // level, 0..1
    float release;  // taken from the end of the buffer
};
void envelope(Buffer& b, const Adsr& e);
// exp(-t / timeConstant)
void decay(Buffer& b, float timeConstant);
// Raised-cosine ramps at both ends; the first and last samples become exactly zero.
void fade(Buffer& b, float inSeconds, float outSeconds);

// ---- filters ----
// One-pole low pass whose cutoff glides exponentially from fromHz to toHz.
void lowPass(Buffer& b, float fromHz, float toHz);
void lowPass(Buffer& b, float hz);
void highPass(Buffer& b, float hz);
// Two-pole resonator passing its centre frequency at full level, for formants and ringing.
void bandPass(Buffer& b, float centerHz, float q);

// ---- mixing ----
// Adds b into `into` starting at atSeconds, growing `into` when b runs past its end.
void mix(Buffer& into, const Buffer& b, float atSeconds = 0.0f, float gain = 1.0f);
// Adds b into the fixed-length loop `into` at sample `at`; what runs past the end wraps
// to the start, so a ringing note carries over the loop point.
void mixWrapped(Buffer& into, const Buffer& b, size_t at, float gain = 1.0f);
void gain(Buffer& b, float g);
float peak(const Buffer& b);
// Scales so the loudest sample is at `target` (a silent buffer stays silent).
void normalize(Buffer& b, float target);

// ---- sequencer ----
struct Note {
    float beat;   // start, in beats from the loop start
    float beats;  // how long the note is held
    float pitch;  // MIDI note number (60 = middle C)
    float velocity = 1.0f;
};
// Renders one note: frequency, held seconds, velocity. It may ring past the held time.
using Instrument = std::function<Buffer(float hz, float seconds, float velocity)>;
struct Track {
    Instrument instrument;
    std::vector<Note> notes;
    float gain = 1.0f;
};
struct Pattern {
    float bpm;
    int beats;  // loop length
    std::vector<Track> tracks;
};
float secondsPerBeat(const Pattern& p);
// A loop exactly `beats` long; tails that ring past the end wrap to the start.
Buffer renderLoop(const Pattern& p);

}  // namespace engine::synth
