#pragma once

// Names of the fighters' scene objects and of the combat screens' objects that code looks up,
// written once: the fighter templates and the fight scene give their objects these names.
namespace game::CombatNames {

// The fighters' roots.
inline constexpr const char* kBlueRoot = "Perso";
inline constexpr const char* kRedRoot = "Perso 2";

// The torsos.
inline constexpr const char* kBlueTorso = "Corps";
inline constexpr const char* kRedTorso = "Corps d";

// The lower torsos.
inline constexpr const char* kBlueTorso2 = "Corps 2";
inline constexpr const char* kRedTorso2 = "Corps 2 d";

// The upper arm of the weapon hand (the same name on both sides).
inline constexpr const char* kArm = "Bras";
// The upper arm of the other hand.
inline constexpr const char* kOtherArm = "Bras 2";

// The heads, the decisive zones.
inline constexpr const char* kBlueHead = "Tete";
inline constexpr const char* kRedHead = "Tete (3)";

// The Red fighter's control point, carrying its PlayerDirection.
inline constexpr const char* kRedController = "bout2";
inline constexpr const char* kLeftJoystick = "Left Joystick";
inline constexpr const char* kRightJoystick = "Right Joystick";

// A fighter's thighs, children of its root.
inline constexpr const char* kThigh = "Cuisse";
inline constexpr const char* kThigh2 = "Cuisse 2";

// The head picture under a CharracterManager.
inline constexpr const char* kHeadLook = "head";

// The head's outline, a child of the head.
inline constexpr const char* kHeadOutline = "Articulation plan2 Tete";

// The survival end screen.
inline constexpr const char* kWatchVideo = "Watch Video";
inline constexpr const char* kReplaySurvival = "Replay Survival";
inline constexpr const char* kTextScore = "Text Score";
inline constexpr const char* kBestTextScore = "Best Text Score";

// The blast a survival enemy sets off where it bites.
inline constexpr const char* kStrikeBackBlast = "explosion (2)";

// And the knock-back field that goes with it.
inline constexpr const char* kStrikeBackPush = "RedKnockback2";

// The tags code tests a contact or an object for.
inline constexpr const char* kTagWeapon = "arme";            // weapon parts
inline constexpr const char* kTagLimb = "membre";            // limbs
inline constexpr const char* kTagWeakPoint = "pointfaible";  // weak points
inline constexpr const char* kTagHead = "tete";              // heads
inline constexpr const char* kTagGround = "sol";             // ground
inline constexpr const char* kTagBouncy = "rebond";          // bouncy surfaces
inline constexpr const char* kTagErased = "efface";          // removed when a survival run ends

}  // namespace game::CombatNames
