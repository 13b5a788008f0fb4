#pragma once
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"

namespace testing_support {

enum class ProbeMode { Idle = 0, Chase = 1, Flee = 2 };
inline const std::vector<std::pair<const char*, int>>& enumNames(ProbeMode) {
    static const std::vector<std::pair<const char*, int>> names = {
        {"Idle", 0}, {"Chase", 1}, {"Flee", 2}};
    return names;
}

struct ProbePose {
    std::string key;
    float angle = 0;
    static void describe(engine::Fields<ProbePose>& f) {
        f.field("key", &ProbePose::key).field("angle", &ProbePose::angle);
    }
};

// A component with one field of every kind, for loader and dump tests.
class FieldProbe : public engine::Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed2 = 0;
    std::string label;
    engine::Vec2 dir;
    engine::Vec3 offset;
    engine::Color tint;
    engine::Color32 tint32;
    ProbeMode mode = ProbeMode::Idle;
    std::vector<int> steps;
    std::vector<ProbePose> poses;
    engine::Ref<engine::GameObject> target;
    engine::Ref<FieldProbe> partner;
    std::vector<engine::Ref<engine::GameObject>> targets;

    static void describe(engine::Fields<FieldProbe>& f) {
        f.field("flag", &FieldProbe::flag)
            .field("count", &FieldProbe::count)
            .field("speed2", &FieldProbe::speed2)
            .field("label", &FieldProbe::label)
            .field("dir", &FieldProbe::dir)
            .field("offset", &FieldProbe::offset)
            .field("tint", &FieldProbe::tint)
            .field("tint32", &FieldProbe::tint32)
            .field("mode", &FieldProbe::mode)
            .field("steps", &FieldProbe::steps)
            .field("poses", &FieldProbe::poses)
            .field("target", &FieldProbe::target)
            .field("partner", &FieldProbe::partner)
            .field("targets", &FieldProbe::targets);
    }
    static void registerOnce() {
        static bool done = false;
        if (!done) engine::ComponentRegistry::instance().add<FieldProbe>("FieldProbe");
        done = true;
    }
};

}  // namespace testing_support
