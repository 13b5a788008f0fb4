#include "fuzz/FuzzSupport.h"

#include "engine/core/Log.h"
#include "engine/reflect/JsonReader.h"

namespace fuzz {

testing_support::TestRuntime& runtime() {
    static testing_support::TestRuntime* t = [] {
        testing_support::TestOptions o;
        o.presentation = true;
        auto* rt = new testing_support::TestRuntime(o);
        engine::Log::setOutputEnabled(false);
        return rt;
    }();
    return *t;
}

engine::Assets& assets() {
    return runtime().rt().assets();
}

bool readJson(std::string_view input, engine::Json& out) {
    try {
        out = engine::readJsonText(input);
        return true;
    } catch (const engine::JsonReadError&) {
        return false;
    }
}

}  // namespace fuzz
