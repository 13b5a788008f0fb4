// Script files: every line is checked before a run; a bad one is a ScriptError naming it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        auto events =
            app::parseScript(std::string(reinterpret_cast<const char*>(data), size), "fuzz.txt");
        (void)events;
    } catch (const app::ScriptError&) {
    }
    return 0;
}
