#pragma once
#include <cstdint>
#include <utility>
#include <vector>

namespace game {

// The kind of an ad point, as the native layer numbers them.
enum class MyAdsTypes : int32_t { BANNER = 0, VIDEO = 1, NATIVE = 2, INTERSTITIAL = 3 };

inline const std::vector<std::pair<const char*, int>>& enumNames(MyAdsTypes) {
    static const std::vector<std::pair<const char*, int>> names = {
        {"BANNER", 0}, {"VIDEO", 1}, {"NATIVE", 2}, {"INTERSTITIAL", 3}};
    return names;
}

// "BANNER", "VIDEO", ...; the number itself for a value outside the enum.
const char* myAdsTypeName(MyAdsTypes type);

}  // namespace game
