#include "game/match/arena/GameBegin.h"

#include <algorithm>
#include <array>
#include <string>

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
using engine::Vec3;

namespace {

constexpr Color c255(float r, float g, float b) {
    return Color::rgb255(r, g, b);
}

constexpr Color kSurvivalStart = c255(85, 85, 85);
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBlack{0, 0, 0, 1};
constexpr Color kBlueSky = c255(60, 60, 250);
constexpr Color kHaze = c255(200, 200, 210);

using A = GameBegin::Arena;

// Rows by RandomMap value. The values do not run in template order: the menu's previews are
// matched by value, so this pairing is what keeps a preview and its arena together.
A row(int value, int tmpl, Color s, Color e) {
    A a;
    a.value = value;
    a.templateNumber = tmpl;
    a.start = s;
    a.end = e;
    return a;
}
A sunny(A a, bool offset = true) {
    a.clouds = a.sun = true;
    a.sunOffset = offset;
    return a;
}

const std::vector<A>& table() {
    static const std::vector<A> rows = [] {
        std::vector<A> r;
        A survival = row(-1, 0, kSurvivalStart, kWhite);
        survival.rescaleBackground = true;
        survival.backgroundScale = {5, 420, 1};
        survival.hideBoundaries = true;
        r.push_back(survival);
        r.push_back(row(0, 1, c255(41, 34, 34), c255(200, 150, 150)));
        r.push_back(sunny(row(1, 2, kBlueSky, c255(150, 150, 160)), false));
        r.push_back(sunny(row(2, 3, kBlueSky, kHaze)));
        r.push_back(row(3, 4, c255(50, 140, 50), c255(100, 100, 100)));
        r.push_back(sunny(row(4, 5, kBlueSky, kHaze)));
        r.push_back(row(5, 16, {0.7f, 0.7f, 0.7f, 1}, {0.4f, 0.4f, 0.8f, 1}));
        r.push_back(sunny(row(6, 7, kBlueSky, kHaze)));
        r.push_back(sunny(row(7, 8, {0, 0.4f, 0, 1}, {0.8f, 0.8f, 0.8f, 1})));
        r.push_back(row(8, 9, c255(17, 50, 210), c255(200, 100, 210)));
        r.push_back(sunny(row(9, 10, kBlueSky, kHaze)));
        r.push_back(row(10, 11, c255(50, 140, 50), c255(100, 100, 100)));
        r.push_back(row(11, 12, c255(76, 16, 70), c255(255, 80, 100)));
        r.push_back(row(12, 13, c255(50, 140, 50), {0.7f, 0.2f, 0.5f, 1}));
        r.push_back(row(13, 17, {0.8f, 0.1f, 0.3f, 1}, c255(50, 190, 50)));
        r.push_back(row(14, 15, {0.6f, 0.6f, 0.6f, 1}, {0.7f, 0.7f, 0.7f, 1}));
        r.push_back(sunny(row(15, 6, {0, 0, 0.3f, 1}, {0.8f, 0.9f, 1, 1})));
        A m14 = row(16, 14, {0, 0.4f, 0, 1}, {0.8f, 0.8f, 0.8f, 1});
        m14.raiseBoundary2 = true;
        r.push_back(m14);
        r.push_back(row(17, 18, c255(60, 30, 50), c255(150, 100, 100)));
        r.push_back(row(18, 19, c255(70, 70, 170), c255(200, 150, 190)));
        r.push_back(row(19, 20, c255(41, 34, 34), c255(200, 150, 150)));
        r.push_back(row(20, 21, c255(100, 100, 100), c255(200, 150, 150)));
        r.push_back(row(22, 22, kBlueSky, c255(0, 156, 85)));
        r.push_back(sunny(row(23, 23, {0.3f, 0.2f, 0.6f, 1}, {0, 0.63f, 0.58f, 1})));
        r.push_back(row(24, 24, {0.3f, 0.2f, 0.8f, 1}, {0.8f, 0.8f, 0.8f, 1}));
        r.push_back(row(25, 25, {0.7f, 0.2f, 0.9f, 1}, {0, 0.7f, 0.8f, 1}));
        r.push_back(row(26, 26, {0.3f, 0.4f, 1, 1}, {0.3f, 0.7f, 0.2f, 1}));
        A m27 = row(27, 27, kBlueSky, kHaze);
        m27.clouds = true;
        r.push_back(m27);
        A m28 = row(28, 28, {0.2f, 0.4f, 0.9f, 1}, {0.6f, 0.7f, 0.9f, 1});
        m28.rescaleBackground = true;
        m28.backgroundScale = {50, 548, 1};
        m28.moveBackground = true;
        m28.backgroundPosition = {11, 116, 27.9f};
        m28.hideBoundaries = true;
        r.push_back(m28);
        A m29 = row(29, 29, c255(60, 30, 50), c255(150, 100, 100));
        m29.hideBoundaries = true;
        r.push_back(m29);
        r.push_back(row(30, 31, c255(41, 34, 34), c255(200, 150, 150)));
        r.push_back(row(31, 30, kBlueSky, kHaze));
        return r;
    }();
    return rows;
}

// Effectors on a weapon of the Red side push what the Red side fights: re-aim them at the
// survival enemies once Red joins Blue.
void retargetEffectors(GameObject& g) {
    // Area and point effectors alike.
    for (auto* e : g.getComponents<engine::Effector2D>()) {
        e->colliderMask = GameBegin::retargetMask(e->colliderMask);
    }
}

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
    for (const Arena& a : table()) {
        if (a.value == value) return &a;
    }
    return nullptr;
}

const engine::Asset<engine::Template>& GameBegin::mapTemplate(int n) const {
    const engine::Asset<engine::Template>* all[] = {
        &Map1,  &Map2,  &Map3,  &Map4,  &Map5,  &Map6,  &Map7,  &Map8,  &Map9,  &Map10, &Map11,
        &Map12, &Map13, &Map14, &Map15, &Map16, &Map17, &Map18, &Map19, &Map20, &Map21, &Map22,
        &Map23, &Map24, &Map25, &Map26, &Map27, &Map28, &Map29, &Map30, &Map31};
    static const engine::Asset<engine::Template> none;
    return n >= 1 && n <= 31 ? *all[n - 1] : none;
}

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
    if (RandomMap != -1) {
        if (const Arena* a = arena(RandomMap)) buildArena(*a);
    }
}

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

void GameBegin::holdFighters() {
    for (auto* rb : {rbjoueur1.get(), rbjoueur2.get()}) {
        if (rb) rb->setConstraints(engine::RigidbodyConstraints2D::FreezeAll);
    }
}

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

void GameBegin::showBarsAndCounters(const Choices& c) {
    if (RandomMap == -1) {
        const Arena& a = *arena(-1);
        if (SwordCharge) {
            SwordCharge->startColor = a.start;
            SwordCharge->endColor = a.end;
            SwordCharge->gameObject().transform().setLocalScale(a.backgroundScale);
        }
        for (auto& b : LimiteDeLaMap) show(b.get(), false);
        buildTemplate(SurvivalMap, "SurvivalMap");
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

void GameBegin::buildArena(const Arena& a) {
    if (SwordCharge) {
        SwordCharge->startColor = a.start;
        SwordCharge->endColor = a.end;
    }
    if (a.clouds) show(NuageSystem.get(), true);
    if (a.sun) show(Soleil.get(), true);
    if (a.sunOffset && Soleil) {
        engine::Random& r = runtime().random();
        float x = r.floatInclusive(-5, 5);
        float y = r.floatInclusive(-5, 5);
        Soleil->transform().translate({x, y});
    }
    if (a.raiseBoundary2 && LimiteDeLaMap.size() > 2 && LimiteDeLaMap[2]) {
        engine::Transform& t = LimiteDeLaMap[2]->transform();
        t.translate(t.transformDirection({0, 5}));
    }
    if (SwordCharge) {
        engine::Transform& bg = SwordCharge->gameObject().transform();
        if (a.rescaleBackground) bg.setLocalScale(a.backgroundScale);
        if (a.moveBackground) bg.setPosition(a.backgroundPosition);
    }
    if (a.hideBoundaries) {
        for (auto& b : LimiteDeLaMap) show(b.get(), false);
    }
    buildTemplate(mapTemplate(a.templateNumber),
                  ("Map" + std::to_string(a.templateNumber)).c_str());
}

void GameBegin::buildTemplate(const engine::Asset<engine::Template>& t, const char* what) {
    if (!t) {
        engine::Log::error(std::string("GameBegin: ") + what + " is not set");
        return;
    }
    runtime().instantiate(*t);
}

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
