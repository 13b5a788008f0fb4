#pragma once
#include <cmath>
#include <string>

#include "engine/assets/AssetError.h"
#include "engine/core/Math.h"
#include "engine/reflect/Codec.h"

// What the rag-doll builders (the duel fighter's and the launch doll's) share: where a bad row
// is reported, and numbers rounded so the expansion reads cleanly and compares exactly.
namespace game::bone_table {

struct Ctx {
    std::string file;
    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw engine::LoadError(file + ": " + where + ": " + what);
    }
};

// Rounded to a thousandth, with no negative zero.
inline double tidy(double v) {
    double r = std::round(v * 1000.0) / 1000.0;
    return r == 0 ? 0.0 : r;
}

inline engine::Json vec(engine::Vec2 v) {
    return engine::Json::array({tidy(v.x), tidy(v.y)});
}

}  // namespace game::bone_table
