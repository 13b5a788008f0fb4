#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/reflect/ComponentRegistry.h"

namespace {

struct TwiceNamed : engine::Behaviour {
    static void describe(engine::Fields<TwiceNamed>&) {}
};
struct OtherType : engine::Behaviour {
    static void describe(engine::Fields<OtherType>&) {}
};

// A second registration under a taken name would silently retarget every scene that names the
// type; under a second name it would split one type's look-ups. Both stop start-up.
TEST(ComponentRegistry, RefusesANameOrATypeRegisteredTwice) {
    auto& r = engine::ComponentRegistry::instance();
    r.add<TwiceNamed>("RegistryTestTwiceNamed");
    EXPECT_THROW(r.add<OtherType>("RegistryTestTwiceNamed"), std::logic_error);
    EXPECT_THROW(r.add<TwiceNamed>("RegistryTestAlias"), std::logic_error);
    EXPECT_EQ(r.find("RegistryTestAlias"), nullptr);
    ASSERT_NE(r.find("RegistryTestTwiceNamed"), nullptr);
    EXPECT_EQ(r.find(typeid(TwiceNamed)), r.find("RegistryTestTwiceNamed"));
    EXPECT_EQ(r.find(typeid(OtherType)), nullptr);
}

}  // namespace
