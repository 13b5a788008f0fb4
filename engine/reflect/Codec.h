#pragma once
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/FieldError.h"

namespace engine {

using Json = nlohmann::json;
class GameObject;
class Component;

// What a codec needs from the loader: deferred reference resolution and asset loading.
class ReadContext {
public:
    virtual ~ReadContext() = default;
    // Resolves `target` (an id or a path inside the file) after every object exists, and
    // calls `bind` with the object; bind throws FieldError if the object does not fit.
    virtual void deferReference(const std::string& target,
                                std::function<void(GameObject*)> bind) = 0;
    // Loads an asset by name; throws FieldError naming what is missing.
    virtual std::shared_ptr<const void> loadAsset(const std::type_info& type,
                                                  const std::string& name) = 0;
};

// What a codec needs from the dump: how to name a referenced object.
class WriteContext {
public:
    virtual ~WriteContext() = default;
    virtual Json pathOf(const GameObject* obj) const = 0;
};

// Short description of a JSON value for error lines: `got "fast"`, `got an object`.
std::string describeJson(const Json& j);
[[noreturn]] void expected(const std::string& what, const Json& got);
// Numbers print in shortest round-trip form in dumps.
Json floatJson(float v);

template <class V, class Enable = void>
struct Codec;

template <>
struct Codec<bool> {
    static void read(bool& v, const Json& j, ReadContext&) {
        if (!j.is_boolean()) expected("boolean", j);
        v = j.get<bool>();
    }
    static Json write(bool v, const WriteContext&) { return v; }
};

// The integer in `j` if it is one within [lo, hi] (whole floats such as 3.0 count).
std::optional<long long> integerIn(const Json& j, long long lo, unsigned long long hi);
std::string rangeText(long long lo, unsigned long long hi);
// A number that fits a float (JSON doubles beyond +-3.4e38 would become infinity).
float floatOf(const Json& j, const char* what);

template <class I>
struct Codec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
    static void read(I& v, const Json& j, ReadContext&) {
        constexpr long long lo = static_cast<long long>(std::numeric_limits<I>::min());
        constexpr auto hi = static_cast<unsigned long long>(std::numeric_limits<I>::max());
        if (auto n = integerIn(j, lo, hi)) {
            v = static_cast<I>(*n);
            return;
        }
        if (j.is_number()) expected("integer in " + rangeText(lo, hi), j);
        expected("integer", j);
    }
    static Json write(I v, const WriteContext&) { return v; }
};

template <>
struct Codec<float> {
    static void read(float& v, const Json& j, ReadContext&) { v = floatOf(j, "number"); }
    static Json write(float v, const WriteContext&) { return floatJson(v); }
};

template <>
struct Codec<double> {
    static void read(double& v, const Json& j, ReadContext&) {
        if (!j.is_number()) expected("number", j);
        v = j.get<double>();
        if (!std::isfinite(v)) expected("finite number", j);
    }
    static Json write(double v, const WriteContext&) { return v; }
};

template <>
struct Codec<std::string> {
    static void read(std::string& v, const Json& j, ReadContext&) {
        if (!j.is_string()) expected("text", j);
        v = j.get<std::string>();
    }
    static Json write(const std::string& v, const WriteContext&) { return v; }
};

void readFloats(float* out, int minCount, int maxCount, const Json& j, const char* what);

template <>
struct Codec<Vec2> {
    static void read(Vec2& v, const Json& j, ReadContext&) { readFloats(&v.x, 2, 2, j, "[x, y]"); }
    static Json write(Vec2 v, const WriteContext&) { return {floatJson(v.x), floatJson(v.y)}; }
};

template <>
struct Codec<Vec3> {
    static void read(Vec3& v, const Json& j, ReadContext&) {
        v.z = 0;
        readFloats(&v.x, 2, 3, j, "[x, y] or [x, y, z]");
    }
    static Json write(Vec3 v, const WriteContext&) {
        return {floatJson(v.x), floatJson(v.y), floatJson(v.z)};
    }
};

// Colours: [r, g, b] or [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA".
template <>
struct Codec<Color> {
    static void read(Color& v, const Json& j, ReadContext&);
    static Json write(Color v, const WriteContext&) {
        return {floatJson(v.r), floatJson(v.g), floatJson(v.b), floatJson(v.a)};
    }
};

template <>
struct Codec<Color32> {
    static void read(Color32& v, const Json& j, ReadContext&);
    static Json write(Color32 v, const WriteContext&) { return {v.r, v.g, v.b, v.a}; }
};

// Enums: an enum type E opts into names by declaring, next to it,
//   inline const std::vector<std::pair<const char*, int>>& enumNames(E) { ... }
// Without names it reads and writes as its integer value.
template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(enumNames(E{}))>> : std::true_type {};

template <class E>
struct Codec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void read(E& v, const Json& j, ReadContext&) {
        if constexpr (HasEnumNames<E>::value) {
            if (j.is_string()) {
                std::string options;
                for (auto& [name, value] : enumNames(E{})) {
                    if (j.get<std::string>() == name) {
                        v = static_cast<E>(value);
                        return;
                    }
                    options += options.empty() ? name : std::string(" | ") + name;
                }
                expected("one of " + options, j);
            }
        }
        if constexpr (HasEnumNames<E>::value) {
            // An integer stands for a listed value only; any other would be a state the code
            // never handles.
            if (auto n = integerIn(j, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max())) {
                for (auto& [name, value] : enumNames(E{})) {
                    if (value == *n) {
                        v = static_cast<E>(value);
                        return;
                    }
                }
            }
            std::string options;
            for (auto& [name, value] : enumNames(E{}))
                options += (options.empty() ? "" : " | ") + std::string(name);
            expected("one of " + options, j);
        } else {
            auto n = integerIn(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
            if (!n) expected("enum integer", j);
            v = static_cast<E>(*n);
        }
    }
    static Json write(E v, const WriteContext&) {
        if constexpr (HasEnumNames<E>::value) {
            for (auto& [name, value] : enumNames(E{})) {
                if (value == static_cast<int>(v)) return name;
            }
        }
        return static_cast<int>(v);
    }
};

template <class V>
struct Codec<std::vector<V>> {
    static void read(std::vector<V>& v, const Json& j, ReadContext& ctx) {
        if (!j.is_array()) expected("list", j);
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            try {
                Codec<V>::read(v[i], j[i], ctx);
            } catch (FieldError& e) {
                // Built by appending: GCC 12 warns falsely (-Wrestrict) on "[" + a temporary.
                std::string index = "[";
                index += std::to_string(i);
                index += ']';
                e.prepend(index);
                throw;
            }
        }
    }
    static Json write(const std::vector<V>& v, const WriteContext& ctx) {
        Json out = Json::array();
        for (auto& e : v) out.push_back(Codec<V>::write(e, ctx));
        return out;
    }
};

// References to objects and components in the same scene or template.
template <>
struct Codec<Ref<GameObject>> {
    static void read(Ref<GameObject>& v, const Json& j, ReadContext& ctx);
    static Json write(const Ref<GameObject>& v, const WriteContext& ctx);
};

const char* componentTypeNameOf(const std::type_info& t);
Json componentRefJson(const Component* c, const WriteContext& ctx);

template <class T>
struct Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static void read(Ref<T>& v, const Json& j, ReadContext& ctx) {
        v.reset();
        if (j.is_null()) return;
        if (!j.is_string()) expected("reference (id or path)", j);
        Ref<T>* slot = &v;
        ctx.deferReference(j.get<std::string>(),
                           [slot](GameObject* obj) { bindComponent(*slot, obj); });
    }
    static void bindComponent(Ref<T>& slot, GameObject* obj);
    static Json write(const Ref<T>& v, const WriteContext& ctx) {
        return componentRefJson(v.get(), ctx);
    }
};

}  // namespace engine
