// Component look-up by type answers what dynamic_cast answers, for base classes, interfaces
// beside Component, types whose Component part is not at their start, and unregistered types.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/reflect/ComponentRegistry.h"
#include "tests/support/TestRuntime.h"

namespace {

struct Tagged {
    virtual ~Tagged() = default;
    int tagValue = 7;
};

class LookBase : public engine::Behaviour {
public:
    int base = 1;
    static void describe(engine::Fields<LookBase>& f) { f.field("base", &LookBase::base); }
};
class LookDerived : public LookBase {
public:
    static void describe(engine::Fields<LookDerived>& f) { f.base<LookBase>(); }
};
// The interface first: the Component part sits after it.
class LookMixed : public Tagged, public engine::Behaviour {
public:
    static void describe(engine::Fields<LookMixed>&) {}
};
class LookTagged : public engine::Behaviour, public Tagged {
public:
    static void describe(engine::Fields<LookTagged>&) {}
};
// Never registered: derived from a registered type.
class LookUnregistered : public LookDerived {};

void registerOnce() {
    static bool done = false;
    if (done) return;
    done = true;
    auto& r = engine::ComponentRegistry::instance();
    r.add<LookBase>("LookBase");
    r.add<LookDerived>("LookDerived");
    r.add<LookMixed>("LookMixed");
    r.add<LookTagged>("LookTagged");
}

template <class T>
void expectSameAsDynamicCast(const engine::GameObject& g, const char* what) {
    std::vector<T*> expected;
    for (auto& c : g.components()) {
        if (auto* t = dynamic_cast<T*>(c.get())) expected.push_back(t);
    }
    // Twice: the first look-up learns each type's answer, the second uses it.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(g.getComponents<T>(), expected) << what << " pass " << pass;
        EXPECT_EQ(g.getComponent<T>(), expected.empty() ? nullptr : expected.front())
            << what << " pass " << pass;
    }
}

TEST(ComponentLookup, AnswersAsDynamicCastDoes) {
    registerOnce();
    testing_support::TestOptions o;
    o.physics = false;
    testing_support::TestRuntime t(o);
    engine::GameObject* g = t.rt().createObject("g");
    // Two objects with the same types in another order: answers are per type, not per slot.
    engine::GameObject* h = t.rt().createObject("h");
    g->addComponent<LookMixed>();
    g->addComponent<LookUnregistered>();
    g->addComponent<LookTagged>();
    g->addComponent<LookBase>();
    g->addComponent<LookDerived>();
    h->addComponent<LookDerived>();
    h->addComponent<LookTagged>();
    h->addComponent<LookMixed>();
    for (engine::GameObject* o : {g, h}) {
        expectSameAsDynamicCast<LookBase>(*o, "LookBase");
        expectSameAsDynamicCast<LookDerived>(*o, "LookDerived");
        expectSameAsDynamicCast<LookMixed>(*o, "LookMixed");
        expectSameAsDynamicCast<LookTagged>(*o, "LookTagged");
        expectSameAsDynamicCast<LookUnregistered>(*o, "LookUnregistered");
        expectSameAsDynamicCast<Tagged>(*o, "Tagged");
        expectSameAsDynamicCast<engine::Behaviour>(*o, "Behaviour");
        expectSameAsDynamicCast<engine::Component>(*o, "Component");
    }
    // The interface reached beside Component is the object's own.
    for (Tagged* tg : g->getComponents<Tagged>()) EXPECT_EQ(tg->tagValue, 7);
    EXPECT_EQ(t.rt().findObjectsOfType<Tagged>().size(), 4u);
    EXPECT_EQ(t.rt().findObjectOfType<LookMixed>(), g->getComponent<LookMixed>());
}

}  // namespace
