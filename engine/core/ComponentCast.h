#pragma once
#include <climits>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

namespace detail {

// For one queried type T, what a component of each registered type is: a T found at a fixed
// distance from its Component part, not a T, or not asked yet. The most-derived type fixes
// that distance, so dynamic_cast runs once per (T, registered type) and every later look-up
// is an index and a compare. Game code and engine modules look components up on the main
// thread only.
template <class T>
struct CastVerdicts {
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNotA = INT32_MIN + 1;
    static inline std::vector<int32_t> byTypeId;
};

template <class T>
T* learnCast(Component* c, uint32_t id) {
    using V = CastVerdicts<T>;
    T* t = dynamic_cast<T*>(c);
    if (id >= V::byTypeId.size()) V::byTypeId.resize(id + 1, V::kUnknown);
    V::byTypeId[id] = t ? static_cast<int32_t>(reinterpret_cast<const char*>(t) -
                                               reinterpret_cast<const char*>(c))
                        : V::kNotA;
    return t;
}

}  // namespace detail

// What dynamic_cast<T*>(c) gives, without its walk of the class hierarchy for components of
// registered types. Components of types never registered (test doubles) take dynamic_cast.
template <class T>
T* componentCast(Component* c) {
    if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
        return c;
    } else {
        if (!c) return nullptr;
        const uint32_t id = c->typeId();
        if (id == 0) return dynamic_cast<T*>(c);
        using V = detail::CastVerdicts<std::remove_cv_t<T>>;
        if (id < V::byTypeId.size()) {
            const int32_t v = V::byTypeId[id];
            if (v == V::kNotA) return nullptr;
            if (v != V::kUnknown) {
                if constexpr (std::is_base_of_v<Component, T>) {
                    return static_cast<T*>(c);
                } else {
                    // An interface beside Component (a cross-cast): the recorded distance.
                    return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + v);
                }
            }
        }
        return detail::learnCast<std::remove_cv_t<T>>(c, id);
    }
}

}  // namespace engine
