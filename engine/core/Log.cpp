#include "engine/core/Log.h"

#include <cstdio>

#include "engine/core/Journal.h"

namespace engine {
namespace {
bool gOutput = true;
std::vector<LogLine>& store() {
    static std::vector<LogLine> lines;
    return lines;
}
// Long headless runs must not grow without bound; keep the newest lines.
constexpr size_t kMaxLines = 20000;

void write(LogLevel level, std::string_view text) {
    auto& lines = store();
    if (lines.size() >= kMaxLines) lines.erase(lines.begin(), lines.begin() + kMaxLines / 4);
    lines.push_back({journal::frame(), journal::nextSeq(), level, std::string(text)});
    if (gOutput) {
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), static_cast<int>(text.size()),
                     text.data());
    }
}
}  // namespace

const char* logLevelName(LogLevel level) {
    return level == LogLevel::Info ? "info" : "error";
}

void Log::info(std::string_view text) {
    write(LogLevel::Info, text);
}
void Log::error(std::string_view text) {
    write(LogLevel::Error, text);
}
void Log::setOutputEnabled(bool on) {
    gOutput = on;
}
bool Log::outputEnabled() {
    return gOutput;
}
const std::vector<LogLine>& Log::lines() {
    return store();
}
void Log::clear() {
    store().clear();
}

}  // namespace engine
