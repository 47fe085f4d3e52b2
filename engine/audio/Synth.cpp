/*
 * Builds sounds as float buffers and sequences them into loops. The tone overloads reduce their
 * pitch to one frequency per sample and share a single oscillator loop, while noise has its own
 * generator. Envelopes, filters and gain rework a buffer in place; nothing is kept between calls,
 * so each filter starts from silence. renderLoop has each track's instrument make its notes and
 * adds them into a buffer of fixed length.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace engine::synth {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Smooths the jump of a band-limited step at phase 0 (t and dt in cycles).
double polyBlep(double t, double dt) {
    // Only the samples within dt of the step are corrected. With dt = 0.1, t = 0.05 gives -0.25
    // and t = 0.95 gives +0.25, which rounds off both sides of the jump. With dt = 0 neither
    // branch is taken, so nothing divides by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

double wrap01(double x) { return x >= 1.0 ? x - 1.0 : x; }  // x < 2

// Each wave starts at zero so a note does not begin on a step; phase and dt in cycles.
double sine(double phase, double) { return std::sin(kTwoPi * phase); }

// The wave jumps up at p = 0 and down at p = 0.5, hence one correction added and one subtracted.
// At phase 0 with a non-zero dt, p is 0.5: the naive value -1 minus a correction of -1 gives the
// zero start.
double square(double phase, double dt) {
    const double p = wrap01(phase + 0.5);
    const double naive = p < 0.5 ? 1.0 : -1.0;
    return naive + polyBlep(p, dt) - polyBlep(wrap01(p + 0.5), dt);
}

double saw(double phase, double dt) {
    const double p = wrap01(phase + 0.5);
    return 2.0 * p - 1.0 - polyBlep(p, dt);
}

double triangle(double phase, double) { return 1.0 - 4.0 * std::abs(wrap01(phase + 0.25) - 0.5); }

// The shared oscillator loop; hzAt(sample index) gives the frequency.
template <class Shape, class HzAt>
Buffer run(Shape shape, HzAt& hzAt, float seconds) {
    Buffer b(samplesFor(seconds));
    float* out = b.data();
    double phase = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        // Half a cycle per sample is the highest pitch the rate can hold, and the limit keeps
        // phase + dt below 2 as wrap01 needs. hzAt must be called once per sample and in order,
        // because the glide in tone advances its own state on each call.
        const double dt = std::clamp(static_cast<double>(hzAt(i)) / kRate, 0.0, 0.5);
        out[i] = static_cast<float>(shape(phase, dt));
        phase = wrap01(phase + dt);
    }
    return b;
}

template <class HzAt>
Buffer oscillate(Wave wave, HzAt hzAt, float seconds) {
    switch (wave) {
        case Wave::Sine: return run(sine, hzAt, seconds);
        case Wave::Square: return run(square, hzAt, seconds);
        case Wave::Saw: return run(saw, hzAt, seconds);
        case Wave::Triangle: return run(triangle, hzAt, seconds);
        case Wave::Noise: break;
    }
    return noise(seconds);
}

// Zero would stay zero through these shifts, so the state must start non-zero; noise turns a seed
// of 0 into 1 for this.
struct XorShift {
    std::uint32_t state;
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

// The share of the gap to the input that a filter closes per sample: about 0.123 at 1000 Hz,
// nearing 1 as hz grows.
float onePoleCoefficient(float hz) { return 1.0f - std::exp(-static_cast<float>(kTwoPi) * hz / kRate); }

}  // namespace

size_t samplesFor(float seconds) {
    return static_cast<size_t>(std::max(0.0, std::round(static_cast<double>(seconds) * kRate)));
}

float midiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }

Buffer tone(Wave wave, const std::function<float(float)>& hzAt, float seconds, std::uint32_t seed) {
    if (wave == Wave::Noise) return noise(seconds, seed);
    return oscillate(
        wave, [&](size_t i) { return hzAt(static_cast<float>(i) / kRate); }, seconds);
}

Buffer tone(Wave wave, float fromHz, float toHz, float seconds) {
    // An exponential glide is a constant ratio per sample.
    const double perSample = std::pow(static_cast<double>(toHz) / fromHz, 1.0 / std::max(1.0, seconds * double(kRate)));
    // Starts one step early because the lambda multiplies before it returns, so the first sample
    // gets fromHz. Both frequencies must be non-zero and of the same sign for the ratio to work.
    double hz = fromHz / perSample;
    return oscillate(
        wave, [&](size_t) { return hz *= perSample; }, seconds);
}

Buffer tone(Wave wave, float hz, float seconds) {
    return oscillate(
        wave, [hz](size_t) { return static_cast<double>(hz); }, seconds);
}

Buffer noise(float seconds, std::uint32_t seed) {
    Buffer b(samplesFor(seconds));
    XorShift rng{seed ? seed : 1u};
    for (float& s : b) s = rng.next();
    return b;
}

// Attack rises to 1, decay falls to sustain, and release scales whatever level is current, so a
// buffer shorter than its attack still fades out. With attack 0.01, decay 0.1 and sustain 0.5, t =
// 0.06 gives 1 - 0.5 * 0.05 / 0.1 = 0.75. An attack or decay of zero skips its branch and its
// division.
void envelope(Buffer& b, const Adsr& e) {
    const float total = static_cast<float>(b.size()) / kRate;
    float* x = b.data();
    for (size_t i = 0; i < b.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        float level = e.sustain;
        if (t < e.attack)
            level = t / e.attack;
        else if (t < e.attack + e.decay)
            level = 1.0f + (e.sustain - 1.0f) * (t - e.attack) / e.decay;
        const float untilEnd = total - t;
        if (untilEnd < e.release) level *= untilEnd / e.release;
        x[i] *= level;
    }
}

void decay(Buffer& b, float timeConstant) {
    // One exp for the whole buffer; repeated multiplication brings the level to about 0.37 after
    // timeConstant seconds.
    const float step = std::exp(-1.0f / (timeConstant * kRate));
    float level = 1.0f;
    float* x = b.data();
    for (size_t i = 0; i < b.size(); ++i) {
        x[i] *= level;
        level *= step;
    }
}

void fade(Buffer& b, float inSeconds, float outSeconds) {
    const size_t n = b.size();
    const size_t in = std::min(samplesFor(inSeconds), n);
    const size_t out = std::min(samplesFor(outSeconds), n);
    auto ramp = [](size_t i, size_t len) {
        return static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / len));
    };
    for (size_t i = 0; i < in; ++i) b[i] *= ramp(i, in);
    for (size_t j = 0; j < out; ++j) b[n - 1 - j] *= ramp(j, out);
    // The ramps already begin at zero; this covers fades of zero length, which run no ramp.
    if (n) {
        b.front() = 0.0f;
        b.back() = 0.0f;
    }
}

void lowPass(Buffer& b, float fromHz, float toHz) {
    const float ratio = toHz / fromHz;
    // At least 1, so a buffer of one sample does not divide by zero.
    const float last = static_cast<float>(std::max<size_t>(b.size(), 2) - 1);
    float y = 0.0f;
    for (size_t i = 0; i < b.size(); ++i) {
        const float hz = fromHz * std::pow(ratio, static_cast<float>(i) / last);
        y += onePoleCoefficient(hz) * (b[i] - y);
        b[i] = y;
    }
}

void lowPass(Buffer& b, float hz) {
    const float a = onePoleCoefficient(hz);
    float y = 0.0f;
    float* x = b.data();
    for (size_t i = 0; i < b.size(); ++i) {
        y += a * (x[i] - y);
        x[i] = y;
    }
}

void highPass(Buffer& b, float hz) {
    const float a = onePoleCoefficient(hz);
    float low = 0.0f;
    float* x = b.data();
    for (size_t i = 0; i < b.size(); ++i) {
        low += a * (x[i] - low);
        x[i] -= low;
    }
}

// A biquad with its coefficients divided by a0. The input's b1 term is zero for this shape, so x1
// is only held to become x2. q must not be zero; a larger one narrows the band.
void bandPass(Buffer& b, float centerHz, float q) {
    const double w = kTwoPi * centerHz / kRate;
    const double alpha = std::sin(w) / (2.0 * q);
    const double a0 = 1.0 + alpha;
    const double b0 = alpha / a0, b2 = -alpha / a0;
    const double a1 = -2.0 * std::cos(w) / a0, a2 = (1.0 - alpha) / a0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& s : b) {
        const double x = s;
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        s = static_cast<float>(y);
    }
}

void mix(Buffer& into, const Buffer& b, float atSeconds, float g) {
    const size_t at = samplesFor(atSeconds);
    if (into.size() < at + b.size()) into.resize(at + b.size(), 0.0f);
    float* out = into.data() + at;
    const float* in = b.data();
    for (size_t i = 0; i < b.size(); ++i) out[i] += g * in[i];
}

// For a loop of 10 samples, 5 samples placed at 8 go in as a run of 2 at 8 and a run of 3 at 0. A
// buffer longer than the loop goes round again, adding onto itself.
void mixWrapped(Buffer& into, const Buffer& b, size_t at, float g) {
    if (into.empty()) return;
    // Copied in runs that stop at the loop end.
    size_t j = at % into.size();
    for (size_t i = 0; i < b.size();) {
        const size_t run = std::min(b.size() - i, into.size() - j);
        float* out = into.data() + j;
        const float* in = b.data() + i;
        for (size_t k = 0; k < run; ++k) out[k] += g * in[k];
        i += run;
        j = (j + run) % into.size();
    }
}

void gain(Buffer& b, float g) {
    float* x = b.data();
    for (size_t i = 0; i < b.size(); ++i) x[i] *= g;
}

float peak(const Buffer& b) {
    float p = 0.0f;
    for (float s : b) p = std::max(p, std::abs(s));
    return p;
}

void normalize(Buffer& b, float target) {
    const float p = peak(b);
    if (p > 0.0f) gain(b, target / p);
}

float secondsPerBeat(const Pattern& p) { return 60.0f / p.bpm; }

namespace {

// Music repeats the same notes many times; each distinct one is synthesised once per track.
class NoteCache {
public:
    const Buffer& get(const Track& track, const Note& n, float beatSeconds) {
        const Key key{n.beats, n.pitch, n.velocity};
        auto it = notes_.find(key);
        if (it == notes_.end())
            it = notes_.emplace(key, track.instrument(midiToHz(n.pitch), n.beats * beatSeconds, n.velocity)).first;
        return it->second;
    }

private:
    using Key = std::tuple<float, float, float>;
    std::map<Key, Buffer> notes_;
};

}  // namespace

Buffer renderLoop(const Pattern& p) {
    const float beat = secondsPerBeat(p);
    // The length is fixed here: 8 beats at 120 bpm make 4 seconds, or 192000 samples.
    Buffer out(samplesFor(static_cast<float>(p.beats) * beat), 0.0f);
    for (const Track& track : p.tracks) {
        NoteCache cache;
        for (const Note& n : track.notes)
            mixWrapped(out, cache.get(track, n, beat), samplesFor(n.beat * beat), track.gain);
    }
    return out;
}

}  // namespace engine::synth
