#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/reflect/Fields.h"

namespace engine {

struct ComponentType {
    std::string name;
    // Dense from 1 in the order of registration: component look-ups index tables by it.
    uint32_t id = 0;
    std::function<std::unique_ptr<Component>()> create;
    // Casts a component of this type to the void* its fields expect.
    std::function<void*(Component*)> self;
    FieldList list;
    const FieldInfo* findField(std::string_view n) const { return list.findField(n); }
    const MethodInfo* findMethod(std::string_view n) const { return list.findMethod(n); }
};

// The one explicit list of component types the loader knows (no static initialisers that a
// linker could drop): each layer registers its types from one function.
class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    // A name or a type added twice is a programming error that would silently retarget every
    // scene naming it: it stops start-up instead.
    template <class T>
    void add(const std::string& name) {
        if (byName_.count(name))
            throw std::logic_error("component type \"" + name + "\" is registered twice");
        if (byType_.count(std::type_index(typeid(T))))
            throw std::logic_error("component type \"" + name +
                                   "\" is already registered under another name");
        auto t = std::make_unique<ComponentType>();
        t->name = name;
        t->id = static_cast<uint32_t>(byName_.size() + 1);
        t->create = [] { return std::make_unique<T>(); };
        t->self = [](Component* c) -> void* { return static_cast<T*>(c); };
        Fields<T> f(t->list);
        T::describe(f);
        byType_[std::type_index(typeid(T))] = t.get();
        byName_[name] = std::move(t);
    }
    const ComponentType* find(std::string_view name) const;
    const ComponentType* find(const std::type_info& type) const;
    std::vector<std::string> names() const;

private:
    std::unordered_map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

}  // namespace engine
