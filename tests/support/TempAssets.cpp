#include "tests/support/TempAssets.h"

#include <fstream>
#include <random>

#include "engine/assets/Assets.h"

namespace testing_support {

TempAssets::TempAssets() {
    std::random_device rd;
    root_ = std::filesystem::temp_directory_path() /
            ("ragduel-assets-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(root_);
    // The project settings and the weapon catalogue are the game's own tables: a fixture gets
    // the tree's unless it writes its own.
    for (const char* rel : {"project.json", "data/weapons.json"}) {
        auto from = engine::defaultAssetRoot() / rel;
        if (!std::filesystem::exists(from)) continue;
        std::filesystem::create_directories((root_ / rel).parent_path());
        std::filesystem::copy_file(from, root_ / rel);
    }
}

TempAssets::~TempAssets() {
    std::error_code ec;
    std::filesystem::remove_all(root_, ec);
}

void TempAssets::write(const std::string& rel, const std::string& text) const {
    auto p = root_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

}  // namespace testing_support
