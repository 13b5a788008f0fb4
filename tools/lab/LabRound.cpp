/*
 * Plays one duel between two computer-driven fighters and reports who won and how, and turns
 * results into CSV rows and back. RoundPlayer prepares the assets once and shares them among its
 * rounds, while each play builds its own runtime and settings folder. GameManager is filled in
 * before the scene loads, then the round is stepped until a side scores or the limit is reached.
 * csvHeader, toCsvRow and fromCsvRow must keep the same eleven columns in the same order.
 */
#include "tools/lab/LabRound.h"

#include <filesystem>
#include <random>
#include <sstream>
#include <vector>

#include "engine/EngineModules.h"
#include "engine/assets/Assets.h"
#include "engine/assets/SceneLoader.h"
#include "engine/audio/AudioInstall.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/host/DesktopHost.h"
#include "engine/render/Presentation.h"
#include "engine/storage/SettingsStore.h"
#include "game/combat/fighter/PlayerDirection.h"
#include "game/combat/health/barre.h"
#include "game/match/settings/GameManager.h"
#include "tools/lab/LabWeapons.h"

namespace lab {

namespace {

// The round's settings store lives in its own folder and goes with the round: a lab run never
// touches the player's progress.
std::filesystem::path freshSettingsDir() {
    static std::random_device rd;
    // Two random numbers in the name keep rounds played at the same time out of each other's
    // folder.
    return std::filesystem::temp_directory_path() /
           ("ragduel-lab-" + std::to_string(rd()) + std::to_string(rd()));
}

}  // namespace

RoundPlayer::RoundPlayer() {
    assets_ = std::make_shared<engine::Assets>(engine::defaultAssetRoot());
    engine::SceneLoader::registerLoaders(*assets_);
    engine::registerPresentationLoaders(*assets_);
}

RoundPlayer::~RoundPlayer() = default;

RoundResult RoundPlayer::play(const RoundSetup& setup) {
    RoundResult result;
    result.setup = setup;
    const auto settingsDir = freshSettingsDir();
    {
        // The inner scope ends before the folder is deleted, so the runtime goes first, then the
        // host and the store it points to.
        auto settings = engine::SettingsStore::open(settingsDir);
        engine::DesktopHost host;
        engine::Runtime rt(assets_, std::make_unique<engine::VirtualClock>());
        // Seeded before the scene loads, so numbers drawn during loading follow the round's seed
        // too.
        rt.random().seed(setup.seed);
        rt.setSettings(settings.get());
        rt.setHost(&host);
        rt.platform().setFlag("demo");  // both fighters computer-driven
        engine::installPhysics(rt);
        engine::installAudio(rt, true);

        engine::GameObject* g = rt.createObject("GameManager");
        auto* gm = g->addComponent<game::GameManager>();
        gm->weaponB = setup.weaponB;
        gm->weaponR = setup.weaponR;
        gm->map = setup.arena;
        gm->HealthBar = setup.healthBars;
        // Holds a single level, so Blue's goes in here and the loop after loading gives each
        // fighter its own.
        gm->AiLevel = setup.levelB;
        // gm is read after the load and all through the round, so its object must survive the
        // change of scene.
        rt.dontDestroyOnLoad(g);
        rt.loadSceneNow("duel");
        for (auto* pd : rt.findObjectsOfType<game::PlayerDirection>(true)) {
            pd->takeLevel(pd->PlayerOneOrTwo ? setup.levelR : setup.levelB);
        }
        int steps = 0;
        while (steps < setup.stepLimit && gm->GaucheVictory + gm->DroiteVictory == 0) {
            rt.stepFixed(1);
            ++steps;
        }
        result.steps = steps;
        // Blue is tested first, so a step in which both counters rise counts for Blue.
        if (gm->GaucheVictory > 0) {
            result.winner = "blue";
        } else if (gm->DroiteVictory > 0) {
            result.winner = "red";
        } else {
            result.winner = "none";
        }
        if (result.winner == "none") {
            result.ended = "time";
        } else {
            result.ended = "head";
            for (auto* b : rt.findObjectsOfType<game::barre>(false)) {
                // A decided round counts as "head" unless a stopped bar has run down to 0 or
                // below.
                if (b->STOP && b->Hp <= 0) result.ended = "bar";
            }
        }
        engine::Log::clear();
    }
    std::error_code ec;
    // With an error code, a folder that cannot be removed raises no filesystem exception and the
    // result is still returned.
    std::filesystem::remove_all(settingsDir, ec);
    return result;
}

const char* csvHeader() {
    return "round,seed,weapon_blue,weapon_red,level_blue,level_red,arena,health_bars,winner,"
           "steps,ended";
}

// Nothing is quoted, so a weapon name must hold no comma, or the row splits into too many fields
// when read back.
std::string toCsvRow(const RoundResult& r) {
    std::ostringstream os;
    const RoundSetup& s = r.setup;
    os << s.index << ',' << s.seed << ',' << weaponName(s.weaponB) << ',' << weaponName(s.weaponR)
       << ',' << s.levelB << ',' << s.levelR << ',' << s.arena << ',' << (s.healthBars ? 1 : 0)
       << ',' << r.winner << ',' << r.steps << ',' << r.ended;
    return os.str();
}

// On false, `out` may already be partly filled and should not be used.
bool fromCsvRow(const std::string& line, RoundResult& out) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string cell;
    while (std::getline(ss, cell, ',')) f.push_back(cell);
    if (f.size() != 11) return false;
    try {
        RoundSetup& s = out.setup;
        s.index = std::stoi(f[0]);
        s.seed = std::stoull(f[1]);
        auto b = weaponByName(f[2]), r = weaponByName(f[3]);
        // Names are looked up again on reading, so a row with a weapon that is no longer known is
        // refused.
        if (!b || !r) return false;
        s.weaponB = b->index;
        s.weaponR = r->index;
        s.levelB = std::stoi(f[4]);
        s.levelR = std::stoi(f[5]);
        s.arena = std::stoi(f[6]);
        s.healthBars = f[7] == "1";
        out.winner = f[8];
        out.steps = std::stoi(f[9]);
        out.ended = f[10];
    } catch (const std::exception&) {
        // stoi and stoull throw on text or on a number out of range, so the header line, which
        // also has eleven fields, is refused at "round".
        return false;
    }
    return true;
}

}  // namespace lab
