// Makes the game's sounds by synthesis and writes them as 16-bit mono 44.1 kHz WAV files.
//
//     make_sounds [output folder]      (default: resources/Audio)
//
// Everything is computed from fixed numbers and a seeded noise generator, so every run writes
// the same bytes. The music loops are rendered on a circular buffer: a note or echo that rings
// past the end of the loop lands at its start, which makes the seam inaudible. One-shots get a
// DC-blocking filter and short edge fades; everything is normalised well below full scale.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Harmonics above this are left out, so no partial folds back below Nyquist.
constexpr double kHighestPartial = 16000.0;

double Midi(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kRate));
}

// A fixed-seed generator: noise must be the same on every run and every machine.
class Noise {
public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    double Next() {  // -1..1
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }

private:
    std::uint64_t state_;
};

// Mono signal; a looping one wraps writes so that tails ring into its start.
struct Track {
    std::vector<double> samples;
    bool loop = false;

    Track(double seconds, bool looping) : samples(Frames(seconds), 0.0), loop(looping) {}
    void Add(std::size_t index, double value) {
        if (loop) {
            samples[index % samples.size()] += value;
        } else if (index < samples.size()) {
            samples[index] += value;
        }
    }
    void Mix(const Track& other, double gain = 1.0) {
        for (std::size_t i = 0; i < other.samples.size(); ++i) Add(i, gain * other.samples[i]);
    }
};

// Band-pass biquad with 0 dB peak gain; coefficients may change every sample (formants).
class BandPass {
public:
    void Tune(double frequency, double q) {
        const double w = kTwoPi * frequency / kRate;
        const double alpha = std::sin(w) / (2.0 * q);
        const double a0 = 1.0 + alpha;
        b0_ = alpha / a0;
        a1_ = -2.0 * std::cos(w) / a0;
        a2_ = (1.0 - alpha) / a0;
    }
    double Process(double x) {
        const double y = b0_ * (x - x2_) - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double b0_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Attack, then exponential decay towards a sustain level, then a release after the note ends.
struct Envelope {
    double attack = 0.01;
    double decay = 0.2;  // time constant
    double sustain = 0.0;
    double release = 0.1;

    double At(double t, double length) const {
        if (t < 0.0) return 0.0;
        if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
        double level = sustain + (1.0 - sustain) * std::exp(-(t - attack) / decay);
        if (t > length) level *= std::max(0.0, 1.0 - (t - length) / release);
        return level;
    }
    double Span(double length) const { return length + release; }
};

// A pitched voice: harmonic weights, an envelope, and optional vibrato and pitch glide.
struct Timbre {
    std::vector<double> harmonics{1.0};
    Envelope envelope;
    double vibratoDepth = 0.0;  // in semitones
    double vibratoRate = 5.5;
    double vibratoDelay = 0.15;
    // Upper harmonics fade with the envelope, as brass and plucked strings darken as they fade.
    double darkening = 0.0;
};

struct NoteEvent {
    double start;
    double length;
    double frequency;
    double amplitude;
    double glideTo = 0.0;  // end frequency of a glide over the note's length, 0 for none
};

void Note(Track& track, const NoteEvent& n, const Timbre& timbre) {
    const std::size_t first = Frames(n.start);
    const std::size_t count = Frames(timbre.envelope.Span(n.length));
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        double f = n.frequency;
        if (n.glideTo > 0.0) f *= std::pow(n.glideTo / n.frequency, std::min(1.0, t / n.length));
        if (timbre.vibratoDepth > 0.0 && t > timbre.vibratoDelay) {
            const double depth = timbre.vibratoDepth * std::min(1.0, (t - timbre.vibratoDelay) * 4);
            f *= std::pow(2.0, depth * std::sin(kTwoPi * timbre.vibratoRate * t) / 12.0);
        }
        phase += f / kRate;
        const double env = timbre.envelope.At(t, n.length);
        double value = 0.0;
        for (std::size_t h = 0; h < timbre.harmonics.size(); ++h) {
            const double k = static_cast<double>(h + 1);
            if (k * f > kHighestPartial) break;
            const double fade = timbre.darkening > 0.0 ? std::pow(env, timbre.darkening * h) : 1.0;
            value += timbre.harmonics[h] * fade * std::sin(kTwoPi * k * phase);
        }
        track.Add(first + i, n.amplitude * env * value);
    }
}

// Filtered noise with an envelope; the band may sweep from `from` to `to` Hz.
struct NoiseEvent {
    double start;
    double length;
    double amplitude;
    double from;
    double to;
    double q;
    Envelope envelope;
};

void NoiseBurst(Track& track, const NoiseEvent& n, Noise& noise) {
    BandPass filter;
    const std::size_t first = Frames(n.start);
    const std::size_t count = Frames(n.envelope.Span(n.length));
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double progress = std::min(1.0, t / n.length);
        filter.Tune(n.from * std::pow(n.to / n.from, progress), n.q);
        track.Add(first + i,
                  n.amplitude * n.envelope.At(t, n.length) * filter.Process(noise.Next()));
    }
}

// A few decaying repeats: cheap space that makes dry synthesis sound less clinical.
void Echo(Track& track, double delay, double feedback, int repeats) {
    const Track dry = track;
    const std::size_t offset = Frames(delay);
    double gain = 1.0;
    for (int r = 1; r <= repeats; ++r) {
        gain *= feedback;
        for (std::size_t i = 0; i < dry.samples.size(); ++i)
            track.Add(i + offset * static_cast<std::size_t>(r), gain * dry.samples[i]);
    }
}

// ---------------------------------------------------------------------------------------------
// Timbres

Timbre Pad() {
    Timbre t;
    t.harmonics = {1.0, 0.0, 0.11, 0.0, 0.04, 0.0, 0.02};  // a softened triangle
    t.envelope = {0.35, 1.5, 0.7, 0.6};
    t.vibratoDepth = 0.05;
    t.vibratoRate = 4.0;
    return t;
}

Timbre Pluck(double decay = 0.25) {
    Timbre t;
    t.harmonics = {1.0, 0.45, 0.25, 0.12, 0.06};
    t.envelope = {0.004, decay, 0.0, 0.08};
    t.darkening = 0.6;
    return t;
}

Timbre Bell(double decay = 0.6) {
    Timbre t;
    t.harmonics = {1.0, 0.0, 0.35, 0.0, 0.0, 0.12};
    t.envelope = {0.003, decay, 0.0, 0.3};
    t.darkening = 1.2;
    return t;
}

Timbre Brass(double vibrato = 0.12) {
    Timbre t;
    for (int k = 1; k <= 10; ++k) t.harmonics.push_back(std::pow(k, -1.1));
    t.harmonics[0] = 1.0;
    t.envelope = {0.035, 0.6, 0.75, 0.12};
    t.darkening = 0.5;
    t.vibratoDepth = vibrato;
    t.vibratoDelay = 0.18;
    return t;
}

Timbre Bass() {
    Timbre t;
    t.harmonics = {1.0, 0.5, 0.2, 0.1};
    t.envelope = {0.006, 0.18, 0.3, 0.06};
    t.darkening = 0.8;
    return t;
}

// ---------------------------------------------------------------------------------------------
// Percussion

void Kick(Track& track, double start, double amplitude) {
    Timbre t;
    t.envelope = {0.002, 0.12, 0.0, 0.05};
    Note(track, {start, 0.2, 120.0, amplitude, 45.0}, t);
}

void Hat(Track& track, double start, double amplitude, Noise& noise) {
    NoiseBurst(track, {start, 0.03, amplitude, 8000, 8000, 1.2, {0.001, 0.012, 0.0, 0.02}}, noise);
}

void Snare(Track& track, double start, double amplitude, Noise& noise) {
    NoiseBurst(track, {start, 0.12, amplitude, 1800, 1500, 0.8, {0.001, 0.05, 0.0, 0.05}}, noise);
    Timbre body;
    body.envelope = {0.001, 0.05, 0.0, 0.03};
    Note(track, {start, 0.08, 190.0, amplitude * 0.5, 160.0}, body);
}

// ---------------------------------------------------------------------------------------------
// Finishing

void Normalize(std::vector<double>& s, double peakTarget) {
    double peak = 0.0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    if (peak > 0.0)
        for (double& v : s) v *= peakTarget / peak;
}

// A loop keeps its periodic shape: only its mean is removed.
std::vector<double> FinishLoop(Track track, double peak) {
    double mean = 0.0;
    for (double v : track.samples) mean += v;
    mean /= static_cast<double>(track.samples.size());
    for (double& v : track.samples) v -= mean;
    Normalize(track.samples, peak);
    return track.samples;
}

// A one-shot starts and ends at silence, with no offset for a speaker to thump on.
std::vector<double> FinishOneShot(Track track, double peak) {
    std::vector<double>& s = track.samples;
    const double pole = std::exp(-kTwoPi * 12.0 / kRate);
    double previousIn = 0.0, previousOut = 0.0;
    for (double& v : s) {
        const double out = v - previousIn + pole * previousOut;
        previousIn = v;
        v = previousOut = out;
    }
    const std::size_t fadeIn = std::min(s.size(), Frames(0.001));
    const std::size_t fadeOut = std::min(s.size(), Frames(0.015));
    for (std::size_t i = 0; i < fadeIn; ++i) s[i] *= static_cast<double>(i) / fadeIn;
    for (std::size_t i = 0; i < fadeOut; ++i)
        s[s.size() - 1 - i] *= static_cast<double>(i) / fadeOut;
    Normalize(s, peak);
    return s;
}

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

bool WriteWav(const std::filesystem::path& path, const std::vector<double>& samples) {
    std::ofstream out(path, std::ios::binary);
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    Put(out, 36 + dataSize, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataSize, 4);
    for (double v : samples) {
        const long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(q)), 2);
    }
    return static_cast<bool>(out);
}

// ---------------------------------------------------------------------------------------------
// The sounds

// 120 beats a minute: four bars of 4/4 make exactly eight seconds.
constexpr double kBeat = 0.5;
constexpr double kBar = 4 * kBeat;

std::vector<double> MenuMusic() {
    Track mix(8.0, true), arp(8.0, true);
    Noise noise(11);
    // C, A minor, F, G: calm and resolved, so the menu can sit on it for minutes.
    const int chords[4][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int pattern[8] = {0, 1, 2, 1, 0, 2, 1, 2};
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * kBar;
        for (int note : chords[bar]) Note(mix, {t0, kBar - 0.1, Midi(note), 0.10}, Pad());
        for (int beat : {0, 2})
            Note(mix, {t0 + beat * kBeat, 0.4, Midi(chords[bar][0] - 24), 0.32}, Bass());
        for (int step = 0; step < 8; ++step) {
            const int note = chords[bar][pattern[step]] + 12;
            Note(arp, {t0 + step * kBeat / 2, 0.2, Midi(note), 0.12}, Pluck(0.3));
        }
        for (int beat = 0; beat < 4; ++beat) Hat(mix, t0 + beat * kBeat + kBeat / 2, 0.05, noise);
    }
    Echo(arp, 0.375, 0.35, 3);
    mix.Mix(arp);
    return FinishLoop(mix, 0.5);
}

std::vector<double> GameplayMusic() {
    Track mix(8.0, true), motif(8.0, true);
    Noise noise(23);
    // A minor, F, D minor, E major: the raised G sharp of the last bar pulls back to the start.
    const int roots[4] = {45, 41, 38, 40};
    const int chords[4][3] = {{57, 60, 64}, {53, 57, 60}, {50, 53, 57}, {52, 56, 59}};
    const double accents[16] = {1, .5, .7, .5, 1, .5, .7, .5, 1, .5, .7, .5, 1, .6, .8, .6};
    for (int bar = 0; bar < 4; ++bar) {
        const double t0 = bar * kBar;
        for (int s = 0; s < 16; ++s)
            Note(mix, {t0 + s * kBeat / 4, 0.09, Midi(roots[bar]), 0.22 * accents[s]}, Bass());
        for (int note : chords[bar]) Note(mix, {t0, kBar - 0.15, Midi(note), 0.06}, Pad());
        for (int beat = 0; beat < 4; ++beat) {
            Kick(mix, t0 + beat * kBeat, 0.3);
            Hat(mix, t0 + beat * kBeat + kBeat / 2, 0.07, noise);
            if (beat % 2 == 1) Snare(mix, t0 + beat * kBeat, 0.22, noise);
        }
        // A half-step figure that never settles: the guard's unease.
        const int figure[4] = {76, 77, 76, bar == 3 ? 80 : 75};
        for (int n = 0; n < 4; ++n)
            Note(motif, {t0 + 2 * kBeat + n * kBeat / 4, 0.08, Midi(figure[n]), 0.09}, Pluck(0.12));
    }
    Echo(motif, 0.25, 0.4, 3);
    mix.Mix(motif);
    return FinishLoop(mix, 0.5);
}

std::vector<double> SplashJingle() {
    Track mix(2.1, false);
    const int rising[4] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i)
        Note(mix, {0.02 + i * 0.11, 0.1, Midi(rising[i]), 0.25}, Bell(0.35));
    for (int note : {72, 76, 79, 84, 88}) Note(mix, {0.48, 0.9, Midi(note), 0.14}, Bell(0.7));
    Note(mix, {0.48, 1.0, Midi(48), 0.2}, Pad());
    Echo(mix, 0.18, 0.3, 2);
    return FinishOneShot(mix, 0.7);
}

std::vector<double> LevelComplete() {
    Track mix(2.1, false);
    const NoteEvent melody[] = {{0.00, 0.11, Midi(67), 0.3},  {0.13, 0.11, Midi(72), 0.3},
                                {0.26, 0.11, Midi(76), 0.3},  {0.39, 0.30, Midi(79), 0.32},
                                {0.76, 0.12, Midi(76), 0.28}, {0.92, 0.75, Midi(79), 0.34}};
    for (const NoteEvent& n : melody) Note(mix, n, Brass());
    for (int note : {64, 67, 72}) Note(mix, {0.92, 0.75, Midi(note), 0.16}, Brass(0.08));
    Note(mix, {0.92, 0.5, Midi(36), 0.35}, Bass());
    Echo(mix, 0.15, 0.25, 2);
    return FinishOneShot(mix, 0.7);
}

std::vector<double> LevelFailed() {
    Track mix(2.2, false);
    // The sad trombone: three falling steps and a long sagging last note.
    const double notes[4] = {67, 66, 65, 64};
    for (int i = 0; i < 3; ++i) Note(mix, {i * 0.36, 0.28, Midi(notes[i]), 0.3}, Brass(0.0));
    Note(mix, {1.08, 0.8, Midi(notes[3]), 0.32, Midi(63)}, Brass(0.35));
    Note(mix, {1.08, 0.8, Midi(40), 0.2}, Bass());
    return FinishOneShot(mix, 0.65);
}

std::vector<double> CountdownTick() {
    Track mix(0.12, false);
    Noise noise(5);
    Timbre block;
    block.harmonics = {1.0, 0.0, 0.3};
    block.envelope = {0.001, 0.022, 0.0, 0.03};
    Note(mix, {0.0, 0.05, 1200.0, 0.5}, block);
    NoiseBurst(mix, {0.0, 0.004, 0.15, 3000, 3000, 1.0, {0.0005, 0.002, 0.0, 0.004}}, noise);
    return FinishOneShot(mix, 0.6);
}

std::vector<double> ButtonPress() {
    Track mix(0.07, false);
    Noise noise(7);
    Timbre click;
    click.envelope = {0.0008, 0.012, 0.0, 0.02};
    Note(mix, {0.0, 0.03, 1800.0, 0.5, 1300.0}, click);
    NoiseBurst(mix, {0.0, 0.003, 0.2, 5000, 5000, 0.9, {0.0005, 0.0015, 0.0, 0.003}}, noise);
    return FinishOneShot(mix, 0.5);
}

std::vector<double> ItemPurchased() {
    Track mix(0.6, false);
    Timbre coin;
    coin.harmonics = {1.0, 0.0, 0.25, 0.0, 0.1, 0.0, 0.05};
    coin.envelope = {0.002, 0.25, 0.0, 0.1};
    coin.darkening = 0.8;
    Note(mix, {0.0, 0.07, Midi(83), 0.3}, coin);
    Note(mix, {0.075, 0.35, Midi(88), 0.32}, coin);
    Echo(mix, 0.09, 0.2, 1);
    return FinishOneShot(mix, 0.6);
}

std::vector<double> Door() {
    Track mix(0.95, false);
    Noise noise(31);
    // The slide: rolling noise rising in pitch, then the bolt hits home.
    NoiseBurst(mix, {0.0, 0.55, 0.6, 350, 900, 1.6, {0.12, 0.5, 0.8, 0.06}}, noise);
    NoiseBurst(mix, {0.0, 0.55, 0.5, 90, 140, 2.0, {0.1, 0.5, 0.8, 0.06}}, noise);
    Timbre metal;
    metal.envelope = {0.001, 0.18, 0.0, 0.2};
    for (double ratio : {1.0, 2.76, 5.40, 8.93})
        Note(mix, {0.56, 0.3, 210.0 * ratio, 0.22 / std::sqrt(ratio)}, metal);
    Timbre thump;
    thump.envelope = {0.001, 0.07, 0.0, 0.05};
    Note(mix, {0.56, 0.12, 90.0, 0.5, 50.0}, thump);
    NoiseBurst(mix, {0.56, 0.01, 0.4, 2500, 2500, 0.8, {0.0005, 0.006, 0.0, 0.01}}, noise);
    return FinishOneShot(mix, 0.6);
}

std::vector<double> Interaction() {
    Track mix(0.15, false);
    Timbre blip;
    blip.harmonics = {1.0, 0.15};
    blip.envelope = {0.003, 0.05, 0.0, 0.04};
    Note(mix, {0.0, 0.06, 660.0, 0.5, 990.0}, blip);
    return FinishOneShot(mix, 0.5);
}

std::vector<double> FilePickup() {
    Track mix(0.4, false);
    Noise noise(47), placement(53);
    // Paper: a handful of short, uneven crackles in the upper midrange.
    for (int grain = 0; grain < 7; ++grain) {
        const double start = 0.01 + 0.045 * grain + 0.015 * placement.Next();
        const double length = 0.025 + 0.015 * (placement.Next() + 1.0);
        const double centre = 2600.0 + 900.0 * placement.Next();
        const double level = 0.5 + 0.25 * (placement.Next() + 1.0);
        NoiseBurst(mix, {start, length, level, centre, centre * 1.3, 1.1, {0.004, 0.03, 0.3, 0.02}},
                   noise);
    }
    NoiseBurst(mix, {0.0, 0.12, 0.4, 400, 250, 1.0, {0.01, 0.06, 0.0, 0.04}}, noise);
    return FinishOneShot(mix, 0.45);
}

// ---------------------------------------------------------------------------------------------
// The shouted "Busted!": a buzzing voice source through three formant filters that glide
// between the vowels, with noise for the consonants.

struct Formants {
    double f1, f2, f3;
};

struct VoiceKey {
    double time;
    Formants formants;
    double pitch;
    double voice;  // loudness of the buzzing source
};

VoiceKey KeyAt(const std::vector<VoiceKey>& keys, double t) {
    if (t <= keys.front().time) return keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].time) continue;
        const VoiceKey& a = keys[i - 1];
        const VoiceKey& b = keys[i];
        const double u = (t - a.time) / (b.time - a.time);
        auto mix = [u](double x, double y) { return x + (y - x) * u; };
        return {t,
                {mix(a.formants.f1, b.formants.f1), mix(a.formants.f2, b.formants.f2),
                 mix(a.formants.f3, b.formants.f3)},
                mix(a.pitch, b.pitch),
                mix(a.voice, b.voice)};
    }
    return keys.back();
}

void Voice(Track& track, const std::vector<VoiceKey>& keys) {
    BandPass bands[3];
    // The buzz falls 6 dB an octave; the upper formants are lifted to keep the vowels bright.
    const double gains[3] = {1.0, 1.3, 0.9};
    const std::size_t count = Frames(keys.back().time);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const VoiceKey k = KeyAt(keys, static_cast<double>(i) / kRate);
        phase += k.pitch / kRate;
        double source = 0.0;  // a sawtooth up to 5 kHz: the glottal buzz
        for (int h = 1; h * k.pitch < 5000.0; ++h) source += std::sin(kTwoPi * h * phase) / h;
        const double f[3] = {k.formants.f1, k.formants.f2, k.formants.f3};
        double value = 0.0;
        for (int b = 0; b < 3; ++b) {
            bands[b].Tune(f[b], f[b] / (60.0 + 0.06 * f[b]));
            value += gains[b] * bands[b].Process(source);
        }
        track.Add(i, k.voice * value);
    }
}

std::vector<double> BustVoice() {
    Track mix(0.7, false);
    Noise noise(61);
    const Formants uh{700, 1220, 2600}, eh{520, 1850, 2550}, closed{250, 900, 2300};
    Voice(mix, {{0.00, closed, 175, 0.0},
                {0.02, closed, 175, 0.15},
                {0.045, uh, 172, 1.0},
                {0.20, uh, 158, 1.0},
                {0.235, uh, 150, 0.0},
                {0.36, eh, 135, 0.0},
                {0.375, eh, 135, 1.0},
                {0.50, eh, 112, 0.85},
                {0.54, closed, 105, 0.25},
                {0.57, closed, 100, 0.0},
                {0.70, closed, 100, 0.0}});
    NoiseBurst(mix, {0.035, 0.012, 0.5, 1200, 1200, 0.8, {0.001, 0.006, 0.0, 0.01}}, noise);  // b
    NoiseBurst(mix, {0.21, 0.10, 0.5, 5500, 6000, 1.4, {0.02, 0.2, 0.8, 0.03}}, noise);       // s
    NoiseBurst(mix, {0.355, 0.015, 0.6, 3800, 3800, 1.0, {0.001, 0.008, 0.0, 0.01}}, noise);  // t
    NoiseBurst(mix, {0.565, 0.01, 0.3, 900, 900, 1.0, {0.001, 0.005, 0.0, 0.01}}, noise);     // d
    Echo(mix, 0.07, 0.18, 1);
    return FinishOneShot(mix, 0.7);
}

struct Sound {
    const char* file;
    std::function<std::vector<double>()> make;
};

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path folder = argc > 1 ? argv[1] : "resources/Audio";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const Sound sounds[] = {
        {"SplashJingle", SplashJingle},
        {"MenuMusic", MenuMusic},
        {"GameplayMusic", GameplayMusic},
        {"LevelComplete", LevelComplete},
        {"LevelFailed", LevelFailed},
        {"CountdownTick", CountdownTick},
        {"ButtonPress", ButtonPress},
        {"ItemPurchased", ItemPurchased},
        {"Door", Door},
        {"Interaction", Interaction},
        {"FilePickup", FilePickup},
        {"BustVoice", BustVoice},
    };
    for (const Sound& sound : sounds) {
        const std::filesystem::path path = folder / (std::string(sound.file) + ".wav");
        const std::vector<double> samples = sound.make();
        if (!WriteWav(path, samples)) {
            std::fprintf(stderr, "make_sounds: could not write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s: %.2f s\n", path.c_str(), static_cast<double>(samples.size()) / kRate);
    }
    return 0;
}
