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
    auto project = engine::defaultAssetRoot() / "project.json";
    if (std::filesystem::exists(project))
        std::filesystem::copy_file(project, root_ / "project.json");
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
