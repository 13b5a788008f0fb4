#include "app/StateDump.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/HostBridge.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/storage/SettingsStore.h"

namespace app {
namespace {
using engine::floatJson;
using engine::Json;

class PathWriter : public engine::WriteContext {
public:
    Json pathOf(const engine::GameObject* obj) const override {
        return obj ? Json(obj->path()) : Json(nullptr);
    }
};

Json vec3(engine::Vec3 v) {
    return {floatJson(v.x), floatJson(v.y), floatJson(v.z)};
}

Json objectJson(const engine::GameObject& g, const PathWriter& ctx) {
    const engine::Transform& t = g.transform();
    Json o = {{"path", g.path()},
              {"name", g.name},
              {"active", g.activeSelf()},
              {"activeInHierarchy", g.activeInHierarchy()},
              {"tag", g.tag},
              {"layer", g.layer()},
              {"position", vec3(t.position())},
              {"rotation", floatJson(t.rotation())},
              {"scale", vec3(t.lossyScale())},
              {"localPosition", vec3(t.localPosition())},
              {"localRotation", floatJson(t.localRotation())},
              {"localScale", vec3(t.localScale())}};
    if (!g.templateName().empty()) o["template"] = g.templateName();
    Json comps = Json::array();
    for (auto& c : g.components()) {
        Json cj = {{"type", std::string(c->typeName())}, {"enabled", c->enabled()}};
        Json fields = Json::object();
        if (const engine::ComponentType* type = c->type()) {
            void* self = type->self(c.get());
            for (auto& f : type->list.fields) fields[f.name] = f.write(self, ctx);
        }
        cj["fields"] = std::move(fields);
        comps.push_back(std::move(cj));
    }
    o["components"] = std::move(comps);
    return o;
}

Json settingJson(const engine::SettingValue& v) {
    Json out = {{"kind", engine::settingKindName(v.kind)}};
    switch (v.kind) {
        case engine::SettingValue::Kind::Int:
            out["value"] = v.i;
            break;
        case engine::SettingValue::Kind::Float:
            out["value"] = floatJson(static_cast<float>(v.f));
            break;
        case engine::SettingValue::Kind::Text:
            out["value"] = v.text;
            break;
    }
    return out;
}

}  // namespace

Json buildStateDump(engine::Runtime& rt) {
    PathWriter ctx;
    auto& time = rt.time();
    Json d = {{"frame", time.frameCount()},
              {"scene", rt.activeSceneName()},
              {"time", time.frameTime()},
              {"unscaledTime", time.unscaledTime()},
              {"timeScale", floatJson(time.timeScale())},
              {"fixedDeltaTime", floatJson(time.fixedDeltaTime())},
              {"fixedStep", time.fixedStepCount()},
              {"sceneFixedStep", rt.sceneFixedStep()}};
    Json objects = Json::array();
    rt.forEachObject([&](engine::GameObject& g) { objects.push_back(objectJson(g, ctx)); });
    d["objects"] = std::move(objects);

    Json calls = Json::array(), inbound = Json::array();
    if (auto* host = rt.host()) {
        for (auto& c : host->calls()) calls.push_back(c.toJson());
        for (auto& m : host->inbound()) inbound.push_back(m.toJson());
    }
    d["hostCalls"] = std::move(calls);
    d["inbound"] = std::move(inbound);

    Json log = Json::array();
    for (auto& l : engine::Log::lines()) {
        log.push_back({{"frame", l.frame},
                       {"seq", l.seq},
                       {"level", engine::logLevelName(l.level)},
                       {"text", l.text}});
    }
    d["log"] = std::move(log);

    Json settings = Json::object(), writes = Json::array();
    if (auto* s = rt.settings()) {
        for (auto& [key, v] : s->entries()) settings[key] = settingJson(v);
        for (auto& w : s->writes()) {
            Json wj = {{"frame", w.frame}, {"seq", w.seq}, {"key", w.key}};
            if (w.deleted) {
                wj["deleted"] = true;
            } else {
                wj.update(settingJson(w.value));
            }
            writes.push_back(std::move(wj));
        }
    }
    d["settings"] = std::move(settings);
    d["settingsWrites"] = std::move(writes);

    Json loads = Json::array();
    for (auto& l : rt.sceneLoads())
        loads.push_back({{"frame", l.frame}, {"fixedStep", l.fixedStep}, {"scene", l.scene}});
    d["sceneLoads"] = std::move(loads);

    Json sleeps = Json::array();
    for (auto& s : rt.clock().sleeps()) sleeps.push_back({{"frame", s.frame}, {"ms", s.ms}});
    d["sleeps"] = std::move(sleeps);

    Json platform = Json::array();
    for (auto& p : rt.platform().calls()) {
        platform.push_back(
            {{"frame", p.frame}, {"seq", p.seq}, {"call", p.call}, {"args", p.args}});
    }
    d["platformCalls"] = std::move(platform);

    Json statics = Json::object();
    for (auto& [name, fn] : engine::Runtime::statics()) statics[name] = fn();
    d["statics"] = std::move(statics);
    // Module sections ("physics", "audio", ...); the architecture's names always exist.
    d["audio"] = Json::array();
    d["physics"] = {{"ignoredLayerPairs", Json::array()}};
    for (auto& [name, fn] : rt.dumpSections()) d[name] = fn();
    return d;
}

bool writeStateDump(engine::Runtime& rt, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        engine::Log::error("cannot write the state dump to " + path);
        return false;
    }
    // Texts from scripts or the host may be invalid UTF-8: replace rather than fail.
    out << buildStateDump(rt).dump(1, ' ', false, engine::Json::error_handler_t::replace) << "\n";
    // A full disk shows only when the last buffer goes out.
    out.flush();
    if (!out) {
        engine::Log::error("cannot write the state dump to " + path);
        return false;
    }
    return true;
}

}  // namespace app
