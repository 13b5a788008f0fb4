#pragma once

// Names of the native bridge's scene objects, written once: the host addresses its answers to
// these objects by name.
namespace game::ServiceNames {

inline constexpr const char* kMyAdsManager = "MyAdsManager";

}  // namespace game::ServiceNames
