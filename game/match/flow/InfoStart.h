#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/Fields.h"

namespace game {

// One keyed angle of an InfoStart table.
struct InfoStart_ {
    std::string key;
    float angle = 0;
    static void describe(engine::Fields<InfoStart_>& f) {
        f.field("key", &InfoStart_::key).field("angle", &InfoStart_::angle);
    }
};

// A small keyed table of angles set with the scene.
class InfoStart : public engine::Behaviour {
public:
    std::vector<InfoStart_> infoStarts;
    float temp = 0;  // the last value found, answered again for an unknown key

    static void describe(engine::Fields<InfoStart>& f);
    float _getInfo(const std::string& key);
};

}  // namespace game
