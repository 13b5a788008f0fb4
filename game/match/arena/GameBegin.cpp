/*
 * Sets up a fight scene from one snapshot of the match settings, then frees the fighters after a
 * short count. awake takes the snapshot with choices() and hands it to the steps in turn. The
 * steps share fields, so their order matters: prepareSurvival lowers minMap before chooseArena
 * draws with it, and chooseArena settles RandomMap before the arena is shown or built. A RandomMap
 * of -1 is built inside showBarsAndCounters, other values by buildArena at the end of awake; both
 * finish in buildTemplate. fixedUpdate then counts down and releases the bodies.
 */
#include "game/match/arena/GameBegin.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/DuelLayers.h"
#include "game/combat/CombatNames.h"
#include "game/match/MatchNames.h"
#include "game/match/arena/Articulation.h"
#include "game/match/context/MatchContext.h"
#include "game/match/settings/GameManager.h"

namespace game {

using engine::Color;
using engine::GameObject;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};

// Effectors on a weapon of the Red side push what the Red side fights: re-aim them at the
// survival enemies once Red joins Blue.
void retargetEffectors(GameObject& g) {
    // Area and point effectors alike.
    for (auto* e : g.getComponents<engine::Effector2D>()) {
        e->colliderMask = GameBegin::retargetMask(e->colliderMask);
    }
}

// Writes into a TextMesh under the object, or into a Text when there is no TextMesh; inactive
// children are searched too. With neither component nothing happens.
void setText(GameObject* g, int value) {
    if (!g) return;
    const std::string s = std::to_string(value);
    if (auto* tm = g->getComponentInChildren<engine::TextMesh>(true)) {
        tm->text = s;
    } else if (auto* t = g->getComponentInChildren<engine::Text>(true)) {
        t->text = s;
    }
}

void show(GameObject* g, bool on) {
    if (g) g->setActive(on);
}

}  // namespace

void GameBegin::describe(engine::Fields<GameBegin>& f) {
    f.field("SkinChoose", &GameBegin::SkinChoose)
        .field("rbjoueur1", &GameBegin::rbjoueur1)
        .field("rbjoueur2", &GameBegin::rbjoueur2)
        .field("count", &GameBegin::count)
        .field("MapSelection", &GameBegin::MapSelection)
        .field("RandomMap", &GameBegin::RandomMap)
        .field("minMap", &GameBegin::minMap)
        .field("SwordCharge", &GameBegin::SwordCharge)
        .field("SurvivalMap", &GameBegin::SurvivalMap);
    static const char* names[] = {"Map1",  "Map2",  "Map3",  "Map4",  "Map5",  "Map6",  "Map7",
                                  "Map8",  "Map9",  "Map10", "Map11", "Map12", "Map13", "Map14",
                                  "Map15", "Map16", "Map17", "Map18", "Map19", "Map20", "Map21",
                                  "Map22", "Map23", "Map24", "Map25", "Map26", "Map27", "Map28",
                                  "Map29", "Map30", "Map31"};
    // Paired with names by index, so both lists must keep the same order and length; a swap would
    // load one arena's template into another's field.
    static const std::array<engine::Asset<engine::Template> GameBegin::*, 31> members = {
        &GameBegin::Map1,  &GameBegin::Map2,  &GameBegin::Map3,  &GameBegin::Map4,
        &GameBegin::Map5,  &GameBegin::Map6,  &GameBegin::Map7,  &GameBegin::Map8,
        &GameBegin::Map9,  &GameBegin::Map10, &GameBegin::Map11, &GameBegin::Map12,
        &GameBegin::Map13, &GameBegin::Map14, &GameBegin::Map15, &GameBegin::Map16,
        &GameBegin::Map17, &GameBegin::Map18, &GameBegin::Map19, &GameBegin::Map20,
        &GameBegin::Map21, &GameBegin::Map22, &GameBegin::Map23, &GameBegin::Map24,
        &GameBegin::Map25, &GameBegin::Map26, &GameBegin::Map27, &GameBegin::Map28,
        &GameBegin::Map29, &GameBegin::Map30, &GameBegin::Map31};
    for (size_t i = 0; i < members.size(); ++i) f.field(names[i], members[i]);
    f.field("NuageSystem", &GameBegin::NuageSystem)
        .field("Soleil", &GameBegin::Soleil)
        .field("LimiteDeLaMap", &GameBegin::LimiteDeLaMap)
        .field("JoystickToErase", &GameBegin::JoystickToErase)
        .field("JoystickDroiteToErase", &GameBegin::JoystickDroiteToErase)
        .field("Joystick1Base", &GameBegin::Joystick1Base)
        .field("JoystickMoove", &GameBegin::JoystickMoove)
        .field("BarreGauche", &GameBegin::BarreGauche)
        .field("BarreDroite", &GameBegin::BarreDroite)
        .field("ScoreGauche", &GameBegin::ScoreGauche)
        .field("ScoreDroite", &GameBegin::ScoreDroite)
        .field("Player1", &GameBegin::Player1)
        .field("Player2", &GameBegin::Player2)
        .field("TwoPLayer", &GameBegin::TwoPLayer);
}

const GameBegin::Arena* GameBegin::arena(int value) {
    if (!table_) table_ = ArenaTable::load(runtime().assets());
    return table_->find(value);
}

// Tries the scene's own field first, then a template of that name among the assets. Map16 gives
// the digits 16 and so all[15], while Map07 fails the leading-zero test and Map32 the range test,
// so both go on to the lookup by name.
std::shared_ptr<const engine::Template> GameBegin::arenaTemplate(const std::string& name) {
    const engine::Asset<engine::Template>* field = nullptr;
    if (name == "SurvivalMap") {
        field = &SurvivalMap;
    } else if (name.size() > 3 && name.rfind("Map", 0) == 0 &&
               name.find_first_not_of("0123456789", 3) == std::string::npos && name[3] != '0') {
        const engine::Asset<engine::Template>* all[] = {
            &Map1,  &Map2,  &Map3,  &Map4,  &Map5,  &Map6,  &Map7,  &Map8,  &Map9,  &Map10, &Map11,
            &Map12, &Map13, &Map14, &Map15, &Map16, &Map17, &Map18, &Map19, &Map20, &Map21, &Map22,
            &Map23, &Map24, &Map25, &Map26, &Map27, &Map28, &Map29, &Map30, &Map31};
        const std::string digits = name.substr(3);
        // The length check comes before stoi, which throws when a long run of digits does not fit
        // an int.
        if (digits.size() <= 2) {
            int n = std::stoi(digits);
            if (n >= 1 && n <= 31) field = all[n - 1];
        }
    }
    if (field && *field) return field->ptr;
    // An arena added to the catalogue after the fight scene's fields were laid out is built
    // from its template by name.
    engine::Assets& assets = runtime().assets();
    if (assets.exists(typeid(engine::Template), name)) {
        return assets.load<engine::Template>(name);
    }
    engine::Log::error("GameBegin: " + name + " is not set");
    return nullptr;
}

// Redraws until the value is allowed. A minMap of 25 is logged and becomes 20, so with health bars
// the result is 20 or 22 to 30. A minMap of -1 lets the draw return the survival course.
int GameBegin::drawArena(engine::Random& random, int minMap, bool healthBar) {
    // Below -1 there is nothing to build, and above 20 the draw could hold nothing but
    // forbidden values (or none at all) and never end.
    int lo = std::clamp(minMap, -1, 20);
    if (lo != minMap) {
        engine::Log::error("GameBegin: minMap " + std::to_string(minMap) +
                           " out of -1..20, using " + std::to_string(lo));
    }
    int v;
    if (healthBar) {
        do {
            v = random.intInclusive(lo, 30);
        } while (v == 21);
    } else {
        do {
            v = random.intInclusive(lo, 31);
            engine::Log::info("Random Sans HP");
        } while (v == 21 || v == 22);
    }
    return v;
}

// Tests the bits of mask but writes to out, so no move can feed another. Other bits stay as they
// are: a mask with BlueBody and RedBody both set ends with RedBody alone.
int GameBegin::retargetMask(int mask) {
    static constexpr int moves[][2] = {{DuelLayers::BlueBody, DuelLayers::RedBody},
                                       {DuelLayers::BlueWeapon, DuelLayers::RedWeapon},
                                       {DuelLayers::BlueSpecial, DuelLayers::RedSpecial}};
    int out = mask;
    for (auto& m : moves) {
        if (mask & DuelLayers::bit(m[0])) {
            out &= ~DuelLayers::bit(m[0]);
            out |= DuelLayers::bit(m[1]);
        }
    }
    return out;
}

// Copies the settings into a plain value so that the set-up steps need no null check on
// GameManager. Without one the defaults apply, and their map of 21 leads chooseArena to a random
// draw.
GameBegin::Choices GameBegin::choices() const {
    Choices c;
    const GameManager* gm = SkinChoose.get();
    if (!gm) return c;
    c.OnePlayer = gm->OnePlayer;
    c.LeftUser = gm->LeftUser;
    c.Survival = gm->Survival;
    c.TwoPlayerSurvival = gm->TwoPlayerSurvival;
    c.HealthBar = gm->HealthBar;
    c.Outline1 = gm->Outline1;
    c.Outline2 = gm->Outline2;
    c.map = gm->map;
    c.skinColor = gm->skinColor;
    c.skinColor2 = gm->skinColor2;
    c.GaucheVictory = gm->GaucheVictory;
    c.DroiteVictory = gm->DroiteVictory;
    return c;
}

void GameBegin::awake() {
    engine::Runtime& rt = runtime();
    if (GameObject* g = MatchContext::of(rt).settingsObject())
        SkinChoose = g->getComponent<GameManager>();
    if (!SkinChoose) engine::Log::error("GameBegin: no GameManager, fighting with the defaults");
    Choices c = choices();

    setUpJoysticks(c);
    prepareSurvival(c);
    holdFighters();
    chooseArena(c);
    showBarsAndCounters(c);
    trimOutlines(Player1.get(), c.Outline1, c.skinColor);
    trimOutlines(Player2.get(), c.Outline2, c.skinColor2);
    // The course for -1 was already built by showBarsAndCounters; building it here too would put a
    // second one in the scene.
    if (RandomMap != -1) {
        if (const Arena* a = arena(RandomMap)) buildArena(*a);
    }
}

// With two players both sticks stay as the scene has them. A lone left user loses
// JoystickDroiteToErase; any other lone player loses JoystickToErase and gets the blue and
// translucent cyan colours.
void GameBegin::setUpJoysticks(const Choices& c) {
    if (!c.OnePlayer) return;
    if (c.LeftUser) {
        show(JoystickDroiteToErase.get(), false);
        return;
    }
    show(JoystickToErase.get(), false);
    if (Joystick1Base) Joystick1Base->color = {0, 0, 1, 1};
    if (JoystickMoove) JoystickMoove->color = {0, 1, 1, 0.3f};
}

// Must run before chooseArena, which reads minMap, and before the arena is built: the layer walk
// covers the objects in the scene at this moment, so those the arena template adds later keep
// their own layers.
void GameBegin::prepareSurvival(const Choices& c) {
    if (!c.Survival) return;
    minMap = -1;
    engine::Runtime& rt = runtime();
    if (!c.TwoPlayerSurvival) {
        show(rt.find(CombatNames::kRedRoot), false);
        return;
    }
    TwoPLayer = rt.find(CombatNames::kRedRoot);
    // Both humans play on the Blue side's layers; what the Red side's weapons push is now
    // the enemies, who keep the Red body layer.
    for (auto& root : rt.scene().roots()) {
        std::vector<GameObject*> stack{root};
        while (!stack.empty()) {
            GameObject* g = stack.back();
            stack.pop_back();
            // Children are pushed before the layer is looked at, so an object on an unaffected
            // layer still leads to its descendants.
            for (auto* ch : g->transform().children()) stack.push_back(&ch->gameObject());
            switch (g->layer()) {
                case DuelLayers::RedBody:
                    g->setLayer(DuelLayers::BlueBody);
                    break;
                case DuelLayers::RedWeapon:
                    retargetEffectors(*g);
                    g->setLayer(DuelLayers::BlueWeapon);
                    break;
                case DuelLayers::RedSpecial:
                    g->setLayer(DuelLayers::BlueSpecial);
                    break;
                default:
                    break;
            }
        }
    }
}

// Freezes both bodies while the arena is chosen and built; fixedUpdate lifts this once count
// reaches 1.
void GameBegin::holdFighters() {
    for (auto* rb : {rbjoueur1.get(), rbjoueur2.get()}) {
        if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    }
}

// Settles RandomMap for the later steps. In survival MapSelection keeps the value set in the
// scene: 21 draws from minMap, by then -1, upwards, and anything else gives the course itself.
// Outside survival the menu's map replaces it, so 5 gives arena 5 if the table has that row.
void GameBegin::chooseArena(const Choices& c) {
    if (!c.Survival) MapSelection = c.map;
    if (MapSelection == 21) {
        RandomMap = drawArena(runtime().random(), minMap, c.HealthBar);
    } else if (c.Survival) {
        minMap = -1;
        RandomMap = -1;
    } else if (arena(MapSelection)) {
        RandomMap = MapSelection;
    } else {
        // A choice the table has no arena for would leave the fighters falling forever.
        engine::Log::error("GameBegin: no arena for map " + std::to_string(MapSelection) +
                           ", drawing one");
        RandomMap = drawArena(runtime().random(), minMap, c.HealthBar);
    }
}

// For -1 this also builds the survival course and returns early, leaving the bars and win counters
// as the scene has them. Otherwise the counters are shown in every case, the bars only with
// HealthBar.
void GameBegin::showBarsAndCounters(const Choices& c) {
    if (RandomMap == -1) {
        const Arena* row = arena(-1);
        static const Arena none{};
        const Arena& a = row ? *row : none;
        if (SwordCharge) {
            SwordCharge->startColor = a.start;
            SwordCharge->endColor = a.end;
            // Applied without looking at rescaleBackground, unlike in buildArena, so row -1 has to
            // carry a usable scale.
            SwordCharge->gameObject().transform().setLocalScale(a.backgroundScale);
        }
        for (auto& b : LimiteDeLaMap) show(b.get(), false);
        buildTemplate(row ? row->templateName : "SurvivalMap");
        return;
    }
    if (c.HealthBar) {
        show(BarreDroite.get(), true);
        show(BarreGauche.get(), true);
    }
    show(ScoreGauche.get(), true);
    show(ScoreDroite.get(), true);
    setText(ScoreGauche.get(), c.GaucheVictory);
    setText(ScoreDroite.get(), c.DroiteVictory);
}

// Without an outline the joints' whole objects are destroyed, hidden ones included. With one they
// keep their colour unless the body is exactly black.
void GameBegin::trimOutlines(GameObject* fighter, bool outline, Color body) {
    if (!fighter) return;
    for (Articulation* a : fighter->getComponentsInChildren<Articulation>(true)) {
        if (!outline) {
            runtime().destroy(&a->gameObject());
        } else if (body == kBlack) {
            // Black joints on a black body would vanish.
            if (auto* s = a->gameObject().getComponent<engine::SpriteRenderer>()) s->color = kWhite;
        }
    }
}

// Applies the row's sky and boundary changes to the scene, then builds its template. SwordCharge
// carries the sky: its line colours are the gradient and its transform is the background that may
// be scaled or moved.
void GameBegin::buildArena(const Arena& a) {
    if (SwordCharge) {
        SwordCharge->startColor = a.start;
        SwordCharge->endColor = a.end;
    }
    if (a.clouds) show(NuageSystem.get(), true);
    if (a.sun) show(Soleil.get(), true);
    if (a.sunMoved && Soleil) {
        engine::Random& r = runtime().random();
        float x = r.floatInclusive(-5, 5);
        float y = r.floatInclusive(-5, 5);
        Soleil->transform().translate({x, y});
    }
    if (a.moveBoundary >= 0 && static_cast<size_t>(a.moveBoundary) < LimiteDeLaMap.size() &&
        LimiteDeLaMap[a.moveBoundary]) {
        engine::Transform& t = LimiteDeLaMap[a.moveBoundary]->transform();
        // The offset runs along the boundary's own axes, so it is turned into a world direction
        // first: on a boundary rotated by 90 degrees, (2, 0) becomes (0, 2).
        t.translate(t.transformDirection(a.boundaryOffset.xy()));
    }
    if (SwordCharge) {
        engine::Transform& bg = SwordCharge->gameObject().transform();
        if (a.rescaleBackground) bg.setLocalScale(a.backgroundScale);
        if (a.moveBackground) bg.setPosition(a.backgroundPosition);
    }
    if (a.ownEnclosure) {
        for (auto& b : LimiteDeLaMap) show(b.get(), false);
    }
    buildTemplate(a.templateName);
}

void GameBegin::buildTemplate(const std::string& name) {
    if (auto t = arenaTemplate(name)) runtime().instantiate(*t);
}

// Counts fixed steps down to 0 and then does nothing. From 5 the count goes 4, 3, 2, 1, so the
// bodies are released in the fourth step. A start below 2 never reaches the release. None frees
// rotation as well as movement.
void GameBegin::fixedUpdate() {
    if (count < 1) return;
    --count;
    if (count == 1) {
        for (auto* rb : {rbjoueur1.get(), rbjoueur2.get()}) {
            if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::None);
        }
    }
}

}  // namespace game
