#include "engine/host/DesktopHostConfig.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/host/HostConfigError.h"
#include "engine/reflect/JsonReader.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr const char* kKnownKeys =
    "isGather, isDuelMenu, openGame, rewardAnswer, gift, rewardObject, loaderObject";

// A value as it appears in an error line: JSON form, one line, kept short. The reader bounds
// how deep a value nests, so printing one is safe.
std::string shown(const json& value) {
    return cutForMessage(value.dump(-1, ' ', false, json::error_handler_t::replace), 60);
}

std::string shownKey(const std::string& key) {
    return shown(json(key));
}

[[noreturn]] void fail(const std::string& source, const std::string& key,
                       const std::string& expected, const json& got) {
    throw HostConfigError(source + ": " + key + ": expected " + expected + ", got " + shown(got));
}

json parseDocument(std::string_view text, const std::string& source) {
    json doc;
    try {
        doc = readJsonText(text);
    } catch (const JsonReadError& e) {
        if (e.path().empty() && e.line() > 0) {
            throw HostConfigError(source + ": line " + std::to_string(e.line()) +
                                  ": invalid JSON: " + e.reason());
        }
        throw HostConfigError(source + ": " + e.what());
    }
    if (!doc.is_object()) {
        throw HostConfigError(source + ": expected an object at the top level, got " + shown(doc));
    }
    return doc;
}

bool readBool(const std::string& source, const std::string& key, const json& v) {
    if (!v.is_boolean()) fail(source, key, "bool", v);
    return v.get<bool>();
}

std::string readObjectName(const std::string& source, const std::string& key, const json& v) {
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) {
        fail(source, key, "a non-empty object name", v);
    }
    return v.get<std::string>();
}

std::optional<std::string> readTextOrNull(const std::string& source, const std::string& key,
                                          const json& v) {
    if (v.is_null()) return std::nullopt;
    if (!v.is_string()) fail(source, key, "text or null", v);
    return v.get<std::string>();
}

OpenGame readOpenGame(const std::string& source, const std::string& key, const json& v) {
    if (v.is_null()) return OpenGame::None;
    if (v.is_string()) {
        if (auto game = DesktopHostConfig::gameFromText(v.get_ref<const std::string&>())) {
            return *game;
        }
    }
    fail(source, key, "\"duel\", \"launch\" or null", v);
}

// The host can only box 32-bit integers, bools and texts; a number that does not fit is an
// error in the file rather than something to round or wrap.
std::optional<HostValue> readGift(const std::string& source, const std::string& key,
                                  const json& v) {
    constexpr const char* kExpected = "a 32-bit integer, bool, text or null";
    if (v.is_null()) return std::nullopt;
    if (v.is_boolean()) return HostValue::Bool(v.get<bool>());
    if (v.is_string()) return HostValue::Text(v.get<std::string>());
    constexpr auto kMin = std::numeric_limits<int32_t>::min();
    constexpr auto kMax = std::numeric_limits<int32_t>::max();
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > static_cast<uint64_t>(kMax)) fail(source, key, kExpected, v);
        return HostValue::Int(static_cast<int32_t>(v.get<uint64_t>()));
    }
    if (v.is_number_integer()) {
        const int64_t n = v.get<int64_t>();
        if (n < kMin || n > kMax) fail(source, key, kExpected, v);
        return HostValue::Int(static_cast<int32_t>(n));
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        if (std::isfinite(d) && std::trunc(d) == d && d >= kMin && d <= kMax) {
            return HostValue::Int(static_cast<int32_t>(d));
        }
    }
    fail(source, key, kExpected, v);
}

}  // namespace

std::optional<OpenGame> DesktopHostConfig::gameFromText(std::string_view text) {
    if (text == "duel") return OpenGame::Duel;
    if (text == "launch") return OpenGame::Launch;
    return std::nullopt;
}

DesktopHostConfig DesktopHostConfig::parse(std::string_view text, const std::string& source,
                                           const DesktopHostConfig& defaults) {
    const json doc = parseDocument(text, source);
    DesktopHostConfig config = defaults;
    for (const auto& [key, value] : doc.items()) {
        if (key == "isGather") {
            config.isGather = readBool(source, key, value);
        } else if (key == "isDuelMenu") {
            config.isDuelMenu = readBool(source, key, value);
        } else if (key == "openGame") {
            config.openGame = readOpenGame(source, key, value);
        } else if (key == "rewardAnswer") {
            config.rewardAnswer = readTextOrNull(source, key, value);
        } else if (key == "gift") {
            config.gift = readGift(source, key, value);
        } else if (key == "rewardObject") {
            config.rewardObject = readObjectName(source, key, value);
        } else if (key == "loaderObject") {
            config.loaderObject = readObjectName(source, key, value);
        } else {
            throw HostConfigError(source + ": " + shownKey(key) +
                                  ": unknown key (known: " + kKnownKeys + ")");
        }
    }
    return config;
}

DesktopHostConfig DesktopHostConfig::load(const std::filesystem::path& file,
                                          const DesktopHostConfig& defaults) {
    const std::string source = file.string();
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        throw HostConfigError(source + ": cannot read: is a directory");
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw HostConfigError(source + ": cannot open: " + std::generic_category().message(errno));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw HostConfigError(source + ": cannot read: " + std::generic_category().message(errno));
    return parse(text.str(), source, defaults);
}

}  // namespace engine
