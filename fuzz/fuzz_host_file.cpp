// The desktop host's configuration file (--host).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/host/DesktopHostConfig.h"
#include "engine/host/HostConfigError.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto config = engine::DesktopHostConfig::parse(
            std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json", {});
        (void)config;
    } catch (const engine::HostConfigError&) {
    }
    return 0;
}
