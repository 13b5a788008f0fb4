#pragma once

namespace game {

// The launch mode's shared state for the whole process: the chosen arena, whether a launched
// run is in progress and whether play is paused. No instances; the state dump shows it under
// "statics".
class BadLogic {
public:
    BadLogic() = delete;

    static inline float maxForce = 3000;
    static inline float powerEject = 4000;  // default ejection force factor of a rider
    static inline int nameMap = 0;          // index of the chosen arena
    static inline bool playing = false;     // a launched run is in progress
    static inline bool pause = false;       // paused, or the run has ended

    // Puts the state back to its start-of-process values (tests, a fresh demo).
    static void resetAll();
    // Adds the "BadLogic" entry to the dump's statics section (once).
    static void registerStatics();
};

}  // namespace game
