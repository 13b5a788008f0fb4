#include "engine/core/PlatformServices.h"

#include <cctype>
#include <cstdio>
#include <ctime>

#include "engine/core/Journal.h"

namespace engine {

void PlatformServices::setLanguage(std::string code) {
    // "de_DE", "de-AT", "DE" all mean German.
    std::string out;
    for (char c : code) {
        if (c == '_' || c == '-' || c == '.') break;
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (!out.empty()) language_ = out;
}

PlatformServices::Date PlatformServices::utcDate() const {
    if (hasFixedDate_) return fixedDate_;
    return systemUtcDate();
}

PlatformServices::Date PlatformServices::systemUtcDate() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

void PlatformServices::record(std::string call, std::vector<std::string> args) {
    if (calls_.size() >= 20000) calls_.erase(calls_.begin(), calls_.begin() + 5000);
    calls_.push_back({journal::frame(), journal::nextSeq(), std::move(call), std::move(args)});
}

void PlatformServices::openUrl(const std::string& url) {
    record("openUrl", {url});
    if (opener_) opener_(url);
}

void PlatformServices::quit() {
    record("quit", {});
    if (quit_) quit_();
}

void PlatformServices::reportAchievement(const std::string& id, double progress) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", progress);
    record("reportAchievement", {id, buf});
}

}  // namespace engine
