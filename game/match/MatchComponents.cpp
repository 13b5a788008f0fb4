#include "game/match/MatchComponents.h"

#include "engine/reflect/ComponentRegistry.h"
#include "game/match/arena/Articulation.h"
#include "game/match/arena/GameBegin.h"
#include "game/match/arena/GareManager.h"
#include "game/match/arena/roundGo.h"
#include "game/match/audio/Sound.h"
#include "game/match/audio/SoundMusic.h"
#include "game/match/flow/AutoDisableObject.h"
#include "game/match/flow/BackgroundAutoScale.h"
#include "game/match/flow/CopieSprite.h"
#include "game/match/flow/FadeScript.h"
#include "game/match/flow/InfoStart.h"
#include "game/match/flow/LoadScence.h"
#include "game/match/flow/PanelAnimator.h"
#include "game/match/flow/TIP.h"
#include "game/match/flow/bgAutomove.h"
#include "game/match/flow/makeview.h"
#include "game/match/loadout/Effacable.h"
#include "game/match/loadout/weaponChoose.h"
#include "game/match/menu/ArmeBleu.h"
#include "game/match/menu/ArmeRouge.h"
#include "game/match/menu/ButtonControl.h"
#include "game/match/menu/MenuType.h"
#include "game/match/menu/SkinBleu.h"
#include "game/match/menu/SkinRouge.h"
#include "game/match/menu/TransisionScene.h"
#include "game/match/menu/skin.h"
#include "game/match/menu/skip.h"
#include "game/match/menu/transitionInScene.h"
#include "game/match/roundend/HitControl.h"
#include "game/match/roundend/RoundResult.h"
#include "game/match/roundend/endgame.h"
#include "game/match/settings/GameManager.h"
#include "game/match/settings/map.h"

namespace game {

void registerMatchComponents() {
    auto& r = engine::ComponentRegistry::instance();
    // arena/
    r.add<Articulation>("Articulation");
    r.add<GameBegin>("GameBegin");
    r.add<roundGo>("roundGo");
    r.add<GareManager>("GareManager");
    // audio/
    r.add<Sound>("Sound");
    r.add<SoundMusic>("SoundMusic");
    // flow/
    r.add<LoadScence>("LoadScence");
    r.add<InfoStart>("InfoStart");
    r.add<AutoDisableObject>("AutoDisableObject");
    r.add<makeview>("makeview");
    r.add<bgAutomove>("bgAutomove");
    r.add<PanelAnimator>("PanelAnimator");
    r.add<FadeScript>("FadeScript");
    r.add<TIP>("TIP");
    r.add<BackgroundAutoScale>("BackgroundAutoScale");
    r.add<CopieSprite>("CopieSprite");
    // loadout/
    r.add<weaponChoose>("weaponChoose");
    r.add<Effacable>("Effacable");
    // menu/
    r.add<MenuType>("MenuType");
    r.add<skin>("skin");
    r.add<skip>("skip");
    r.add<ArmeBleu>("ArmeBleu");
    r.add<ArmeRouge>("ArmeRouge");
    r.add<SkinBleu>("SkinBleu");
    r.add<SkinRouge>("SkinRouge");
    r.add<ButtonControl>("ButtonControl");
    r.add<TransisionScene>("TransisionScene");
    r.add<transitionInScene>("transitionInScene");
    // roundend/
    r.add<endgame>("endgame");
    r.add<HitControl>("HitControl");
    r.add<RoundResult>("RoundResult");
    // settings/
    r.add<map>("map");
    r.add<GameManager>("GameManager");
}

}  // namespace game
