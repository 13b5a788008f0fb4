#pragma once

// Names the launch mode's code looks things up by, written once: physics layers by name (their
// numbers live in assets/project.json), tags, scene names, limb object names and keys.
namespace game::launch_names {

// Physics layers.
inline constexpr const char* kLayerPlayer = "Player";      // rag-doll parts
inline constexpr const char* kLayerVehicles = "VEHICLES";  // vehicles and their parts
inline constexpr const char* kLayerGround = "GROUND";      // the course's ground

// Tags.
inline constexpr const char* kTagPlatform = "PLATFORM";  // course surfaces (air time)
inline constexpr const char* kTagCheckEnd = "CheckEnd";  // zones that stiffen a loose doll

// Scenes.
inline constexpr const char* kSceneHome = "Home";
inline constexpr const char* kSceneMain = "Main";

// Limbs whose standing limits are widened by their name.
inline constexpr const char* kLimbHead = "head";
inline constexpr const char* kLimbSpine = "spine";
inline constexpr const char* kLimbSpine1 = "spine (1)";
inline constexpr const char* kLimbSpine2 = "spine (2)";

// Keys.
inline constexpr const char* kKeyReset = "r";
inline constexpr const char* kKeyLaunch = "space";

}  // namespace game::launch_names
