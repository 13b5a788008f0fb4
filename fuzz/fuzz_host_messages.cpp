// Inbound host messages on the running start-up scene: object, method and text come from
// outside the process. Input: the three parts separated by NUL bytes, several messages split
// by newlines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/host/HostBridge.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto& t = fuzz::runtime();
    static int runs = 0;
    // The scene is rebuilt now and then so that what one message did does not pile up.
    if (runs++ % 200 == 0) t.load("Start");
    std::string in(reinterpret_cast<const char*>(data), size);
    size_t at = 0;
    while (at <= in.size()) {
        size_t end = in.find('\n', at);
        if (end == std::string::npos) end = in.size();
        std::string line = in.substr(at, end - at);
        size_t a = line.find('\0');
        size_t b = a == std::string::npos ? a : line.find('\0', a + 1);
        engine::InboundMessage m;
        m.object = line.substr(0, a);
        m.method = a == std::string::npos ? "" : line.substr(a + 1, b - a - 1);
        m.text = b == std::string::npos ? "" : line.substr(b + 1);
        t.host().post(m);
        at = end + 1;
    }
    t.frames(2);
    return 0;
}
