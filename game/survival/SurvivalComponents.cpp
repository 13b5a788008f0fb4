#include "game/survival/SurvivalComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/survival/course/SuitCamera.h"
#include "game/survival/course/SurvivalRun.h"
#include "game/survival/course/SurvivorMapGeneration.h"
#include "game/survival/spawners/Createrrain.h"
#include "game/survival/spawners/MeteoreApparition.h"

namespace game {

void registerSurvivalComponents() {
    auto& r = engine::ComponentRegistry::instance();
    // course/
    r.add<SurvivorMapGeneration>("SurvivorMapGeneration");
    r.add<SurvivalRun>("SurvivalRun");
    r.add<SuitCamera>("SuitCamera");
    // spawners/
    r.add<Createrrain>("Createrrain");
    r.add<MeteoreApparition>("MeteoreApparition");
}

}  // namespace game
