#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "tools/content/ContentBuilders.h"

namespace {

// Every generated file of the tree is exactly what its builder makes of its catalogue: a hand
// edit of a generated file, or a catalogue change without a rebuild, fails here.
TEST(ContentBuilders, CommittedFilesAreWhatTheCatalogues) {
    auto stale = content::staleFiles(engine::defaultAssetRoot());
    std::string list;
    for (auto& p : stale) list += "\n  " + p;
    EXPECT_TRUE(stale.empty()) << "stale generated files (run ragduel-content --write):" << list;
}

}  // namespace
