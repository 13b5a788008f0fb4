#pragma once

// Names of the survival arena's scene objects that code looks up, written once: the survival
// template gives its objects these names.
namespace game::SurvivalNames {

// The course builder, holder of the revivals left in a run.
inline constexpr const char* kCourse = "Parcours";

// The score group that follows the camera, and its two texts.
inline constexpr const char* kHud = "Affichage Survie";
inline constexpr const char* kScore = "Score";
inline constexpr const char* kHighScore = "Meilleur Score";

// The shared sound source hazards play on when they carry none of their own.
inline constexpr const char* kSoundEffect = "SoundEffect";

// The end message of a duel round: a bomb stays quiet once it shows.
inline constexpr const char* kEndMessage = "EndMessage";

}  // namespace game::SurvivalNames
