#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/assets/AssetError.h"
#include "engine/assets/Assets.h"
#include "engine/reflect/FieldError.h"
#include "engine/render/Tessellator.h"

namespace engine {

namespace {

struct NoContext : ReadContext {
    void deferReference(const std::string&, std::function<void(GameObject*)>) override {}
    std::shared_ptr<const void> loadAsset(const std::type_info&, const std::string&) override {
        throw FieldError("assets cannot be referenced here");
    }
};

class SpriteParser {
public:
    SpriteParser(const std::string& file) : file_(file) {}

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw LoadError(file_ + ": " + where + ": " + what);
    }

    template <class V>
    V read(const Json& j, const std::string& where) const {
        V v{};
        NoContext ctx;
        try {
            Codec<V>::read(v, j, ctx);
        } catch (const FieldError& e) {
            fail(where + e.where(), e.message());
        }
        return v;
    }

    void onlyKeys(const Json& j, const std::string& where,
                  std::initializer_list<const char*> keys) const {
        for (auto& item : j.items()) {
            const std::string& k = item.key();
            bool known =
                std::any_of(keys.begin(), keys.end(), [&](const char* n) { return k == n; });
            if (!known) {
                std::string list;
                for (const char* n : keys) list += (list.empty() ? "" : ", ") + std::string(n);
                fail(where.empty() ? k : where + "." + k,
                     "unknown key (expected one of " + list + ")");
            }
        }
    }

    float positive(const Json& j, const std::string& where) const {
        float v = read<float>(j, where);
        if (!(v > 0)) fail(where, "expected a number above 0, got " + describeJson(j));
        return v;
    }

    void shape(const Json& j, const std::string& w, Vec2 spriteSize, Vec2 origin,
               Mesh& mesh) const {
        if (!j.is_object()) fail(w, "expected a shape object, got " + describeJson(j));
        onlyKeys(j, w,
                 {"type", "center", "size", "radius", "rotation", "points", "color", "fill",
                  "outline", "segments"});
        if (!j.contains("type") || !j["type"].is_string()) {
            fail(w + ".type",
                 "expected one of rect | roundedRect | circle | ellipse | capsule | polygon");
        }
        std::string type = j["type"].get<std::string>();
        Vec2 center =
            j.contains("center") ? read<Vec2>(j["center"], w + ".center") : spriteSize * 0.5f;
        Vec2 size = j.contains("size") ? read<Vec2>(j["size"], w + ".size") : spriteSize;
        if (j.contains("size") && (!(size.x > 0) || !(size.y > 0))) {
            fail(w + ".size", "expected a width and height above 0");
        }
        float rotation = j.contains("rotation") ? read<float>(j["rotation"], w + ".rotation") : 0;
        int segments = j.contains("segments") ? read<int>(j["segments"], w + ".segments") : 32;
        if (segments < 3 || segments > 256) fail(w + ".segments", "expected 3..256");
        Color color = j.contains("color") ? read<Color>(j["color"], w + ".color") : Color{};
        bool doFill = j.contains("fill") ? read<bool>(j["fill"], w + ".fill") : true;
        auto needs = [&](const char* key) {
            if (!j.contains(key))
                fail(w + "." + key, std::string("missing: a ") + type + " needs \"" + key + "\"");
        };
        auto refuse = [&](const char* key) {
            if (j.contains(key)) fail(w + "." + key, std::string("not used by a ") + type);
        };
        std::vector<Vec2> contour;
        if (type == "rect") {
            refuse("radius");
            refuse("points");
            contour = tessellate::rect(center, size, rotation);
        } else if (type == "roundedRect") {
            refuse("points");
            needs("radius");
            float r = positive(j["radius"], w + ".radius");
            contour = tessellate::roundedRect(center, size, r, rotation, std::max(2, segments / 4));
        } else if (type == "circle") {
            refuse("points");
            refuse("size");
            float r = j.contains("radius") ? positive(j["radius"], w + ".radius")
                                           : std::min(spriteSize.x, spriteSize.y) * 0.5f;
            contour = tessellate::circle(center, r, segments);
        } else if (type == "ellipse") {
            refuse("points");
            refuse("radius");
            contour = tessellate::ellipse(center, size * 0.5f, rotation, segments);
        } else if (type == "capsule") {
            refuse("points");
            refuse("radius");
            contour = tessellate::capsule(center, size, rotation, std::max(4, segments / 2));
        } else if (type == "polygon") {
            refuse("radius");
            refuse("size");
            refuse("center");
            needs("points");
            contour = read<std::vector<Vec2>>(j["points"], w + ".points");
            if (contour.size() < 3) fail(w + ".points", "expected at least 3 points");
            if (rotation != 0) {
                Vec2 c = spriteSize * 0.5f;
                for (auto& p : contour) p = c + Affine2Rotate(p - c, rotation);
            }
        } else {
            fail(w + ".type",
                 "expected one of rect | roundedRect | circle | ellipse | capsule | polygon, got "
                 "\"" +
                     type + "\"");
        }
        for (auto& p : contour) p = p - origin;
        if (doFill && !tessellate::fill(contour, color, mesh)) {
            fail(w + ".points", "the outline crosses itself or has no area");
        }
        if (j.contains("outline")) {
            const Json& o = j["outline"];
            std::string ow = w + ".outline";
            if (!o.is_object())
                fail(ow, "expected { \"width\": w, \"color\": c }, got " + describeJson(o));
            onlyKeys(o, ow, {"width", "color"});
            if (!o.contains("width")) fail(ow + ".width", "missing: an outline needs a width");
            float width = positive(o["width"], ow + ".width");
            Color oc =
                o.contains("color") ? read<Color>(o["color"], ow + ".color") : Color{0, 0, 0, 1};
            tessellate::strokeInside(contour, width, oc, mesh);
        } else if (!doFill) {
            fail(w + ".fill", "a shape without fill needs an outline");
        }
    }

    static Vec2 Affine2Rotate(Vec2 v, float deg) {
        float r = deg * kDeg2Rad, c = std::cos(r), s = std::sin(r);
        return {c * v.x - s * v.y, s * v.x + c * v.y};
    }

private:
    std::string file_;
};

}  // namespace

std::shared_ptr<Sprite> Sprite::parse(const Json& j, const std::string& file,
                                      const std::string& name) {
    SpriteParser p(file);
    if (!j.is_object()) p.fail("$", "expected a sprite object");
    p.onlyKeys(j, "", {"size", "pivot", "shapes"});
    auto s = std::make_shared<Sprite>();
    s->name = name;
    if (j.contains("size")) {
        s->size = p.read<Vec2>(j["size"], "size");
        if (!(s->size.x > 0) || !(s->size.y > 0))
            p.fail("size", "expected a width and height above 0");
    }
    if (j.contains("pivot")) s->pivot = p.read<Vec2>(j["pivot"], "pivot");
    if (!j.contains("shapes") || !j["shapes"].is_array() || j["shapes"].empty()) {
        p.fail("shapes", "expected a non-empty list of shapes");
    }
    Vec2 origin{s->pivot.x * s->size.x, s->pivot.y * s->size.y};
    const Json& shapes = j["shapes"];
    for (size_t i = 0; i < shapes.size(); ++i) {
        p.shape(shapes[i], "shapes[" + std::to_string(i) + "]", s->size, origin, s->mesh);
    }
    return s;
}

void Sprite::registerLoader(Assets& assets) {
    assets.registerLoader<Sprite>(
        "sprites", ".json", [](Assets&, const std::filesystem::path& f, const std::string& n) {
            return parse(Assets::readJson(f), f.string(), n);
        });
}

const Sprite& Sprite::whiteSquare() {
    static const Sprite s = [] {
        Sprite sp;
        sp.name = "(square)";
        tessellate::fill(tessellate::rect({0, 0}, {1, 1}, 0), Color{}, sp.mesh);
        return sp;
    }();
    return s;
}

const Sprite& Sprite::whiteCircle() {
    static const Sprite s = [] {
        Sprite sp;
        sp.name = "(circle)";
        tessellate::fill(tessellate::circle({0, 0}, 0.5f, 12), Color{}, sp.mesh);
        return sp;
    }();
    return s;
}

}  // namespace engine
