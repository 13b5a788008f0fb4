#include "engine/reflect/Codec.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/reflect/ComponentRegistry.h"
#include "engine/reflect/JsonReader.h"

namespace engine {

std::optional<long long> integerIn(const Json& j, long long lo, unsigned long long hi) {
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (u > hi || (lo > 0 && u < static_cast<unsigned long long>(lo))) return std::nullopt;
        return static_cast<long long>(u);
    }
    if (j.is_number_integer()) {
        const long long n = j.get<long long>();
        if (n < lo || (n >= 0 && static_cast<unsigned long long>(n) > hi)) return std::nullopt;
        return n;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        // 2^63 bounds what a long long holds; a double compares exactly against it.
        if (!std::isfinite(d) || d != std::trunc(d) || d < -9223372036854775808.0 ||
            d >= 9223372036854775808.0) {
            return std::nullopt;
        }
        const auto n = static_cast<long long>(d);
        if (n < lo || (n >= 0 && static_cast<unsigned long long>(n) > hi)) return std::nullopt;
        return n;
    }
    return std::nullopt;
}

std::string rangeText(long long lo, unsigned long long hi) {
    return std::to_string(lo) + ".." + std::to_string(hi);
}

float floatOf(const Json& j, const char* what) {
    if (!j.is_number()) expected(what, j);
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        expected("number within +-3.4e38", j);
    return static_cast<float>(d);
}

std::string describeJson(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "a list of " + std::to_string(j.size());
        case Json::value_t::string:
            // Cut on a character boundary, and never let odd bytes stop the error line itself.
            return Json(cutForMessage(j.get_ref<const std::string&>(), 40))
                .dump(-1, ' ', false, Json::error_handler_t::replace);
        default:
            return j.dump();
    }
}

void expected(const std::string& what, const Json& got) {
    throw FieldError("expected " + what + ", got " + describeJson(got));
}

Json floatJson(float v) {
    // JSON has no infinities or NaN; they print as null rather than as invalid text.
    if (!std::isfinite(v)) return nullptr;
    // Shortest text that reads back as the same float, then as a JSON number.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    double d = 0;
    std::from_chars(buf, res.ptr, d);
    if (std::abs(d) < 1e15 && d == std::trunc(d)) return static_cast<long long>(d);
    return d;
}

void readFloats(float* out, int minCount, int maxCount, const Json& j, const char* what) {
    if (!j.is_array() || static_cast<int>(j.size()) < minCount ||
        static_cast<int>(j.size()) > maxCount) {
        expected(what, j);
    }
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) expected(what, j);
        out[i] = floatOf(j[i], what);
    }
}

namespace {
bool parseHexColor(const std::string& s, uint8_t out[4]) {
    if (s.size() != 7 && s.size() != 9) return false;
    if (s[0] != '#') return false;
    out[3] = 255;
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        unsigned v = 0;
        auto r = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v, 16);
        if (r.ec != std::errc() || r.ptr != s.data() + 3 + i * 2) return false;
        out[i] = static_cast<uint8_t>(v);
    }
    return true;
}
}  // namespace

void Codec<Color>::read(Color& v, const Json& j, ReadContext&) {
    if (j.is_string()) {
        uint8_t c[4];
        if (!parseHexColor(j.get<std::string>(), c)) expected("colour \"#RRGGBB[AA]\"", j);
        v = {c[0] / 255.f, c[1] / 255.f, c[2] / 255.f, c[3] / 255.f};
        return;
    }
    v.a = 1;
    readFloats(&v.r, 3, 4, j, "colour [r, g, b, a] in 0..1 or \"#RRGGBBAA\"");
}

void Codec<Color32>::read(Color32& v, const Json& j, ReadContext&) {
    if (j.is_string()) {
        uint8_t c[4];
        if (!parseHexColor(j.get<std::string>(), c)) expected("colour \"#RRGGBB[AA]\"", j);
        v = {c[0], c[1], c[2], c[3]};
        return;
    }
    if (!j.is_array() || j.size() < 3 || j.size() > 4) expected("colour [r, g, b, a] in bytes", j);
    uint8_t c[4] = {255, 255, 255, 255};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 255) {
            expected("colour [r, g, b, a] in bytes", j);
        }
        c[i] = static_cast<uint8_t>(j[i].get<int>());
    }
    v = {c[0], c[1], c[2], c[3]};
}

void Codec<Ref<GameObject>>::read(Ref<GameObject>& v, const Json& j, ReadContext& ctx) {
    v.reset();
    if (j.is_null()) return;
    if (!j.is_string()) expected("reference (id or path)", j);
    Ref<GameObject>* slot = &v;
    ctx.deferReference(j.get<std::string>(), [slot](GameObject* obj) { *slot = obj; });
}

Json Codec<Ref<GameObject>>::write(const Ref<GameObject>& v, const WriteContext& ctx) {
    return ctx.pathOf(v.get());
}

const char* componentTypeNameOf(const std::type_info& t) {
    const ComponentType* ct = ComponentRegistry::instance().find(t);
    return ct ? ct->name.c_str() : t.name();
}

Json componentRefJson(const Component* c, const WriteContext& ctx) {
    if (!c) return nullptr;
    return ctx.pathOf(&c->gameObject());
}

void readRecord(void* obj, const FieldList& fields, const Json& j, ReadContext& ctx) {
    if (!j.is_object()) expected("object", j);
    for (auto& [key, value] : j.items()) {
        const FieldInfo* f = fields.findField(key);
        if (!f) throw FieldError("." + key, "unknown field");
        try {
            f->read(obj, value, ctx);
        } catch (FieldError& e) {
            e.prepend("." + key);
            throw;
        }
    }
}

Json writeRecord(const void* obj, const FieldList& fields, const WriteContext& ctx) {
    Json out = Json::object();
    for (auto& f : fields.fields) out[f.name] = f.write(obj, ctx);
    return out;
}

}  // namespace engine
