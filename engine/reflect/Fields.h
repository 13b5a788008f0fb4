#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/reflect/Codec.h"

namespace engine {

// One described data field. `read` and `write` take the owner as void* of the type that
// registered it (components: the most-derived registered type).
struct FieldInfo {
    std::string name;
    std::function<void(void*, const Json&, ReadContext&)> read;
    std::function<Json(const void*, const WriteContext&)> write;
};

// A method callable by name: buttons, animation events, delayed calls.
struct MethodInfo {
    std::string name;
    std::function<void(void*)> call;
};

struct FieldList {
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* findField(std::string_view name) const {
        for (auto& f : fields) {
            if (f.name == name) return &f;
        }
        return nullptr;
    }
    const MethodInfo* findMethod(std::string_view name) const {
        for (auto& m : methods) {
            if (m.name == name) return &m;
        }
        return nullptr;
    }
};

// Builder handed to `static void describe(Fields<T>& f)`; fields are listed once and serve the
// loader, the dump and the tests.
template <class T>
class Fields {
public:
    explicit Fields(FieldList& out) : out_(out) {}

    template <class V>
    Fields& field(const char* name, V T::*member) {
        out_.fields.push_back({name,
                               [member](void* o, const Json& j, ReadContext& ctx) {
                                   Codec<V>::read(static_cast<T*>(o)->*member, j, ctx);
                               },
                               [member](const void* o, const WriteContext& ctx) {
                                   return Codec<V>::write(static_cast<const T*>(o)->*member, ctx);
                               }});
        return *this;
    }

    // A field read and written through accessors (engine components whose state lives in a
    // backing library, such as a physics body's velocity).
    template <class V>
    Fields& property(const char* name, V (T::*getter)() const, void (T::*setter)(V)) {
        out_.fields.push_back({name,
                               [getter, setter](void* o, const Json& j, ReadContext& ctx) {
                                   std::decay_t<V> v = (static_cast<T*>(o)->*getter)();
                                   Codec<std::decay_t<V>>::read(v, j, ctx);
                                   (static_cast<T*>(o)->*setter)(v);
                               },
                               [getter](const void* o, const WriteContext& ctx) {
                                   return Codec<std::decay_t<V>>::write(
                                       (static_cast<const T*>(o)->*getter)(), ctx);
                               }});
        return *this;
    }

    // A read-only value shown in the dump (derived state such as isPlaying).
    template <class V>
    Fields& readOnly(const char* name, V (T::*getter)() const) {
        out_.fields.push_back({name,
                               [name](void*, const Json&, ReadContext&) {
                                   throw FieldError(std::string("'") + name + "' is read-only");
                               },
                               [getter](const void* o, const WriteContext& ctx) {
                                   return Codec<std::decay_t<V>>::write(
                                       (static_cast<const T*>(o)->*getter)(), ctx);
                               }});
        return *this;
    }

    Fields& method(const char* name, void (T::*fn)()) {
        out_.methods.push_back({name, [fn](void* o) { (static_cast<T*>(o)->*fn)(); }});
        return *this;
    }

    // Includes the fields and methods of a described base class.
    template <class B>
    Fields& base() {
        FieldList inner;
        Fields<B> fb(inner);
        B::describe(fb);
        for (auto& f : inner.fields) {
            out_.fields.push_back({f.name,
                                   [r = f.read](void* o, const Json& j, ReadContext& ctx) {
                                       r(static_cast<B*>(static_cast<T*>(o)), j, ctx);
                                   },
                                   [w = f.write](const void* o, const WriteContext& ctx) {
                                       return w(static_cast<const B*>(static_cast<const T*>(o)),
                                                ctx);
                                   }});
        }
        for (auto& m : inner.methods) {
            out_.methods.push_back(
                {m.name, [c = m.call](void* o) { c(static_cast<B*>(static_cast<T*>(o))); }});
        }
        return *this;
    }

private:
    FieldList& out_;
};

// Plain records (a pose, a shop entry): any type with `static void describe(Fields<R>&)`
// reads from and writes to a JSON object. Unknown keys are errors; missing keys keep defaults.
template <class R, class = void>
struct IsRecord : std::false_type {};
template <class R>
struct IsRecord<R, std::void_t<decltype(R::describe(std::declval<Fields<R>&>()))>>
    : std::bool_constant<!std::is_base_of_v<Component, R>> {};

template <class R>
const FieldList& recordFields() {
    static const FieldList list = [] {
        FieldList l;
        Fields<R> f(l);
        R::describe(f);
        return l;
    }();
    return list;
}

void readRecord(void* obj, const FieldList& fields, const Json& j, ReadContext& ctx);
Json writeRecord(const void* obj, const FieldList& fields, const WriteContext& ctx);

template <class R>
struct Codec<R, std::enable_if_t<IsRecord<R>::value>> {
    static void read(R& v, const Json& j, ReadContext& ctx) {
        readRecord(&v, recordFields<R>(), j, ctx);
    }
    static Json write(const R& v, const WriteContext& ctx) {
        return writeRecord(&v, recordFields<R>(), ctx);
    }
};

template <class T>
void Codec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>>::bindComponent(
    Ref<T>& slot, GameObject* obj) {
    T* c = obj->getComponent<T>();
    if (!c) {
        throw FieldError(std::string("expected an object with a ") +
                         componentTypeNameOf(typeid(T)) + ", '" + obj->path() + "' has none");
    }
    slot = c;
}

}  // namespace engine
