// sound_measure TRACE_CSV SOUND_RAW [UNDERRUNS]: what the audio variometer played in a run
// paced in real time (ALSA's file output: mono 16-bit at 44100 Hz, from the moment the knob
// turned it on), held against the variometer needle of every frame of the run's trace.
// UNDERRUNS, from the paced output, lists where the stream ran dry (the frames before, the
// ms it stood dry): those stretches were silence on the card, which the file does not hold;
// they are printed, not failed, as they come of frames the machine held up. Checks
// the pitch frame by frame (within 2 % of the tone for the needle's climb, after the lag
// that fits best; the tones of the frame before and after count too, as the sound can
// follow the needle no closer than a frame), the beeps' period and the time each sounds,
// that no quiet longer than 20 ms falls in the sound where the tone sounds, and that the sound ends
// when the knob turns it off; prints the lag of the tone behind the needle. Exit status 1
// when a check fails.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "audiovario/sound_pump.h"
#include "audiovario/vario_tone.h"

namespace {

constexpr double RATE_HZ = SOUND_RATE_HZ;
constexpr double PITCH_TOLERANCE = 0.02;
constexpr double LONGEST_GAP_MS = 20.0;
constexpr double LAG_GOAL_MS = 100.0;
constexpr double KNOB_OFF_DEG = 135.0;

struct Frame {
    double time_ms;
    double climb_ms;   // the needle's
    double knob_deg;   // the audio variometer's knob
};

// One CSV line's fields; quoted fields may hold commas.
std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (char c : line) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

std::vector<Frame> read_trace(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    if (!std::getline(file, line)) throw std::runtime_error(path + ": no header");
    const std::vector<std::string> header = fields_of(line);
    auto column = [&](const std::string& name) {
        const auto at = std::find(header.begin(), header.end(), name);
        if (at == header.end()) throw std::runtime_error(path + ": no column " + name);
        return std::size_t(at - header.begin());
    };
    const std::size_t time = column("time_s"), needle = column("QT.VRX-80.1.value"), knob = column("QT.TON-01.1.value");
    std::vector<Frame> frames;
    for (int number = 2; std::getline(file, line); ++number) {
        const std::vector<std::string> row = fields_of(line);
        if (row.size() != header.size()) throw std::runtime_error(path + ":" + std::to_string(number) + ": not a whole row");
        frames.push_back({std::stod(row[time]) * 1000.0, std::stod(row[needle]), std::stod(row[knob])});
    }
    return frames;
}

// Where the stream stood dry: "FRAMES MS" a line.
struct Underrun {
    double file_ms;  // where in the file the silence fell
    double dry_ms;
};

std::vector<Underrun> read_underruns(const std::string& path) {
    std::vector<Underrun> underruns;
    std::ifstream file(path);
    double frames = 0.0, ms = 0.0;
    while (file >> frames >> ms) underruns.push_back({frames * 1000.0 / RATE_HZ, ms});
    return underruns;
}

// The file's time against the real time since the stream began: equal but for the
// underruns, which the real time has and the file not.
struct Timeline {
    std::vector<Underrun> underruns;

    // The real time at which the file's ms played.
    double real_ms(double file_ms) const {
        double dry = 0.0;
        for (const Underrun& u : underruns)
            if (u.file_ms <= file_ms) dry += u.dry_ms;
        return file_ms + dry;
    }
    // What the file played at a real time; NaN while the stream stood dry.
    double file_ms(double real_ms) const {
        double dry = 0.0;
        for (const Underrun& u : underruns) {
            const double starts = u.file_ms + dry;
            if (real_ms < starts) break;
            if (real_ms < starts + u.dry_ms) return NAN;
            dry += u.dry_ms;
        }
        return real_ms - dry;
    }
};

std::vector<int16_t> read_sound(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), {});
    std::vector<int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = int16_t(uint16_t(uint8_t(bytes[2 * i])) | uint16_t(uint8_t(bytes[2 * i + 1]) << 8));
    return samples;
}

struct Sound {
    std::vector<int16_t> samples;
    std::vector<int> loudness;  // the largest sample of each millisecond
    int threshold = 0;          // half the loudest: sounding above it

    explicit Sound(std::vector<int16_t> s) : samples(std::move(s)) {
        for (std::size_t ms = 0;; ++ms) {
            const auto from = std::size_t(double(ms) * RATE_HZ / 1000), to = std::size_t(double(ms + 1) * RATE_HZ / 1000);
            if (to > samples.size()) break;
            int most = 0;
            for (std::size_t i = from; i < to; ++i) most = std::max(most, std::abs(int(samples[i])));
            loudness.push_back(most);
        }
        if (!loudness.empty()) threshold = *std::max_element(loudness.begin(), loudness.end()) / 2;
    }
    double length_ms() const { return double(samples.size()) * 1000.0 / RATE_HZ; }
    bool sounding(int ms) const { return ms >= 0 && ms < int(loudness.size()) && loudness[std::size_t(ms)] >= threshold; }
    bool sounding_throughout(double from_ms, double to_ms) const {
        for (int ms = int(std::floor(from_ms)); ms < int(std::ceil(to_ms)); ++ms)
            if (!sounding(ms)) return false;
        return true;
    }
    // The pitch over [from, to) ms from the rising zero crossings between the first and the last.
    double pitch_hz(double from_ms, double to_ms) const {
        std::vector<double> crossings;
        const std::size_t end = std::min(samples.size(), std::size_t(to_ms * RATE_HZ / 1000));
        for (std::size_t i = std::size_t(from_ms * RATE_HZ / 1000) + 1; i < end; ++i)
            if (samples[i - 1] < 0 && samples[i] >= 0)
                crossings.push_back(double(i - 1) + double(-samples[i - 1]) / double(samples[i] - samples[i - 1]));
        if (crossings.size() < 3) return 0.0;
        return double(crossings.size() - 1) * RATE_HZ / (crossings.back() - crossings.front());
    }
};

// The frame shown at a time of the trace: the last one at or before it.
std::size_t frame_at(const std::vector<Frame>& frames, double time_ms) {
    auto after = std::upper_bound(frames.begin(), frames.end(), time_ms,
                                  [](double t, const Frame& frame) { return t < frame.time_ms; });
    return after == frames.begin() ? 0 : std::size_t(after - frames.begin()) - 1;
}

VarioTone tone_at(const std::vector<Frame>& frames, double time_ms) {
    return vario_tone(frames[frame_at(frames, time_ms)].climb_ms);
}

// What the frames around a time asked for (the one shown then and its neighbours): the
// sound can follow the needle no closer than a frame.
struct ToneRange {
    bool audible_throughout = true, beeps_throughout = true, any_audible = false;
    double low_hz = 1e9, high_hz = 0.0, short_ms = 1e9, long_ms = 0.0;
};
ToneRange tones_around(const std::vector<Frame>& frames, double time_ms) {
    const std::size_t at = frame_at(frames, time_ms);
    ToneRange range;
    for (std::size_t i = at == 0 ? 0 : at - 1; i <= std::min(at + 1, frames.size() - 1); ++i) {
        const VarioTone tone = vario_tone(frames[i].climb_ms);
        range.audible_throughout = range.audible_throughout && tone.audible;
        range.beeps_throughout = range.beeps_throughout && tone.audible && tone.period_ms > 0.0;
        range.any_audible = range.any_audible || tone.audible;
        if (!tone.audible) continue;
        range.low_hz = std::min(range.low_hz, tone.frequency_hz);
        range.high_hz = std::max(range.high_hz, tone.frequency_hz);
        range.short_ms = std::min(range.short_ms, tone.period_ms);
        range.long_ms = std::max(range.long_ms, tone.period_ms);
    }
    return range;
}

// How far a value lies outside [low, high], relative to the nearer end.
double outside(double value, double low, double high) {
    if (value < low) return (low - value) / low;
    if (value > high) return (value - high) / high;
    return 0.0;
}

constexpr double PITCH_WINDOW_MS = 20.0;

// The mean square of each frame's tone against the sound lag_ms later in the file (whose
// start is open_ms in the trace's time), over the frames in [from_ms, to_ms) where the
// sound sounds throughout the window.
double pitch_misfit(const std::vector<Frame>& frames, const Sound& sound, const Timeline& timeline, double open_ms,
                    double from_ms, double to_ms, double lag_ms) {
    double sum = 0.0;
    int count = 0;
    for (const Frame& frame : frames) {
        if (frame.time_ms < from_ms || frame.time_ms >= to_ms) continue;
        const VarioTone tone = vario_tone(frame.climb_ms);
        const double at_ms = timeline.file_ms(frame.time_ms - open_ms + lag_ms);
        if (!tone.audible || std::isnan(at_ms) || !sound.sounding_throughout(at_ms - PITCH_WINDOW_MS / 2, at_ms + PITCH_WINDOW_MS / 2)) continue;
        const double error = sound.pitch_hz(at_ms - PITCH_WINDOW_MS / 2, at_ms + PITCH_WINDOW_MS / 2) / tone.frequency_hz - 1.0;
        sum += error * error;
        ++count;
    }
    return count > 10 ? sum / count : INFINITY;
}

// The lag that fits the pitch best over the frames in [from_ms, to_ms), in 5 ms steps.
double best_lag(const std::vector<Frame>& frames, const Sound& sound, const Timeline& timeline, double open_ms,
                double from_ms, double to_ms) {
    double lag_ms = 0.0, least = INFINITY;
    // Below 0 too: under Wine the file may begin later than the stream (its driver drops
    // what is written before its own stream has started), which shifts the whole sound.
    for (double lag = -400.0; lag <= 400.0; lag += 5.0) {
        const double misfit = pitch_misfit(frames, sound, timeline, open_ms, from_ms, to_ms, lag);
        if (misfit < least) {
            least = misfit;
            lag_ms = lag;
        }
    }
    return lag_ms;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: sound_measure TRACE_CSV SOUND_RAW [UNDERRUNS]\n";
        return 2;
    }
    try {
        const std::vector<Frame> frames = read_trace(argv[1]);
        const Sound sound(read_sound(argv[2]));
        const Timeline timeline{argc == 4 ? read_underruns(argv[3]) : std::vector<Underrun>{}};
        double dry_ms = 0.0;
        for (const Underrun& u : timeline.underruns) dry_ms += u.dry_ms;
        std::vector<std::string> problems;

        // The knob's turns: on at the first frame that shows it on, off at the first after that shows it off.
        auto on = std::find_if(frames.begin(), frames.end(), [](const Frame& f) { return f.knob_deg > KNOB_OFF_DEG + 1; });
        if (on == frames.end()) throw std::runtime_error("the knob is never on in the trace");
        auto off = std::find_if(on, frames.end(), [](const Frame& f) { return f.knob_deg < KNOB_OFF_DEG + 1; });
        if (off == frames.end()) throw std::runtime_error("the knob is never turned off again in the trace");
        const double open_ms = on->time_ms, off_ms = off->time_ms;
        if (sound.loudness.empty() || sound.threshold == 0) throw std::runtime_error(std::string(argv[2]) + ": no sound");

        // The sound lasts from the knob's turn on to its turn off and the queue (at most 250 ms);
        // Wine's driver drops what it holds at the turn off and may drop the first buffers.
        const double sounding_ms = off_ms - open_ms, beyond_ms = sound.length_ms() + dry_ms - sounding_ms;
        std::printf("sound: %.0f ms played and %zu underruns (%.0f ms dry) while the knob was on for %.0f ms: %+.0f ms\n",
                    sound.length_ms(), timeline.underruns.size(), dry_ms, sounding_ms, beyond_ms);
        if (beyond_ms > 250.0 || beyond_ms < -400.0)
            problems.push_back("the sound's length does not match the time the knob was on");

        // The lag that fits the pitch best, over the whole and over each half (printed: a
        // sound that ran dry or piled up would show as a lag that grows).
        const double from_ms = open_ms + 300.0, to_ms = off_ms - 300.0, middle_ms = (from_ms + to_ms) / 2;
        const double lag_ms = best_lag(frames, sound, timeline, open_ms, from_ms, to_ms);
        const double first_lag_ms = best_lag(frames, sound, timeline, open_ms, from_ms, middle_ms);
        const double second_lag_ms = best_lag(frames, sound, timeline, open_ms, middle_ms, to_ms);
        std::printf("sound: lag of the tone behind the needle %.0f ms (the first half %.0f ms, the second %.0f ms; "
                    "goal at most %.0f ms)\n",
                    lag_ms, first_lag_ms, second_lag_ms, LAG_GOAL_MS);

        // Each frame's pitch, heard lag_ms later, against its tone and its neighbours'.
        int measured = 0;
        double worst = 0.0, worst_at_ms = 0.0, worst_hz = 0.0;
        for (const Frame& frame : frames) {
            if (frame.time_ms < from_ms || frame.time_ms >= to_ms) continue;
            const ToneRange range = tones_around(frames, frame.time_ms);
            const double at_ms = timeline.file_ms(frame.time_ms - open_ms + lag_ms);
            if (!vario_tone(frame.climb_ms).audible || std::isnan(at_ms) ||
                !sound.sounding_throughout(at_ms - PITCH_WINDOW_MS / 2, at_ms + PITCH_WINDOW_MS / 2))
                continue;
            const double heard_hz = sound.pitch_hz(at_ms - PITCH_WINDOW_MS / 2, at_ms + PITCH_WINDOW_MS / 2);
            const double error = outside(heard_hz, range.low_hz, range.high_hz);
            ++measured;
            if (error >= worst) {
                worst = error;
                worst_at_ms = frame.time_ms;
                worst_hz = heard_hz;
            }
        }
        const VarioTone worst_tone = tone_at(frames, worst_at_ms);
        std::printf("sound: %d frames' pitch within %.2f %% of the needle's tone (%.0f %% allowed; the farthest at "
                    "%.3f s: %.1f Hz for %.1f Hz)\n",
                    measured, 100.0 * worst, 100.0 * PITCH_TOLERANCE, worst_at_ms / 1000.0, worst_hz,
                    worst_tone.frequency_hz);
        if (measured < 100) problems.push_back("fewer than 100 frames' pitch could be measured");
        if (worst > PITCH_TOLERANCE) problems.push_back("a frame's pitch is more than 2 % off its tone");

        // The beeps: each rise to the next, and the time sounding, against the periods of the
        // tones at the rise and at the fall (a new rate takes over at the next edge).
        std::vector<int> rises, falls;
        for (int ms = 1; ms < int(sound.loudness.size()); ++ms) {
            if (!sound.sounding(ms - 1) && sound.sounding(ms)) rises.push_back(ms);
            if (sound.sounding(ms - 1) && !sound.sounding(ms)) falls.push_back(ms);
        }
        int periods = 0;
        double worst_period = 0.0, worst_on = 0.0, duty_sum = 0.0;
        for (std::size_t i = 0; i + 1 < rises.size(); ++i) {
            const auto fall = std::upper_bound(falls.begin(), falls.end(), rises[i]);
            if (fall == falls.end() || *fall > rises[i + 1]) continue;
            const ToneRange at_rise = tones_around(frames, timeline.real_ms(rises[i]) + open_ms - lag_ms);
            const ToneRange at_fall = tones_around(frames, timeline.real_ms(*fall) + open_ms - lag_ms);
            const ToneRange at_next = tones_around(frames, timeline.real_ms(rises[i + 1]) + open_ms - lag_ms);
            if (timeline.real_ms(rises[i + 1]) - timeline.real_ms(rises[i]) != rises[i + 1] - rises[i]) continue;
            if (!at_rise.beeps_throughout || !at_fall.beeps_throughout || !at_next.beeps_throughout) continue;
            const double period_ms = rises[i + 1] - rises[i], on_ms = *fall - rises[i];
            const double duty = VARIO_TONE_DUTY;
            // 1 ms blocks at either end: 2 ms either way.
            const double period_error =
                outside(period_ms, duty * at_rise.short_ms + (1 - duty) * at_fall.short_ms - 2.0,
                        duty * at_rise.long_ms + (1 - duty) * at_fall.long_ms + 2.0);
            const double on_error = outside(on_ms, duty * at_rise.short_ms - 2.0, duty * at_rise.long_ms + 2.0);
            ++periods;
            worst_period = std::max(worst_period, period_error);
            worst_on = std::max(worst_on, on_error);
            duty_sum += on_ms / period_ms;
        }
        std::printf("sound: %d beeps, their periods within %.1f %% of the tones', sounding within %.1f %% of two "
                    "thirds of the period (on average %.3f of it)\n",
                    periods, 100.0 * worst_period, 100.0 * worst_on, periods > 0 ? duty_sum / periods : 0.0);
        if (periods < 5) problems.push_back("fewer than 5 whole beeps heard");
        if (worst_period > 0.03) problems.push_back("a beep's period is more than 3 % off its tone's");
        if (worst_on > 0.03) problems.push_back("a beep sounds more than 3 % longer or shorter than two thirds of its period");

        // Quiet where the tone was to sound: none longer than 20 ms in a steady tone, none
        // longer than a beep's pause and 20 ms in beeps.
        double longest_ms = 0.0;
        for (int fall : falls) {
            const auto rise = std::upper_bound(rises.begin(), rises.end(), fall);
            const double end_ms = rise == rises.end() ? sound.length_ms() : *rise;
            if (fall + open_ms < from_ms || end_ms + open_ms > to_ms) continue;
            double allowed_ms = LONGEST_GAP_MS;
            bool wanted = true, steady = true;
            for (double at : {double(fall), (fall + end_ms) / 2.0, end_ms}) {
                const ToneRange range = tones_around(frames, timeline.real_ms(at) + open_ms - lag_ms);
                if (!range.audible_throughout) wanted = false;
                if (range.long_ms > 0.0) {
                    steady = false;
                    allowed_ms = std::max(allowed_ms, (1.0 - VARIO_TONE_DUTY) * range.long_ms + LONGEST_GAP_MS);
                }
            }
            if (!wanted) continue;
            const double quiet_ms = timeline.real_ms(end_ms) - timeline.real_ms(fall);
            if (quiet_ms > allowed_ms)
                problems.push_back("quiet for " + std::to_string(int(quiet_ms)) + " ms at " + std::to_string(fall) +
                                   " ms into the sound, where the tone sounds");
            if (steady) longest_ms = std::max(longest_ms, quiet_ms);
        }
        std::printf("sound: longest quiet within the steady tone %.0f ms (%.0f ms allowed)\n", longest_ms, LONGEST_GAP_MS);
        // The underruns: silence on the card where a frame of the run came later than the
        // queue reached, the machine holding the run up; printed, as the gauge cannot help them.
        for (const Underrun& u : timeline.underruns)
            std::printf("sound: the stream ran dry for %.0f ms at %.0f ms into the sound (a frame held up)\n", u.dry_ms,
                        timeline.real_ms(u.file_ms));

        for (const std::string& problem : problems) std::printf("FAIL: %s\n", problem.c_str());
        return problems.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sound_measure: %s\n", e.what());
        return 1;
    }
}
