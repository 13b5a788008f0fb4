#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/JsonReader.h"

namespace {

using engine::JsonReadError;
using engine::readJsonText;

std::string nested(int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

TEST(JsonReader, RefusesWhatTheDomReaderLetsThroughAndNamesThePath) {
    struct Case {
        std::string text, path, reason;
    };
    const Case cases[] = {
        {R"({ "a": [1, 2, { "b": 1e400 }] })", "a[2].b", "number out of range (1e400)"},
        {R"({ "a": { "b": -1e300 } })", "a.b", "number out of range (-1e300)"},
        {"[" + std::string(400, '9') + "]", "[0]", "number out of range"},
        {R"({ "a": { "b": 1, "c": 2, "b": 3 } })", "a.b", "key given twice"},
        {R"([ {}, { "x": [ { "k": 1, "k": 1 } ] } ])", "[1].x[0].k", "key given twice"},
        {nested(100000, "[", "", "]"), std::string(), "nested deeper than 64 levels"},
        {R"({"a\nb": 1, "a\nb": 2})", R"("a\nb")", "key given twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        try {
            readJsonText(c.text);
            ADD_FAILURE() << "read";
        } catch (const JsonReadError& e) {
            if (!c.path.empty()) {
                EXPECT_EQ(e.path(), c.path);
            }
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.reason();
            EXPECT_LT(std::string(e.what()).size(), 400u);
        }
    }
}

TEST(JsonReader, ReadsOrdinaryFilesWithCommentsUpToTheLimits) {
    auto j = readJsonText(
        "// a scene\n{ \"a\": [1, 2.5, 3.4e38, \"\xE5\x88\x80\"], /* c */ \"b\": null }");
    EXPECT_EQ(j["a"][2].get<double>(), 3.4e38);
    EXPECT_EQ(j["a"][3], "刀");
    EXPECT_NO_THROW(readJsonText(nested(63, "[", "1", "]")));
    EXPECT_THROW(readJsonText(nested(65, "{\"c\":", "1", "}")), JsonReadError);
    // A double field may hold more than a float only when the caller says so.
    EXPECT_NO_THROW(readJsonText("[1e300]", {.maxDepth = 8, .floatRange = false}));
}

TEST(JsonReader, SyntaxErrorsGiveTheLineAndAShortReason) {
    try {
        readJsonText("{\n  \"a\": 1,\n  \"b\": tru\n}");
        FAIL() << "read";
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.line(), 3);
        EXPECT_EQ(engine::jsonErrorLine("f.json", e).rfind("f.json:3: malformed JSON (", 0), 0u)
            << e.what();
    }
    // A huge bad token is not repeated whole.
    try {
        readJsonText("[\"" + std::string(1 << 20, 'x'));
        FAIL() << "read";
    } catch (const JsonReadError& e) {
        EXPECT_LT(std::string(e.what()).size(), 300u);
    }
}

TEST(JsonReader, MessagesAreCutOnCharacterBoundariesAndKeptOnOneLine) {
    EXPECT_EQ(engine::cutForMessage("short", 10), "short");
    EXPECT_EQ(engine::cutForMessage("一二三", 4), "一...");  // never half a character
    EXPECT_EQ(engine::printableLine("a\nb\x1b[2Jc", 100), "a?b?[2Jc");
    EXPECT_EQ(engine::printableLine(std::string(5000, 'z'), 100).size(), 103u);
}

}  // namespace
