#include "engine/audio/SoundDescParser.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/assets/AssetError.h"

namespace engine {
namespace {

std::string numText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

struct Reader {
    const std::string& file;
    int sampleRate = 22050;

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw LoadError(file + ": " + where + ": " + what);
    }

    void onlyKeys(const Json& obj, const std::string& where,
                  std::initializer_list<const char*> keys, const std::string& what) const {
        for (auto& item : obj.items()) {
            const std::string& k = item.key();
            bool known =
                std::any_of(keys.begin(), keys.end(), [&](const char* n) { return k == n; });
            if (known) continue;
            std::string list;
            for (const char* n : keys) list += (list.empty() ? "" : ", ") + std::string(n);
            fail(where.empty() ? k : where + "." + k,
                 "unknown key for " + what + " (expected one of " + list + ")");
        }
    }

    // A number in [lo, hi] (lo excluded when loOpen).
    float number(const Json& v, const std::string& where, double lo, double hi, bool loOpen,
                 const char* unit) const {
        const std::string range =
            std::string(loOpen ? "(" : "[") + numText(lo) + ", " + numText(hi) + "]";
        const std::string what = std::string("expected ") + unit + " in " + range;
        if (!v.is_number()) fail(where, what + ", got " + describeJson(v));
        double d = v.get<double>();
        if (!std::isfinite(d) || d > hi || (loOpen ? d <= lo : d < lo)) {
            fail(where, what + ", got " + describeJson(v));
        }
        return static_cast<float>(d);
    }

    float frequency(const Json& v, const std::string& where) const {
        return number(v, where, 20, sampleRate / 2.0, false, "a frequency in Hz");
    }

    template <class E>
    E choice(const Json& v, const std::string& where,
             std::initializer_list<std::pair<const char*, E>> options) const {
        std::string list;
        for (auto& [n, e] : options) {
            if (v.is_string() && v.get<std::string>() == n) return e;
            list += (list.empty() ? "" : " | ") + std::string(n);
        }
        fail(where, "expected one of " + list + ", got " + describeJson(v));
    }

    Envelope envelope(const Json& v, const std::string& where) const {
        if (!v.is_object())
            fail(where,
                 "expected an object {attack, decay, sustain, release}, got " + describeJson(v));
        onlyKeys(v, where, {"attack", "decay", "sustain", "release"}, "an envelope");
        Envelope e;
        const double secs = SoundDescParser::kMaxSeconds;
        if (v.contains("attack"))
            e.attack = number(v["attack"], where + ".attack", 0, secs, false, "seconds");
        if (v.contains("decay"))
            e.decay = number(v["decay"], where + ".decay", 0, secs, false, "seconds");
        if (v.contains("sustain"))
            e.sustain = number(v["sustain"], where + ".sustain", 0, 1, false, "a level");
        if (v.contains("release"))
            e.release = number(v["release"], where + ".release", 0, secs, false, "seconds");
        return e;
    }

    Wave wave(const Json& v, const std::string& where) const {
        return choice<Wave>(v, where,
                            {{"sine", Wave::Sine},
                             {"square", Wave::Square},
                             {"triangle", Wave::Triangle},
                             {"saw", Wave::Saw}});
    }

    void voiceKeys(SoundLayer& l, const Json& j, const std::string& w) const {
        if (j.contains("wave")) l.wave = wave(j["wave"], w + ".wave");
        if (j.contains("duty")) {
            if (l.wave != Wave::Square) fail(w + ".duty", "duty applies to square waves only");
            l.duty = number(j["duty"], w + ".duty", 0.05, 0.95, false, "a fraction");
        }
    }

    void tone(SoundLayer& l, const Json& j, const std::string& w) const {
        onlyKeys(j, w,
                 {"type", "start", "duration", "gain", "envelope", "wave", "duty", "freq",
                  "freqEnd", "sweep"},
                 "a tone layer");
        voiceKeys(l, j, w);
        if (!j.contains("freq")) fail(w, "a tone layer needs \"freq\"");
        l.freq = frequency(j["freq"], w + ".freq");
        if (j.contains("freqEnd")) l.freqEnd = frequency(j["freqEnd"], w + ".freqEnd");
        if (j.contains("sweep")) {
            if (!l.freqEnd) fail(w + ".sweep", "a sweep needs \"freqEnd\"");
            l.sweep = choice<SweepCurve>(
                j["sweep"], w + ".sweep",
                {{"exponential", SweepCurve::Exponential}, {"linear", SweepCurve::Linear}});
        }
    }

    void notes(SoundLayer& l, const Json& j, const std::string& w) const {
        onlyKeys(j, w,
                 {"type", "start", "gain", "envelope", "wave", "duty", "notes", "step", "hold"},
                 "a notes layer (its duration is step x notes)");
        voiceKeys(l, j, w);
        if (j.contains("step")) l.step = number(j["step"], w + ".step", 0.01, 10, false, "seconds");
        if (j.contains("hold"))
            l.hold = number(j["hold"], w + ".hold", 0, 1, true, "a fraction of a step");
        if (!j.contains("notes")) fail(w, "a notes layer needs \"notes\"");
        const Json& n = j["notes"];
        if (!n.is_array() || n.empty() || n.size() > 1024) {
            fail(w + ".notes",
                 "expected a list of 1 to 1024 MIDI note numbers or null rests, got " +
                     describeJson(n));
        }
        for (size_t i = 0; i < n.size(); ++i) {
            const std::string wi = w + ".notes[" + std::to_string(i) + "]";
            if (n[i].is_null()) {
                l.notes.push_back(-1);
                continue;
            }
            const auto midi = n[i].is_number_integer() ? integerIn(n[i], 0, 127) : std::nullopt;
            if (!midi) {
                fail(wi, "expected a MIDI note number 0..127 or null, got " + describeJson(n[i]));
            }
            const int note = static_cast<int>(*midi);
            const double hz = 440.0 * std::pow(2.0, (note - 69) / 12.0);
            if (hz > sampleRate / 2.0) {
                fail(wi, "note " + std::to_string(note) + " (" + numText(std::round(hz)) +
                             " Hz) is above half the sample rate");
            }
            l.notes.push_back(note);
        }
        l.duration = l.step * static_cast<float>(l.notes.size());
    }

    void noise(SoundLayer& l, const Json& j, const std::string& w) const {
        onlyKeys(j, w,
                 {"type", "start", "duration", "gain", "envelope", "color", "lowpass", "lowpassEnd",
                  "highpass", "seed"},
                 "a noise layer");
        if (j.contains("color")) {
            l.color = choice<NoiseColor>(j["color"], w + ".color",
                                         {{"white", NoiseColor::White},
                                          {"pink", NoiseColor::Pink},
                                          {"brown", NoiseColor::Brown}});
        }
        if (j.contains("lowpass")) l.lowpass = frequency(j["lowpass"], w + ".lowpass");
        if (j.contains("lowpassEnd")) {
            if (!l.lowpass)
                fail(w + ".lowpassEnd", "a swept low-pass needs \"lowpass\" to start from");
            l.lowpassEnd = frequency(j["lowpassEnd"], w + ".lowpassEnd");
        }
        if (j.contains("highpass")) l.highpass = frequency(j["highpass"], w + ".highpass");
        if (j.contains("seed")) {
            const Json& s = j["seed"];
            if (!s.is_number_integer() || s.get<long long>() < 0 ||
                s.get<long long>() > 0xFFFFFFFFll) {
                fail(w + ".seed", "expected an integer 0..4294967295, got " + describeJson(s));
            }
            l.seed = static_cast<uint32_t>(s.get<long long>());
        }
    }

    SoundLayer layer(const Json& j, const std::string& w, size_t index) const {
        if (!j.is_object()) fail(w, "expected a layer object, got " + describeJson(j));
        if (!j.contains("type")) fail(w, "a layer needs \"type\" (tone | notes | noise)");
        SoundLayer l;
        l.kind = choice<LayerKind>(
            j["type"], w + ".type",
            {{"tone", LayerKind::Tone}, {"notes", LayerKind::Notes}, {"noise", LayerKind::Noise}});
        // Distinct default seeds keep two noise layers of one file from being the same noise.
        l.seed = static_cast<uint32_t>(index) * 7919u + 1u;
        switch (l.kind) {
            case LayerKind::Tone:
                tone(l, j, w);
                break;
            case LayerKind::Notes:
                notes(l, j, w);
                break;
            case LayerKind::Noise:
                noise(l, j, w);
                break;
        }
        const double secs = SoundDescParser::kMaxSeconds;
        if (j.contains("start"))
            l.start = number(j["start"], w + ".start", 0, secs, false, "seconds");
        if (l.kind != LayerKind::Notes) {
            if (!j.contains("duration")) fail(w, "a layer needs \"duration\" (seconds)");
            l.duration = number(j["duration"], w + ".duration", 0.001, secs, false, "seconds");
        }
        if (j.contains("gain")) l.gain = number(j["gain"], w + ".gain", 0, 1, false, "a level");
        if (j.contains("envelope")) l.envelope = envelope(j["envelope"], w + ".envelope");
        const Envelope& e = l.envelope;
        const float sounding = l.kind == LayerKind::Notes ? l.step * l.hold : l.duration;
        if (e.attack + e.decay + e.release > sounding + 1e-6f) {
            fail(w + ".envelope", "attack + decay + release (" +
                                      numText(e.attack + e.decay + e.release) + " s) exceed the " +
                                      (l.kind == LayerKind::Notes ? "note" : "layer") +
                                      " length (" + numText(sounding) + " s)");
        }
        if (l.start + l.duration > secs) {
            fail(w, "ends at " + numText(l.start + l.duration) + " s, after the longest clip (" +
                        numText(secs) + " s)");
        }
        return l;
    }
};

}  // namespace

SoundDesc SoundDescParser::parse(const Json& j, const std::string& file) {
    Reader r{file};
    if (!j.is_object())
        r.fail("$", "expected a sound object {sampleRate, gain, length, layers}, got " +
                        describeJson(j));
    r.onlyKeys(j, "", {"sampleRate", "gain", "length", "layers"}, "a sound");
    SoundDesc d;
    if (j.contains("sampleRate")) {
        const Json& v = j["sampleRate"];
        const auto rate = v.is_number_integer() ? integerIn(v, 8000, 48000) : std::nullopt;
        if (!rate) {
            r.fail("sampleRate",
                   "expected an integer number of samples a second in [8000, 48000], got " +
                       describeJson(v));
        }
        d.sampleRate = static_cast<int>(*rate);
    }
    r.sampleRate = d.sampleRate;
    if (j.contains("gain")) d.gain = r.number(j["gain"], "gain", 0, 1, false, "a level");
    if (j.contains("length"))
        d.length = r.number(j["length"], "length", 0.001, kMaxSeconds, false, "seconds");
    if (!j.contains("layers")) r.fail("$", "a sound needs \"layers\"");
    const Json& layers = j["layers"];
    if (!layers.is_array() || layers.empty() || layers.size() > 32) {
        r.fail("layers", "expected a list of 1 to 32 layers, got " + describeJson(layers));
    }
    for (size_t i = 0; i < layers.size(); ++i) {
        d.layers.push_back(r.layer(layers[i], "layers[" + std::to_string(i) + "]", i));
    }
    if (d.length) {
        for (size_t i = 0; i < d.layers.size(); ++i) {
            const float end = d.layers[i].start + d.layers[i].duration;
            if (end > *d.length + 1e-6f) {
                r.fail("layers[" + std::to_string(i) + "]", "ends at " + numText(end) +
                                                                " s, after the clip length (" +
                                                                numText(*d.length) + " s)");
            }
        }
    }
    return d;
}

}  // namespace engine
