#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::json;

// What one JSON document may ask of the reader. The deepest file we ship nests about a dozen
// levels; the cap keeps every recursive walk of a value (the loaders, printing) far from the
// end of the stack.
struct JsonLimits {
    int maxDepth = 64;
    // Every number in our data ends up in a float: a larger one would become infinity.
    bool floatRange = true;
};

// A document that cannot be read: the line it happened on, the JSON path of the value
// ("objects[3].position[0]", "" at the top) and the reason, all short enough for one line.
class JsonReadError : public std::runtime_error {
public:
    JsonReadError(int line, std::string path, std::string reason);
    int line() const { return line_; }
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

private:
    int line_;
    std::string path_, reason_;
};

// Parses JSON with comments. Refuses, with the path: nesting deeper than the limit, a key given
// twice in one object, numbers beyond double range and (with floatRange) beyond float range.
Json readJsonText(std::string_view text, const JsonLimits& limits = {});

// The data loaders' one line for it: "FILE:LINE: malformed JSON (reason)" for text that is not
// JSON, "FILE[:LINE]: path: reason" for a value refused.
std::string jsonErrorLine(const std::string& file, const JsonReadError& e);

// At most `max` bytes of `text` for an error line, cut on a character boundary, with "..."
// when cut.
std::string cutForMessage(std::string_view text, std::size_t max = 60);

// An error line fit for a terminal: control characters (a newline in a key, an escape
// sequence) shown as '?', and at most `max` bytes.
std::string printableLine(std::string_view text, std::size_t max = 1000);

}  // namespace engine
