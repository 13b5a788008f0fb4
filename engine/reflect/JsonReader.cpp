#include "engine/reflect/JsonReader.h"

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <optional>
#include <vector>

namespace engine {
namespace {

bool plainKey(std::string_view key) {
    if (key.empty() || key.size() > 60) return false;
    return std::all_of(key.begin(), key.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) || c == '_' || c == '-' || c == ' ' || c == '(' || c == ')' ||
               c == '/' || c == '.' || u >= 0x80;
    });
}

// Builds the document like nlohmann's own DOM reader, and checks what that one lets through.
class BoundedSax {
public:
    explicit BoundedSax(const JsonLimits& limits) : limits_(limits) {}

    bool null() { return value(nullptr); }
    bool boolean(bool v) { return value(v); }
    bool number_integer(Json::number_integer_t v) { return value(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return value(v); }
    bool number_float(Json::number_float_t v, const std::string& text) {
        if (!std::isfinite(v)) return refuse("number out of range (" + cutForMessage(text) + ")");
        if (limits_.floatRange && std::abs(v) > FLT_MAX) {
            return refuse("number out of range (" + cutForMessage(text) +
                          "): numbers must lie within +-3.4e38");
        }
        return value(v);
    }
    bool string(std::string& v) { return value(std::move(v)); }
    bool binary(Json::binary_t&) { return refuse("binary values are not JSON"); }

    bool start_object(std::size_t) { return open(Json::object()); }
    bool start_array(std::size_t) { return open(Json::array()); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }

    bool key(std::string& k) {
        Json& obj = *levels_.back().container;
        levels_.back().key = k;
        if (obj.contains(k)) return refuse("key given twice");
        levels_.back().slot = &obj[k];
        return true;
    }

    bool parse_error(std::size_t byte, const std::string& token,
                     const nlohmann::detail::exception& e) {
        byte_ = byte;
        if (e.id == 406) {
            reason_ = "number out of range (" + cutForMessage(token) + ")";
            path_ = currentPath();
            return false;
        }
        // nlohmann's text repeats its own position and the whole last token; keep its reason.
        std::string what = e.what();
        if (std::size_t column = what.find("column "); column != std::string::npos) {
            if (std::size_t colon = what.find(": ", column); colon != std::string::npos)
                what = what.substr(colon + 2);
        }
        if (std::size_t last = what.find("; last read: "); last != std::string::npos) {
            what =
                what.substr(0, last) + "; last read: " + cutForMessage(what.substr(last + 13), 40);
        }
        syntax_ = true;
        reason_ = cutForMessage(what, 160);
        return false;
    }

    Json root;
    std::string reason_, path_;
    std::optional<std::size_t> byte_;
    bool syntax_ = false;

private:
    struct Level {
        Json* container;
        Json* slot = nullptr;  // the object member the next value fills
        std::string key;
    };

    Json* place(Json&& v) {
        if (levels_.empty()) {
            root = std::move(v);
            return &root;
        }
        Level& top = levels_.back();
        if (top.container->is_array()) {
            top.container->push_back(std::move(v));
            return &top.container->back();
        }
        *top.slot = std::move(v);
        return top.slot;
    }
    template <class V>
    bool value(V&& v) {
        place(Json(std::forward<V>(v)));
        return true;
    }
    bool open(Json&& container) {
        if (static_cast<int>(levels_.size()) >= limits_.maxDepth) {
            return refuse("nested deeper than " + std::to_string(limits_.maxDepth) + " levels");
        }
        Json* c = place(std::move(container));
        levels_.push_back({c, nullptr, {}});
        return true;
    }
    bool close() {
        levels_.pop_back();
        return true;
    }
    bool refuse(std::string reason) {
        reason_ = std::move(reason);
        path_ = currentPath();
        return false;
    }
    // The path of the value being read: array levels name the element in progress.
    std::string currentPath() const {
        std::string p;
        for (std::size_t i = 0; i < levels_.size(); ++i) {
            const Level& l = levels_[i];
            if (l.container->is_array()) {
                const std::size_t n = l.container->size();
                const bool childOpen = i + 1 < levels_.size();
                p += '[';
                p += std::to_string(childOpen && n > 0 ? n - 1 : n);
                p += ']';
            } else if (!l.key.empty() || l.slot) {
                const std::string k =
                    plainKey(l.key) ? l.key
                                    : Json(cutForMessage(l.key, 40))
                                          .dump(-1, ' ', false, Json::error_handler_t::replace);
                if (!p.empty()) p += '.';
                p += k;
            }
        }
        return p;
    }

    JsonLimits limits_;
    std::vector<Level> levels_;
};

int lineAt(std::string_view text, std::size_t byte) {
    // nlohmann counts the byte it stopped after; the fault is on the line of the one before.
    const std::size_t end = std::min(byte > 0 ? byte - 1 : 0, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

}  // namespace

JsonReadError::JsonReadError(int line, std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason),
      line_(line),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

Json readJsonText(std::string_view text, const JsonLimits& limits) {
    BoundedSax sax(limits);
    const bool ok = Json::sax_parse(text, &sax, Json::input_format_t::json, /*strict=*/true,
                                    /*ignore_comments=*/true);
    if (ok) return std::move(sax.root);
    const int line = sax.byte_ ? lineAt(text, *sax.byte_) : 0;
    throw JsonReadError(line, sax.syntax_ ? "" : sax.path_, sax.reason_);
}

std::string jsonErrorLine(const std::string& file, const JsonReadError& e) {
    std::string out = file;
    if (e.line() > 0) {
        out += ':';
        out += std::to_string(e.line());
    }
    if (e.path().empty() && e.line() > 0) return out + ": malformed JSON (" + e.reason() + ")";
    return out + ": " + e.what();
}

std::string cutForMessage(std::string_view text, std::size_t max) {
    if (text.size() <= max) return std::string(text);
    std::size_t end = max;
    // Back up over continuation bytes so a character is never split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end)) + "...";
}

std::string printableLine(std::string_view text, std::size_t max) {
    std::string out = cutForMessage(text, max);
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) c = '?';
    }
    return out;
}

}  // namespace engine
