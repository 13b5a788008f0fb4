/*
 * Turns scene and template JSON into checked definitions, and definitions into live objects.
 * Parser checks values while it fills NodeDef trees; Builder later walks those trees, creates the
 * objects and reads the stored JSON again into the real components. References between objects are
 * put aside in a Namespace during the build and bound once the objects exist, so the order is
 * build, set the roots, then bindAll. Templates load through Assets while the file that uses them
 * is being parsed, and a failed trial build or instantiation is undone by Builder::rollback.
 */
#include "engine/assets/SceneLoader.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/assets/Assets.h"
#include "engine/assets/FileLimits.h"
#include "engine/core/Runtime.h"
#include "engine/reflect/JsonReader.h"

namespace engine {
namespace {

// Paths carry keys from the file; a key of megabytes or with a newline must not make the line
// long or split it.
[[noreturn]] void fail(const std::string& file, const std::string& where, const std::string& what) {
    throw LoadError(file + ": " + printableLine(where, 300) + ": " + printableLine(what, 600));
}

// Reading values at parse time: assets load for real, references are only noted.
class ParseContext : public ReadContext {
public:
    explicit ParseContext(Assets& a) : assets_(a) {}
    // No objects exist while parsing, so there is nothing to bind; the builder reads the same
    // value again with a Namespace, which does keep the reference.
    void deferReference(const std::string&, std::function<void(GameObject*)>) override {}
    std::shared_ptr<const void> loadAsset(const std::type_info& type,
                                          const std::string& name) override {
        try {
            return assets_.load(type, name);
        } catch (const LoadError& e) {
            // Rethrown as a FieldError because the file and JSON path are known to the caller of
            // the field's read, which adds them to the line.
            throw FieldError(std::string("cannot load asset '") + name + "' (" + e.what() + ")");
        }
    }

private:
    Assets& assets_;
};

// Parsing ------------------------------------------------------------------------------

struct Parser {
    Assets& assets;
    std::string file;

    // z is what a two-number value gets: applyObjectKey passes 0 for a position and 1 for a scale,
    // so a scale of [2, 3] becomes (2, 3, 1) and does not flatten the object.
    Vec3 readVec3(const Json& v, const std::string& where, float z) {
        if (!v.is_array() || v.size() < 2 || v.size() > 3) {
            fail(file, where, "expected [x, y] or [x, y, z], got " + describeJson(v));
        }
        for (auto& e : v) {
            if (!e.is_number())
                fail(file, where, "expected [x, y] or [x, y, z], got " + describeJson(v));
        }
        return {v[0].get<float>(), v[1].get<float>(), v.size() == 3 ? v[2].get<float>() : z};
    }

    int readLayer(const Json& v, const std::string& where) {
        if (v.is_number_integer()) {
            // An integer out of range, such as 40, falls through: it is not a string either, so it
            // ends at the failure below.
            if (auto n = integerIn(v, 0, 31)) return static_cast<int>(*n);
        }
        if (v.is_string()) {
            int n = assets.project().layerByName(v.get<std::string>());
            if (n >= 0) return n;
        }
        fail(file, where, "expected a layer number 0..31 or a layer name, got " + describeJson(v));
    }

    void readField(const ComponentType& type, const FieldInfo& f, const Json& v,
                   const std::string& where) {
        // Read into a scratch component so a wrong value is caught now, not at build time.
        auto scratch = type.create();
        ParseContext ctx(assets);
        try {
            f.read(type.self(scratch.get()), v, ctx);
        } catch (const FieldError& e) {
            // e.where() is appended to the path because the wrong part may lie deeper inside the
            // field's value.
            fail(file, where + e.where(), e.message());
        }
    }

    ComponentDef parseComponent(const Json& j, const std::string& where) {
        if (!j.is_object())
            fail(file, where, "expected a component object, got " + describeJson(j));
        auto t = j.find("type");
        if (t == j.end() || !t->is_string())
            fail(file, where + ".type", "expected a component type name");
        ComponentDef def;
        def.where = where;
        def.type = ComponentRegistry::instance().find(t->get<std::string>());
        if (!def.type) fail(file, where + ".type", "unknown component type " + describeJson(*t));
        for (auto& [key, v] : j.items()) {
            if (key == "type") continue;
            const std::string w = where + "." + key;
            // Taken before the field lookup because it is a state common to components and not a
            // field of the type.
            if (key == "enabled") {
                if (!v.is_boolean()) fail(file, w, "expected boolean, got " + describeJson(v));
                def.enabled = v.get<bool>();
                continue;
            }
            const FieldInfo* f = def.type->findField(key);
            if (!f) fail(file, w, "unknown field of " + def.type->name);
            readField(*def.type, *f, v, w);
            // The raw JSON is stored, not the value read into the scratch component, since
            // references can be resolved only against the objects of a real build.
            def.fields.emplace_back(f, v);
        }
        return def;
    }

    // Splits a "set" key into object path, component and field. "Arm/Hand/Collider[1].radius"
    // gives the path "Arm/Hand", the type "Collider", index 1 and the field "radius";
    // "Arm/position" has no dot after the last slash, so it names an object property. An empty
    // path means the root of the instance.
    OverrideDef parseOverride(const NodeDef& node, const std::string& key, const Json& v,
                              const std::string& where) {
        OverrideDef o;
        o.where = where;
        o.value = v;
        std::string rest = key;
        if (size_t slash = key.rfind('/'); slash != std::string::npos) {
            o.objectPath = key.substr(0, slash);
            rest = key.substr(slash + 1);
        }
        size_t dot = rest.find('.');
        if (dot == std::string::npos) {
            static const char* props[] = {"active",   "name",     "tag",  "layer",
                                          "position", "rotation", "scale"};
            bool known = false;
            for (auto* p : props) known = known || rest == p;
            if (!known) fail(file, where, "expected Component.field or an object property");
            o.property = rest;
            NodeDef probe;  // checks the value's kind through the same code as plain objects
            // The filled probe is thrown away; applyOverride runs the same conversion again from
            // the stored JSON.
            applyObjectKey(probe, rest, v, where);
            return o;
        }
        std::string typeName = rest.substr(0, dot);
        std::string fieldName = rest.substr(dot + 1);
        if (size_t br = typeName.find('['); br != std::string::npos && typeName.back() == ']') {
            try {
                // stoi stops at the closing bracket, so "1]" gives 1. Without brackets the index
                // stays at the default of OverrideDef.
                o.componentIndex = std::stoi(typeName.substr(br + 1));
            } catch (...) {
                fail(file, where, "bad component index");
            }
            typeName = typeName.substr(0, br);
        }
        o.type = ComponentRegistry::instance().find(typeName);
        if (!o.type) fail(file, where, "unknown component type " + describeJson(Json(typeName)));
        if (fieldName == "enabled") {
            if (!v.is_boolean()) fail(file, where, "expected boolean, got " + describeJson(v));
            // Leaves o.field unset while o.type is set; applyOverride takes that combination to
            // mean the enabled flag.
            return o;
        }
        o.field = o.type->findField(fieldName);
        if (!o.field) fail(file, where, "unknown field of " + o.type->name);
        readField(*o.type, *o.field, v, where);
        (void)node;
        return o;
    }

    // Serves plain objects, the probe in parseOverride and the property branch of applyOverride.
    // Each accepted key also sets its has-flag, which lets the builder tell a value given in the
    // file from one left out: an explicit layer 0 on an instance replaces the template's layer,
    // while no layer at all keeps it.
    void applyObjectKey(NodeDef& n, const std::string& key, const Json& v, const std::string& w) {
        if (key == "name") {
            if (!v.is_string()) fail(file, w, "expected text, got " + describeJson(v));
            n.name = v.get<std::string>();
            n.hasName = true;
        } else if (key == "tag") {
            if (!v.is_string()) fail(file, w, "expected text, got " + describeJson(v));
            n.tag = v.get<std::string>();
            if (!assets.project().hasTag(n.tag)) fail(file, w, "unknown tag " + describeJson(v));
            n.hasTag = true;
        } else if (key == "layer") {
            n.layer = readLayer(v, w);
            n.hasLayer = true;
        } else if (key == "active") {
            if (!v.is_boolean()) fail(file, w, "expected boolean, got " + describeJson(v));
            n.active = v.get<bool>();
            n.hasActive = true;
        } else if (key == "position") {
            n.position = readVec3(v, w, 0);
            n.hasPosition = true;
        } else if (key == "rotation") {
            if (!v.is_number()) fail(file, w, "expected number (degrees), got " + describeJson(v));
            n.rotation = v.get<float>();
            n.hasRotation = true;
        } else if (key == "scale") {
            n.scale = readVec3(v, w, 1);
            n.hasScale = true;
        } else {
            fail(file, w, "unknown key");
        }
    }

    NodeDef parseNode(const Json& j, const std::string& where) {
        if (!j.is_object()) fail(file, where, "expected an object, got " + describeJson(j));
        NodeDef n;
        n.where = where;
        // Handled before the loop because "set" needs n.instanceOf, and the loop may reach "set"
        // before "template".
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) fail(file, where + ".template", "expected a template name");
            n.templateName = t->get<std::string>();
            try {
                // For a template not yet loaded this runs parseTemplate in turn, so a fault deep
                // in nested templates comes back wrapped once per level, with the path of each
                // use.
                n.instanceOf = assets.load<Template>(n.templateName);
            } catch (const LoadError& e) {
                fail(file, where + ".template",
                     std::string("cannot load template (") + e.what() + ")");
            }
        }
        for (auto& [key, v] : j.items()) {
            const std::string w = where + "." + key;
            if (key == "template") continue;
            if (key == "id") {
                if (!v.is_string()) fail(file, w, "expected text, got " + describeJson(v));
                n.id = v.get<std::string>();
            } else if (key == "components") {
                if (!v.is_array()) fail(file, w, "expected a list, got " + describeJson(v));
                for (size_t i = 0; i < v.size(); ++i) {
                    n.components.push_back(parseComponent(v[i], w + "[" + std::to_string(i) + "]"));
                }
            } else if (key == "children") {
                if (!v.is_array()) fail(file, w, "expected a list, got " + describeJson(v));
                for (size_t i = 0; i < v.size(); ++i) {
                    n.children.push_back(parseNode(v[i], w + "[" + std::to_string(i) + "]"));
                }
            } else if (key == "set") {
                if (!n.instanceOf) fail(file, w, "\"set\" needs a \"template\" to change");
                if (!v.is_object()) fail(file, w, "expected an object of path: value");
                for (auto& [path, value] : v.items()) {
                    n.overrides.push_back(parseOverride(n, path, value, w + "." + path));
                }
            } else {
                applyObjectKey(n, key, v, w);
            }
        }
        // An instance may go without a name, as it then keeps the one its template's root has.
        if (!n.hasName && !n.instanceOf) fail(file, where, "an object needs a \"name\"");
        return n;
    }
};

// Building -----------------------------------------------------------------------------

// The ids and deferred references of one file's objects (a scene, or one template instance).
class Namespace : public ReadContext {
public:
    // Keeps a reference to the file name, so the definition that owns the string must outlive this
    // object.
    Namespace(Assets& a, const std::string& file) : assets_(a), file_(file) {}
    // Where the field being read sits in the file: a JSON path and, for a component's field,
    // its name after a dot. Joined only for an error line, since most fields never need it.
    const std::string* where = nullptr;
    // Null for overrides, whose path already ends in the component and field.
    const char* whereField = nullptr;
    std::string whereText() const { return joinWhere(where, whereField); }
    static std::string joinWhere(const std::string* w, const char* field) {
        std::string s = w ? *w : std::string();
        if (field) {
            s += '.';
            s += field;
        }
        return s;
    }
    std::unordered_map<std::string, GameObject*> ids;
    // Left empty while a tree is built and filled before bindAll, because resolve searches names
    // and paths from here.
    std::vector<GameObject*> roots;  // a template has one; a scene its root objects
    bool isTemplate = false;

    void deferReference(const std::string& target, std::function<void(GameObject*)> bind) override {
        // The two location pointers are copied now, as the next field read overwrites them long
        // before the reference is bound.
        pending_.push_back({target, std::move(bind), where, whereField});
    }
    std::shared_ptr<const void> loadAsset(const std::type_info& type,
                                          const std::string& name) override {
        try {
            return assets_.load(type, name);
        } catch (const LoadError& e) {
            throw FieldError(std::string("cannot load asset '") + name + "' (" + e.what() + ")");
        }
    }

    // Finds the object a reference means; ids win over names and paths. In a template whose root
    // is "Car", both "Wheel" and "Car/Wheel" can reach the child: the full text is tried as a
    // child path first, then again without the root's name. In a scene the first part must be the
    // name of a root object. Null means the reference is dangling, which bindAll reports.
    GameObject* resolve(const std::string& target) const {
        if (auto it = ids.find(target); it != ids.end()) return it->second;
        if (isTemplate && !roots.empty()) {
            GameObject* root = roots.front();
            if (target == "." || target == root->name) return root;
            if (GameObject* g = root->findChild(target)) return g;
            std::string prefix = root->name + "/";
            if (target.rfind(prefix, 0) == 0) return root->findChild(target.substr(prefix.size()));
            return nullptr;
        }
        size_t slash = target.find('/');
        // With no slash, substr takes the whole text, so head is then the full target.
        std::string head = target.substr(0, slash);
        for (GameObject* r : roots) {
            if (r->name != head) continue;
            if (slash == std::string::npos) return r;
            // A miss moves on to the next root instead of giving up, since several roots may share
            // a name.
            if (GameObject* g = r->findChild(target.substr(slash + 1))) return g;
        }
        return nullptr;
    }

    // Runs after the whole tree is built, so a reference may point to an object that comes later
    // in the file. It stops with a LoadError at the first target that is missing or that the field
    // refuses.
    void bindAll() {
        for (auto& p : pending_) {
            GameObject* g = resolve(p.target);
            if (!g)
                fail(file_, joinWhere(p.where, p.whereField),
                     "dangling reference '" + p.target + "'");
            try {
                p.bind(g);
            } catch (const FieldError& e) {
                fail(file_, joinWhere(p.where, p.whereField), e.message());
            }
        }
        pending_.clear();
    }

private:
    struct Pending {
        std::string target;
        std::function<void(GameObject*)> bind;
        const std::string* where;  // into the parsed file, which outlives the build
        const char* whereField;
    };
    Assets& assets_;
    const std::string& file_;
    std::vector<Pending> pending_;
};

struct Builder {
    // The target of the build: objects go into scene, while rt gives access to the assets.
    Runtime& rt;
    Scene& scene;
    // In order of creation, which puts parents before their children; rollback depends on that
    // order.
    std::vector<GameObject*> created;

    GameObject* make(const std::string& name, GameObject* parent) {
        // The scene takes ownership at once, so the raw pointers kept here and in Namespace do not
        // own anything.
        GameObject* g = scene.adopt(std::make_unique<GameObject>(scene, name));
        created.push_back(g);
        if (parent) {
            g->transform().setParent(&parent->transform(), false);
        } else {
            scene.addRoot(g);
        }
        return g;
    }

    void applyField(Namespace& ns, const ComponentType& type, Component& c, const FieldInfo& f,
                    const Json& v, const std::string& where, const char* field,
                    const std::string& file) {
        // Set before the read because a reference field calls deferReference from inside it, and
        // that copies these pointers. The string must therefore live until bindAll, which is why
        // callers pass the where stored in the definition and not a temporary.
        ns.where = &where;
        ns.whereField = field;
        try {
            f.read(type.self(&c), v, ns);
        } catch (const FieldError& e) {
            fail(file, ns.whereText() + e.where(), e.message());
        }
    }

    // Creates the object for one node and its subtree. For an instance, the template's tree is
    // built first and the node's own values, components, children and overrides are laid over it,
    // so the using file has the last word. Nested templates recurse through the same path.
    GameObject* build(const NodeDef& d, GameObject* parent, Namespace& ns,
                      const std::string& file) {
        GameObject* g;
        if (d.instanceOf) {
            // Each instance gets its own Namespace, so two instances of one template can hold the
            // same ids without their references crossing.
            Namespace inner(rt.assets(), d.instanceOf->file);
            inner.isTemplate = true;
            g = build(d.instanceOf->root, parent, inner, d.instanceOf->file);
            inner.roots = {g};
            // Must come before the name is changed below and before overrides rename anything: the
            // template's paths use the names in the template's own file.
            inner.bindAll();
            // Written after the inner build, so when a template's root is itself an instance, the
            // outer template's name replaces the inner one.
            g->setTemplateName(d.templateName);
        } else {
            g = make(d.name, parent);
        }
        // Only values present in the file are applied. An instance keeps the template's values for
        // the rest, and a plain object keeps those it was created with.
        if (d.hasName) g->name = d.name;
        if (d.hasTag) g->tag = d.tag;
        if (d.hasLayer) g->setLayer(d.layer);
        if (d.hasActive) g->setActive(d.active);
        Transform& t = g->transform();
        if (d.hasPosition) t.setLocalPosition(d.position);
        if (d.hasRotation) t.setLocalRotation(d.rotation);
        if (d.hasScale) t.setLocalScale(d.scale);
        if (!d.id.empty()) ns.ids[d.id] = g;
        for (auto& cd : d.components) {
            auto c = cd.type->create();
            c->setEnabled(cd.enabled);
            // Taken before the move below, after which c is empty.
            Component& ref = *c;
            g->attach(std::move(c), cd.type);
            for (auto& [f, v] : cd.fields)
                applyField(ns, *cd.type, ref, *f, v, cd.where, f->name.c_str(), file);
        }
        // Children listed next to a "template" are added to those the template brought. They use
        // the outer Namespace, because their ids and references belong to this file.
        for (auto& ch : d.children) build(ch, g, ns, file);
        // Paths in overrides name the template's own objects, so renames go last, deepest
        // first; the file's key order (which JSON objects do not keep) then never matters.
        std::vector<const OverrideDef*> renames;
        // Other overrides are applied as they come, while the template's names still hold; name
        // changes are collected for later.
        for (auto& o : d.overrides) {
            if (o.property == "name") {
                renames.push_back(&o);
            } else {
                applyOverride(*g, o, ns, file);
            }
        }
        // Sorts by the number of slashes, most first. With renames for "Arm" and "Arm/Hand", the
        // hand goes first; had "Arm" already become "Limb", the path "Arm/Hand" would no longer be
        // found.
        std::stable_sort(renames.begin(), renames.end(),
                         [](const OverrideDef* a, const OverrideDef* b) {
                             return std::count(a->objectPath.begin(), a->objectPath.end(), '/') >
                                    std::count(b->objectPath.begin(), b->objectPath.end(), '/');
                         });
        for (const OverrideDef* o : renames) applyOverride(*g, *o, ns, file);
        return g;
    }

    // Applies one "set" entry to a built instance. The parser has checked the key and the value,
    // but whether the object and the component exist shows only here, on the real tree. Field
    // references go to the Namespace of the file that wrote the override, not to the template's.
    void applyOverride(GameObject& root, const OverrideDef& o, Namespace& ns,
                       const std::string& file) {
        GameObject* target = o.objectPath.empty() ? &root : root.findChild(o.objectPath);
        if (!target) fail(file, o.where, "no object '" + o.objectPath + "' in the template");
        if (!o.property.empty()) {
            NodeDef n;
            Parser p{rt.assets(), file};
            // Converts the stored value into an empty NodeDef. One key sets one has-flag, so just
            // one of the tests below takes effect.
            p.applyObjectKey(n, o.property, o.value, o.where);
            if (n.hasName) target->name = n.name;
            if (n.hasTag) target->tag = n.tag;
            if (n.hasLayer) target->setLayer(n.layer);
            if (n.hasActive) target->setActive(n.active);
            if (n.hasPosition) target->transform().setLocalPosition(n.position);
            if (n.hasRotation) target->transform().setLocalRotation(n.rotation);
            if (n.hasScale) target->transform().setLocalScale(n.scale);
            return;
        }
        int seen = 0;
        for (auto& c : target->components()) {
            // seen advances only for components of the right type, since the left test cuts the
            // expression short for others. With index 1, the first match compares 0 and is
            // skipped, and the second compares 1 and is taken.
            if (c->type() != o.type || seen++ != o.componentIndex) continue;
            if (!o.field) {
                // No type test is needed, as parseOverride accepted nothing but a boolean for this
                // case.
                c->setEnabled(o.value.get<bool>());
            } else {
                applyField(ns, *o.type, *c, *o.field, o.value, o.where, nullptr, file);
            }
            return;
        }
        fail(file, o.where,
             "'" + target->path() + "' has no " + o.type->name +
                 (o.componentIndex ? "[" + std::to_string(o.componentIndex) + "]" : ""));
    }

    // Undo after a failure: the objects never woke, so they go without callbacks.
    void rollback() {
        // Goes backwards so that children leave before their parents, and a parent is still there
        // when its child is unlinked from it.
        for (auto it = created.rbegin(); it != created.rend(); ++it) {
            GameObject* g = *it;
            if (Transform* p = g->transform().parent()) {
                auto& sib = const_cast<std::vector<Transform*>&>(p->children());
                // The parent may be an object from outside this build, passed to instantiate, that
                // lives on; its list would otherwise keep a pointer to a removed child.
                sib.erase(std::remove(sib.begin(), sib.end(), &g->transform()), sib.end());
            }
            auto owned = scene.release(g);
        }
        created.clear();
    }
};

}  // namespace

// Has to run before the first template or scene is asked for, as Assets finds the folder,
// extension and parse function by type. From then on parsing happens inside Assets::load, which
// shares the result, so one definition serves many builds.
void SceneLoader::registerLoaders(Assets& assets) {
    assets.registerLoader<Template>(
        "templates", ".json", [](Assets& a, const std::filesystem::path& f, const std::string& n) {
            return parseTemplate(a, Assets::readJson(f), f.string(), n);
        });
    assets.registerLoader<SceneDef>(
        "scenes", ".json", [](Assets& a, const std::filesystem::path& f, const std::string& n) {
            return parseScene(a, Assets::readJson(f), f.string(), n);
        });
}

// Parses a template file, checks its counts and, where a Runtime is current, builds it once on
// trial. The result is a definition; none of the trial objects are kept.
std::shared_ptr<Template> SceneLoader::parseTemplate(Assets& assets, const Json& j,
                                                     const std::string& file,
                                                     const std::string& name) {
    if (!j.is_object()) fail(file, "$", "expected a template object");
    for (auto& [k, v] : j.items()) {
        if (k != "template" && k != "object")
            fail(file, k, "unknown key (expected \"template\", \"object\")");
    }
    if (j.contains("template") && !j["template"].is_string()) {
        fail(file, "template",
             "expected the template's name as text, got " + describeJson(j["template"]));
    }
    if (!j.contains("object")) fail(file, "object", "missing: a template needs its \"object\"");
    Parser p{assets, file};
    auto t = std::make_shared<Template>();
    t->name = name;
    t->file = file;
    t->root = p.parseNode(j["object"], "object");
    // Comes before the trial build, so a file over a cap is refused before its objects are
    // created.
    FileLimits::check({&t->root}, file);
    // References are bound on a trial build, so a dangling one is reported when the template
    // is loaded rather than when the game first instantiates it.
    if (Runtime::hasCurrent()) {
        // Without a current Runtime the trial is skipped, and a dangling reference then shows up
        // at the first real build.
        Runtime& rt = Runtime::current();
        Scene scratch(rt, "");
        // Keeps the trial objects from waking. It stays in force until after both rollback calls
        // below, since it is a local of this block.
        Runtime::ActivationHold hold(rt);
        Builder b{rt, scratch, {}};
        Namespace ns(assets, file);
        ns.isTemplate = true;
        try {
            GameObject* g = b.build(t->root, nullptr, ns, file);
            // Set before bindAll, because resolve looks up template paths from the first root.
            ns.roots = {g};
            ns.bindAll();
        } catch (...) {
            b.rollback();
            throw;
        }
        // Success is undone as well: the trial served to find errors, and the scratch scene is
        // about to go.
        b.rollback();
    }
    return t;
}

// Parses a scene file into a definition without building anything, so a dangling reference in a
// scene is reported by loadScene and not here.
std::shared_ptr<SceneDef> SceneLoader::parseScene(Assets& assets, const Json& j,
                                                  const std::string& file,
                                                  const std::string& name) {
    if (!j.is_object()) fail(file, "$", "expected a scene object");
    for (auto& [k, v] : j.items()) {
        if (k != "scene" && k != "objects")
            fail(file, k, "unknown key (expected \"scene\", \"objects\")");
    }
    auto s = std::make_shared<SceneDef>();
    s->name = name;
    s->file = file;
    if (j.contains("scene")) {
        if (!j["scene"].is_string()) fail(file, "scene", "expected the scene name");
        // "scene" may be left out, but if present it must equal the name the file was loaded by,
        // which catches a copied file whose name inside was not changed.
        if (j["scene"].get<std::string>() != name) {
            fail(
                file, "scene",
                "names \"" + j["scene"].get<std::string>() + "\" but the file is \"" + name + "\"");
        }
    }
    if (!j.contains("objects") || !j["objects"].is_array())
        fail(file, "objects", "expected a list of objects");
    Parser p{assets, file};
    const Json& objs = j["objects"];
    for (size_t i = 0; i < objs.size(); ++i) {
        s->roots.push_back(p.parseNode(objs[i], "objects[" + std::to_string(i) + "]"));
    }
    std::vector<const NodeDef*> roots;
    // The pointers are taken in a second pass because push_back on s->roots may move its elements
    // while the list is still growing.
    for (const NodeDef& r : s->roots) roots.push_back(&r);
    FileLimits::check(roots, file);
    return s;
}

// Builds a new scene from its definition and gives it to the caller. There is no rollback: if
// anything throws, the unique_ptr destroys the half-built scene along with what it owns.
std::unique_ptr<Scene> SceneLoader::loadScene(const std::string& name) {
    // Asked first so that a missing file gives a line naming the scene, ahead of any attempt to
    // read it.
    if (!runtime_.assets().exists(typeid(SceneDef), name)) {
        throw LoadError(runtime_.assets().fileFor(typeid(SceneDef), name).string() +
                        ": no scene named \"" + name + "\"");
    }
    // Held until the function returns, because the Namespace keeps pointers to path strings inside
    // the definition until bindAll is done.
    std::shared_ptr<const SceneDef> def = runtime_.assets().load<SceneDef>(name);
    auto scene = std::make_unique<Scene>(runtime_, name);
    Builder b{runtime_, *scene, {}};
    Namespace ns(runtime_.assets(), def->file);
    // The roots share one Namespace and are bound after the last is built, so objects[0] can refer
    // to something under objects[5].
    for (auto& r : def->roots) ns.roots.push_back(b.build(r, nullptr, ns, def->file));
    ns.bindAll();
    return scene;
}

// Adds one copy of a template to a scene, under parent or as a root object when parent is null.
// The template must stay alive during the call, as pending references point into it.
GameObject* SceneLoader::instantiate(const Template& tmpl, Scene& scene, GameObject* parent) {
    Builder b{runtime_, scene, {}};
    Namespace ns(runtime_.assets(), tmpl.file);
    ns.isTemplate = true;
    try {
        GameObject* g = b.build(tmpl.root, parent, ns, tmpl.file);
        ns.roots = {g};
        ns.bindAll();
        // Set last, so it replaces the name build() may have stored when the template's root is
        // itself an instance of another template.
        g->setTemplateName(tmpl.name);
        return g;
    } catch (...) {
        // The scene belongs to the caller and holds other objects, so exactly those created here
        // are taken out before the error goes on.
        b.rollback();
        throw;
    }
}

}  // namespace engine
