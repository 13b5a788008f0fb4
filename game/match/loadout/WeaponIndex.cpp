#include "game/match/loadout/WeaponIndex.h"

#include <array>

namespace game {
namespace {

struct Row {
    const char* label;
    bool longLabel;
};

const std::array<Row, 31>& rows() {
    static const std::array<Row, 31> r = {{
        {"随机", false},  {"剑", false},       {"锤", false},     {"抓钩", false},
        {"枪", false},    {"权杖", false},     {"连枷", false},   {"弓", false},
        {"回旋镖", true}, {"拳击手套", false}, {"冰激凌", true},  {"靴子", false},
        {"匕首", false},  {"吉他", false},     {"武士刀", false}, {"炸弹", false},
        {"传送枪", true}, {"镰刀", false},     {"圆锯", true},    {"斧头", false},
        {"长矛", false},  {"狙击枪", false},   {"盾", false},     {"无限手套", true},
        {"矛", false},    {"光剑", true},      {"火箭炮", false}, {"镐", false},
        {"飞镖", false},  {"钢铁手套", true},  {"画笔", true},
    }};
    return r;
}

}  // namespace

const std::string& WeaponIndex::label(int index) {
    static const std::array<std::string, 31> labels = [] {
        std::array<std::string, 31> out;
        for (size_t i = 0; i < out.size(); ++i) out[i] = rows()[i].label;
        return out;
    }();
    static const std::string none;
    return index >= 0 && index <= kCount ? labels[index] : none;
}

bool WeaponIndex::isLongLabel(int index) {
    return index >= 0 && index <= kCount && rows()[index].longLabel;
}

}  // namespace game
