#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct PlatformCallRecord {
    int64_t frame = 0;
    uint64_t seq = 0;
    std::string call;
    std::vector<std::string> args;
};

// What the game asks of the device itself: its language, the application version, opening a
// link, quitting, achievement reports. Every request is recorded for the dump. Opening a link
// hands the address to the platform (SDL_OpenURL on desktop) and never goes through a shell.
class PlatformServices {
public:
    // Two-letter language code in lower case ("en", "de", "zh"); set from the device's
    // preferred locales or the --lang setting.
    const std::string& language() const { return language_; }
    void setLanguage(std::string code);
    const std::string& appVersion() const { return version_; }
    void setAppVersion(std::string v) { version_ = std::move(v); }

    // Today's UTC date; a headless run may fix it (--date) so daily resets are testable.
    struct Date {
        int year = 1970, month = 1, day = 1;
        bool operator==(const Date&) const = default;
    };
    Date utcDate() const;
    // The system's UTC date, fixed or not.
    static Date systemUtcDate();
    bool hasFixedDate() const { return hasFixedDate_; }
    void fixDate(Date d) {
        fixedDate_ = d;
        hasFixedDate_ = true;
    }
    // Process-wide switches from the command line that the game reads ("demo").
    void setFlag(const std::string& name) { flags_.push_back(name); }
    bool hasFlag(const std::string& name) const {
        for (auto& f : flags_) {
            if (f == name) return true;
        }
        return false;
    }

    void openUrl(const std::string& url);
    void quit();
    void reportAchievement(const std::string& id, double progress);
    // Set by the program: what opening a link really does (nothing in headless runs).
    void setUrlOpener(std::function<void(const std::string&)> fn) { opener_ = std::move(fn); }
    void setQuitHandler(std::function<void()> fn) { quit_ = std::move(fn); }
    const std::vector<PlatformCallRecord>& calls() const { return calls_; }

private:
    void record(std::string call, std::vector<std::string> args);
    std::string language_ = "en";
    std::string version_ = "1.0.0";
    std::function<void(const std::string&)> opener_;
    std::function<void()> quit_;
    std::vector<PlatformCallRecord> calls_;
    std::vector<std::string> flags_;
    Date fixedDate_;
    bool hasFixedDate_ = false;
};

}  // namespace engine
