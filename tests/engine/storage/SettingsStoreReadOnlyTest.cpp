#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "tests/engine/storage/SettingsTestSupport.h"

namespace {

using engine::SettingsStore;
namespace fs = std::filesystem;

// Runs `body` in a child process that cannot write what it does not own: as root, the child
// becomes "nobody", since root ignores file permissions. Returns the child's exit code.
template <class Body>
int asUnprivileged(Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// A sound store the player cannot write (a read-only file, a read-only folder) keeps its values
// for the session and is left exactly as it was: not moved aside, not replaced.
TEST(SettingsStoreReadOnly, ASoundReadOnlyFileIsReadAndLeftAlone) {
    engine::testing::TempDir dir;
    {
        auto store = SettingsStore::open(dir.path());
        ASSERT_TRUE(store->setInt("COIN", 55));
        ASSERT_TRUE(store->setText("curDayKey", "2024/1/1"));
    }
    const fs::path file = dir.path() / SettingsStore::kFileName;
    chmod(dir.path().c_str(), 0555);
    for (auto& e : fs::directory_iterator(dir.path())) chmod(e.path().c_str(), 0444);
    const auto before = fs::last_write_time(file);

    const int rc = asUnprivileged([&] {
        engine::Log::clear();
        engine::Log::setOutputEnabled(false);
        auto store = SettingsStore::open(dir.path());
        if (store->getInt("COIN", 0) != 55) {
            for (auto& l : engine::Log::lines()) std::fprintf(stderr, "%s\n", l.text.c_str());
            return 1;
        }
        if (store->getText("curDayKey", "") != "2024/1/1") return 2;
        // The session still sees its own writes; only the file is never touched.
        if (!store->setInt("COIN", 60) || store->getInt("COIN", 0) != 60) return 3;
        if (store->movedAside()) return 4;
        int said = 0;
        for (auto& l : engine::Log::lines()) {
            said += l.text.find("is read-only; its values are used and nothing will be saved") !=
                    std::string::npos;
        }
        return said == 1 ? 0 : 5;
    });
    chmod(dir.path().c_str(), 0755);
    EXPECT_EQ(rc, 0);
    for (auto& e : fs::directory_iterator(dir.path()))
        EXPECT_EQ(e.path().filename().string().find(".corrupt"), std::string::npos) << e.path();
    EXPECT_EQ(fs::last_write_time(file), before);
    auto reopened = SettingsStore::open(dir.path());
    EXPECT_EQ(reopened->getInt("COIN", 0), 55) << "the file kept its value";
    EXPECT_FALSE(reopened->movedAside());
}

}  // namespace
