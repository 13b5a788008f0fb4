#include "engine/anim/AnimatorControllerParser.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/reflect/ComponentRegistry.h"

namespace engine {
namespace {

constexpr float kMaxLength = 3600;

std::string numText(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// Key values are plain data: nothing to resolve, nothing to load.
class PlainValues : public ReadContext {
public:
    void deferReference(const std::string&, std::function<void(GameObject*)>) override {
        throw FieldError("expected a plain value, not a reference");
    }
    std::shared_ptr<const void> loadAsset(const std::type_info&, const std::string&) override {
        throw FieldError("expected a plain value, not an asset");
    }
};

struct PropertyName {
    const char* name;
    TrackProperty property;
};
constexpr PropertyName kProperties[] = {
    {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
    {"rotation", TrackProperty::Rotation}, {"color", TrackProperty::Color},
    {"alpha", TrackProperty::Alpha},       {"groupAlpha", TrackProperty::GroupAlpha},
    {"active", TrackProperty::Active},     {"field", TrackProperty::Field}};

struct Parser {
    const std::string& file;
    std::shared_ptr<AnimatorController> c = std::make_shared<AnimatorController>();

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw LoadError(file + ": " + where + ": " + what);
    }

    void onlyKeys(const Json& obj, const std::string& where,
                  std::initializer_list<const char*> keys, const std::string& what) const {
        for (auto& item : obj.items()) {
            const std::string& k = item.key();
            if (std::any_of(keys.begin(), keys.end(), [&](const char* n) { return k == n; }))
                continue;
            std::string list;
            for (const char* n : keys) list += (list.empty() ? "" : ", ") + std::string(n);
            fail(where.empty() ? k : where + "." + k,
                 "unknown key for " + what + " (expected one of " + list + ")");
        }
    }

    const Json& object(const Json& v, const std::string& where, const std::string& what) const {
        if (!v.is_object()) fail(where, "expected " + what + ", got " + describeJson(v));
        return v;
    }

    float number(const Json& v, const std::string& where, double lo, double hi, bool loOpen) const {
        const std::string what = "expected a number in " + std::string(loOpen ? "(" : "[") +
                                 numText(lo) + ", " + numText(hi) + "]";
        if (!v.is_number()) fail(where, what + ", got " + describeJson(v));
        const double d = v.get<double>();
        if (!std::isfinite(d) || d > hi || (loOpen ? d <= lo : d < lo))
            fail(where, what + ", got " + describeJson(v));
        return static_cast<float>(d);
    }

    bool boolean(const Json& v, const std::string& where) const {
        if (!v.is_boolean()) fail(where, "expected true or false, got " + describeJson(v));
        return v.get<bool>();
    }

    std::string text(const Json& v, const std::string& where) const {
        if (!v.is_string()) fail(where, "expected text, got " + describeJson(v));
        return v.get<std::string>();
    }

    void parameters(const Json& j) {
        object(j, "parameters", "an object of name: \"trigger\" | \"bool\" | true | false");
        for (auto& [name, v] : j.items()) {
            AnimParam p;
            p.name = name;
            if (v.is_boolean()) {
                p.initial = v.get<bool>();
            } else if (v.is_string() && (v == "trigger" || v == "bool")) {
                p.trigger = v == "trigger";
            } else {
                fail("parameters." + name,
                     "expected \"trigger\", \"bool\", true or false, got " + describeJson(v));
            }
            c->params.push_back(std::move(p));
        }
    }

    const ComponentType* componentType(const Json& v, const std::string& where) const {
        const std::string n = text(v, where);
        const ComponentType* t = ComponentRegistry::instance().find(n);
        if (!t) fail(where, "unknown component type \"" + n + "\"");
        return t;
    }

    // Reads one key value into `k` per the track's property; fixes the track's width.
    void keyValue(AnimTrack& t, AnimKey& k, const Json& v, const std::string& w, bool first) const {
        switch (t.property) {
            case TrackProperty::Position:
            case TrackProperty::Scale: {
                if (!v.is_array() || v.size() < 2 || v.size() > 3 ||
                    !std::all_of(v.begin(), v.end(), [](const Json& e) { return e.is_number(); })) {
                    fail(w, "expected [x, y] or [x, y, z], got " + describeJson(v));
                }
                k.v = {v[0].get<float>(), v[1].get<float>(),
                       v.size() == 3 ? v[2].get<float>()
                                     : (t.property == TrackProperty::Scale ? 1.0f : 0.0f),
                       0};
                t.width = 3;
                return;
            }
            case TrackProperty::Rotation:
                k.v[0] = number(v, w, -1e6, 1e6, false);
                t.width = 1;
                return;
            case TrackProperty::Alpha:
            case TrackProperty::GroupAlpha:
                k.v[0] = number(v, w, 0, 1, false);
                t.width = 1;
                return;
            case TrackProperty::Color: {
                Color col;
                PlainValues ctx;
                try {
                    Codec<Color>::read(col, v, ctx);
                } catch (const FieldError& e) {
                    fail(w, e.message());
                }
                k.v = {col.r, col.g, col.b, col.a};
                t.width = 4;
                return;
            }
            case TrackProperty::Active:
                k.flag = boolean(v, w);
                t.width = 0;
                return;
            case TrackProperty::Field: {
                int width = -1;
                bool scalar = false;
                if (v.is_boolean()) {
                    width = 0;
                    k.flag = v.get<bool>();
                } else if (v.is_number()) {
                    width = 1;
                    scalar = true;
                    k.v[0] = number(v, w, -1e9, 1e9, false);
                } else if (v.is_array() && !v.empty() && v.size() <= 4 &&
                           std::all_of(v.begin(), v.end(),
                                       [](const Json& e) { return e.is_number(); })) {
                    width = static_cast<int>(v.size());
                    for (size_t i = 0; i < v.size(); ++i) k.v[i] = v[i].get<float>();
                } else {
                    fail(w, "expected a number, a list of 1 to 4 numbers or a bool, got " +
                                describeJson(v));
                }
                if (!first && (width != t.width || scalar != t.scalar)) {
                    fail(w, "every key of a track needs the same kind of value as the first");
                }
                t.width = width;
                t.scalar = scalar;
                return;
            }
        }
    }

    AnimTrack track(const Json& j, const std::string& w) const {
        object(j, w, "a track object");
        onlyKeys(j, w, {"target", "property", "component", "field", "relative", "ease", "keys"},
                 "a track");
        AnimTrack t;
        if (j.contains("target")) t.target = text(j["target"], w + ".target");
        if (!j.contains("property")) fail(w, "a track needs \"property\"");
        const Json& p = j["property"];
        bool known = false;
        std::string names;
        for (auto& pn : kProperties) {
            names += (names.empty() ? "" : " | ") + std::string(pn.name);
            if (p.is_string() && p == pn.name) {
                t.property = pn.property;
                known = true;
            }
        }
        if (!known) fail(w + ".property", "expected one of " + names + ", got " + describeJson(p));
        const bool colour = t.property == TrackProperty::Color ||
                            t.property == TrackProperty::Alpha ||
                            t.property == TrackProperty::GroupAlpha;
        if (colour) t.field = "color";
        if (j.contains("component")) {
            if (!colour && t.property != TrackProperty::Field) {
                fail(w + ".component", "only color, alpha and field tracks name a component");
            }
            if (t.property == TrackProperty::GroupAlpha) {
                fail(w + ".component", "groupAlpha covers every coloured component; it names none");
            }
            const ComponentType* type = componentType(j["component"], w + ".component");
            t.component = type->name;
            if (colour && !type->findField("color"))
                fail(w + ".component", t.component + " has no \"color\" field");
        }
        if (t.property == TrackProperty::Field) {
            if (t.component.empty()) fail(w, "a field track needs \"component\"");
            if (!j.contains("field")) fail(w, "a field track needs \"field\"");
            t.field = text(j["field"], w + ".field");
            if (!ComponentRegistry::instance().find(t.component)->findField(t.field)) {
                fail(w + ".field", "unknown field of " + t.component);
            }
        } else if (j.contains("field")) {
            fail(w + ".field", "only field tracks name a field");
        }
        if (j.contains("relative")) {
            t.relative = boolean(j["relative"], w + ".relative");
            const bool can =
                t.property == TrackProperty::Position || t.property == TrackProperty::Scale ||
                t.property == TrackProperty::Rotation || t.property == TrackProperty::Alpha;
            if (t.relative && !can)
                fail(w + ".relative",
                     "only position, scale, rotation and alpha tracks can be relative");
        }
        if (j.contains("ease")) {
            const Json& e = j["ease"];
            if (!e.is_string() || !easeFromName(e.get<std::string>(), t.ease)) {
                fail(w + ".ease",
                     std::string("expected one of ") + easeNameList() + ", got " + describeJson(e));
            }
        }
        if (!j.contains("keys")) fail(w, "a track needs \"keys\"");
        const Json& keys = j["keys"];
        if (!keys.is_array() || keys.empty())
            fail(w + ".keys", "expected a list of [time, value], got " + describeJson(keys));
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string wk = w + ".keys[" + std::to_string(i) + "]";
            const Json& kj = keys[i];
            if (!kj.is_array() || kj.size() != 2)
                fail(wk, "expected [time, value], got " + describeJson(kj));
            AnimKey k;
            k.time = number(kj[0], wk + "[0]", 0, kMaxLength, false);
            if (i > 0 && k.time <= t.keys.back().time) fail(wk + "[0]", "key times must increase");
            keyValue(t, k, kj[1], wk + "[1]", i == 0);
            t.keys.push_back(k);
        }
        return t;
    }

    AnimState state(const std::string& name, const Json& j, const std::string& w) const {
        object(j, w, "a state object");
        onlyKeys(j, w, {"length", "loop", "speed", "tracks", "events"}, "a state");
        AnimState s;
        s.name = name;
        if (j.contains("loop")) s.loop = boolean(j["loop"], w + ".loop");
        if (j.contains("speed")) s.speed = number(j["speed"], w + ".speed", 0, 100, true);
        float last = 0;
        if (j.contains("tracks")) {
            const Json& tr = j["tracks"];
            if (!tr.is_array())
                fail(w + ".tracks", "expected a list of tracks, got " + describeJson(tr));
            for (size_t i = 0; i < tr.size(); ++i) {
                s.tracks.push_back(track(tr[i], w + ".tracks[" + std::to_string(i) + "]"));
                last = std::max(last, s.tracks.back().keys.back().time);
            }
        }
        if (j.contains("events")) {
            const Json& ev = j["events"];
            if (!ev.is_array())
                fail(w + ".events", "expected a list of {time, method}, got " + describeJson(ev));
            for (size_t i = 0; i < ev.size(); ++i) {
                const std::string we = w + ".events[" + std::to_string(i) + "]";
                object(ev[i], we, "an event {time, method}");
                onlyKeys(ev[i], we, {"time", "method"}, "an event");
                if (!ev[i].contains("time") || !ev[i].contains("method"))
                    fail(we, "an event needs \"time\" and \"method\"");
                AnimEvent e;
                e.time = number(ev[i]["time"], we + ".time", 0, kMaxLength, false);
                e.method = text(ev[i]["method"], we + ".method");
                if (e.method.empty()) fail(we + ".method", "expected a method name");
                last = std::max(last, e.time);
                s.events.push_back(std::move(e));
            }
        }
        // Events of one step fire in time order whatever order the file lists them in.
        std::stable_sort(s.events.begin(), s.events.end(),
                         [](const AnimEvent& a, const AnimEvent& b) { return a.time < b.time; });
        s.length = last;
        if (j.contains("length")) {
            s.length = number(j["length"], w + ".length", 0, kMaxLength, false);
            if (last > s.length) {
                fail(w, "a key or event at " + numText(last) +
                            " s lies after the state's length (" + numText(s.length) + " s)");
            }
        }
        if (s.loop && s.length <= 0) fail(w + ".loop", "a looping state needs a length above 0");
        return s;
    }

    int stateRef(const Json& v, const std::string& where) const {
        const std::string n = text(v, where);
        const int i = c->stateIndex(n);
        if (i < 0) fail(where, "no state \"" + n + "\"");
        return i;
    }

    int paramRef(const std::string& n, const std::string& where, bool trigger) const {
        const int i = c->paramIndex(n);
        if (i < 0) fail(where, "no parameter \"" + n + "\" (declare it under \"parameters\")");
        if (c->params[i].trigger != trigger) {
            fail(where, "\"" + n + "\" is a " + (trigger ? "bool; a trigger" : "trigger; a bool") +
                            " is expected here");
        }
        return i;
    }

    AnimTransition transition(const Json& j, const std::string& w) const {
        object(j, w, "a transition object");
        onlyKeys(j, w, {"from", "to", "trigger", "when", "exitTime"}, "a transition");
        AnimTransition t;
        if (!j.contains("from") || !j.contains("to"))
            fail(w, "a transition needs \"from\" (a state or \"*\") and \"to\"");
        if (!(j["from"].is_string() && j["from"] == "*")) t.from = stateRef(j["from"], w + ".from");
        t.to = stateRef(j["to"], w + ".to");
        if (j.contains("trigger"))
            t.trigger = paramRef(text(j["trigger"], w + ".trigger"), w + ".trigger", true);
        if (j.contains("when")) {
            object(j["when"], w + ".when", "an object of bool parameter: value");
            for (auto& [n, v] : j["when"].items()) {
                t.when.emplace_back(paramRef(n, w + ".when." + n, false),
                                    boolean(v, w + ".when." + n));
            }
        }
        if (j.contains("exitTime"))
            t.exitTime = number(j["exitTime"], w + ".exitTime", 0, 1000, false);
        if (t.trigger < 0 && t.when.empty() && !t.exitTime) {
            fail(w, "a transition needs a \"trigger\", a \"when\" or an \"exitTime\"");
        }
        return t;
    }

    void root(const Json& j) {
        if (!j.is_object())
            fail("$", "expected an animator controller object, got " + describeJson(j));
        onlyKeys(j, "", {"parameters", "default", "states", "transitions"},
                 "an animator controller");
        if (j.contains("parameters")) parameters(j["parameters"]);
        if (!j.contains("states")) fail("$", "a controller needs \"states\"");
        const Json& st = object(j["states"], "states", "an object of state name: state");
        if (st.empty()) fail("states", "expected at least one state");
        for (auto& [name, v] : st.items()) c->states.push_back(state(name, v, "states." + name));
        if (!j.contains("default"))
            fail("$", "a controller needs \"default\" (the state it starts in)");
        c->defaultState = stateRef(j["default"], "default");
        if (j.contains("transitions")) {
            const Json& tr = j["transitions"];
            if (!tr.is_array())
                fail("transitions", "expected a list of transitions, got " + describeJson(tr));
            for (size_t i = 0; i < tr.size(); ++i) {
                c->transitions.push_back(
                    transition(tr[i], "transitions[" + std::to_string(i) + "]"));
            }
        }
    }
};

}  // namespace

std::shared_ptr<AnimatorController> AnimatorControllerParser::parse(const Json& j,
                                                                    const std::string& file) {
    Parser p{file};
    p.root(j);
    return p.c;
}

}  // namespace engine
