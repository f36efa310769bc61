/*
 * Turns JSON text into a checked tree of template nodes and builds live node trees from it.
 * Parsing recurses through nodes and components, looks up classes, fields and extra keys, and
 * throws at the first error, which Parse logs before returning null. Instantiation takes two
 * passes: it builds the whole copy with its root held inactive, then applies the stored field
 * values, so a reference can name any node of the copy. Extra node keys live in one process-wide
 * map and must be registered before a template that uses them is parsed.
 */
#include "engine/core/Template.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/FileSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Parsed templates keep pointers to these entries. A std::map never moves its elements, so
// registering more keys leaves those pointers valid.
std::map<std::string, NodeKeyInfo>& NodeKeys() {
    static std::map<std::string, NodeKeyInfo> keys;
    return keys;
}

// Thrown inside the parser only; Parse turns it into one log line.
struct TemplateError {
    // Path to the offending value, such as root.children[1].scale.
    std::string Place;
    std::string Reason;
};

// A key registered under one of these names is never consulted, because ParseNode skips it before
// looking in the registry.
const char* const BuiltinKeys[] = {"name", "active", "tag", "position", "rotation", "scale",
                                   "components", "children"};

bool IsBuiltinKey(const std::string& key) {
    for (const char* k : BuiltinKeys)
        if (key == k) return true;
    return false;
}

// No position, angle or scale of a real template comes near this: past it a value is a
// typo or a damaged file, and would put the node out of every view and grid.
constexpr float TransformLimit = 1e6f;

Vec3 ReadVec3(const nlohmann::json& j, const std::string& place) {
    if (auto err = FieldCodec<Vec3>::Check(j)) throw TemplateError{place, *err};
    Vec3 v{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    // The limit itself passes: 1000000 is accepted and 1000001 is refused.
    if (std::fabs(v.x) > TransformLimit || std::fabs(v.y) > TransformLimit || std::fabs(v.z) > TransformLimit)
        throw TemplateError{place, "each number must be within -1e6 to 1e6"};
    return v;
}

TemplateComponent ParseComponent(const nlohmann::json& j, const std::string& place) {
    if (!j.is_object()) throw TemplateError{place, "expected an object"};
    if (!j.contains("type") || !j["type"].is_string()) throw TemplateError{place, "missing \"type\""};
    TemplateComponent out;
    std::string type = j["type"].get<std::string>();
    out.Class = ComponentRegistry::Find(type);
    if (!out.Class) throw TemplateError{place, "unknown component class '" + type + "'"};
    // Refusing unknown keys makes a misspelling such as "enable" an error instead of a setting
    // that is silently ignored.
    for (auto& [key, value] : j.items()) {
        if (key != "type" && key != "enabled" && key != "fields")
            throw TemplateError{place, "unknown key '" + key + "'"};
    }
    if (j.contains("enabled")) {
        if (!j["enabled"].is_boolean()) throw TemplateError{place + ".enabled", "expected true or false"};
        out.Enabled = j["enabled"].get<bool>();
    }
    if (!j.contains("fields")) return out;
    if (!j["fields"].is_object()) throw TemplateError{place + ".fields", "expected an object"};
    for (auto& [name, value] : j["fields"].items()) {
        // Gives places such as "root.components[0] (Door).Speed".
        std::string fieldPlace = place + " (" + type + ")." + name;
        const FieldInfo* field = ComponentRegistry::FindField(*out.Class, name);
        if (!field) throw TemplateError{fieldPlace, "unknown field"};
        if (auto err = field->Check(value)) throw TemplateError{fieldPlace, *err};
        // The value stays JSON and is converted on each Apply, since a reference can only be
        // resolved against a particular copy.
        out.Fields.emplace_back(field, value);
    }
    return out;
}

TemplateNode ParseNode(const nlohmann::json& j, const std::string& place) {
    if (!j.is_object()) throw TemplateError{place, "expected an object"};
    TemplateNode node;
    for (auto& [key, value] : j.items()) {
        if (IsBuiltinKey(key)) continue;
        auto it = NodeKeys().find(key);
        if (it == NodeKeys().end()) throw TemplateError{place, "unknown key '" + key + "'"};
        if (auto err = it->second.Check(value)) throw TemplateError{place + "." + key, *err};
        node.Extras.emplace_back(&it->second, value);
    }
    if (j.contains("name")) {
        if (!j["name"].is_string()) throw TemplateError{place + ".name", "expected a string"};
        node.Name = j["name"].get<std::string>();
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) throw TemplateError{place + ".tag", "expected a string"};
        node.Tag = j["tag"].get<std::string>();
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) throw TemplateError{place + ".active", "expected true or false"};
        node.Active = j["active"].get<bool>();
    }
    if (j.contains("position")) node.Position = ReadVec3(j["position"], place + ".position");
    if (j.contains("rotation")) node.Rotation = ReadVec3(j["rotation"], place + ".rotation");
    if (j.contains("scale")) node.Scale = ReadVec3(j["scale"], place + ".scale");
    if (j.contains("components")) {
        const auto& list = j["components"];
        if (!list.is_array()) throw TemplateError{place + ".components", "expected an array"};
        for (size_t i = 0; i < list.size(); ++i)
            node.Components.push_back(ParseComponent(list[i], place + ".components[" + std::to_string(i) + "]"));
    }
    if (j.contains("children")) {
        const auto& list = j["children"];
        if (!list.is_array()) throw TemplateError{place + ".children", "expected an array"};
        for (size_t i = 0; i < list.size(); ++i) {
            std::string childPlace = place + ".children[" + std::to_string(i) + "]";
            node.Children.push_back(ParseNode(list[i], childPlace));
        }
    }
    return node;
}

class CopyResolver : public RefResolver {
public:
    explicit CopyResolver(Node* root) : _root(root) {}
    // Paths start at the copy's root, so a reference is resolved within its own copy; an empty
    // path or "." means the root itself.
    Node* FindNode(const std::string& path) const override {
        return path.empty() || path == "." ? _root : _root->Find(path);
    }

private:
    Node* _root;
};

// A component whose fields are still to be set. Source points into the template, which must stay
// unchanged until Instantiate returns.
struct PendingFields {
    Component* Target;
    const TemplateComponent* Source;
};

// `holdInactive` keeps the node inactive whatever the template says (the copy's root,
// until every field of the copy is set).
Node* BuildCopy(const TemplateNode& src, const std::string& name, Node* parent, bool holdInactive,
                std::vector<PendingFields>& pending) {
    Node* node = Node::Create(name, parent);
    node->SetTag(src.Tag);
    node->SetLocalPosition(src.Position);
    node->SetLocalEulerAngles(src.Rotation);
    node->SetLocalScale(src.Scale);
    // This must come before components are attached: on an active node they could wake before
    // their fields are set.
    if (!src.Active || holdInactive) node->SetActive(false);
    for (auto& [key, value] : src.Extras) key->Apply(*node, value);
    for (const TemplateComponent& tc : src.Components) {
        Component* c = node->AttachComponent(tc.Class->Create(), tc.Class->Hooks, tc.Class->Name);
        if (!tc.Enabled) c->SetEnabled(false);
        pending.push_back({c, &tc});
    }
    // Children need no hold of their own, because the inactive root already keeps everything below
    // it inactive in the hierarchy.
    for (const TemplateNode& child : src.Children) BuildCopy(child, child.Name, node, false, pending);
    return node;
}

}  // namespace

// Cuts at the first dot of the file name, not the last: "ui/Door.prefab.json" gives "Door".
std::string TemplateNameFromPath(const std::string& path) {
    size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    size_t dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

void Template::RegisterNodeKey(NodeKeyInfo info) {
    std::string key = info.Key;
    // Registering a key again replaces the entry in place, so templates already parsed with it use
    // the new functions too.
    NodeKeys()[key] = std::move(info);
}

std::shared_ptr<const Template> Template::Parse(const std::string& jsonText, const std::string& sourceName) {
    // The last argument turns exceptions off; bad syntax then yields a discarded value.
    nlohmann::json j = nlohmann::json::parse(jsonText, nullptr, false);
    if (j.is_discarded()) {
        Log::Error("Template " + sourceName + ": not valid JSON");
        return nullptr;
    }
    try {
        auto tpl = std::make_shared<Template>();
        tpl->_root = ParseNode(j, "root");
        // Overwrites any "name" the file gives its root, though ParseNode has still checked that
        // it is a string.
        tpl->_root.Name = TemplateNameFromPath(sourceName);
        return tpl;
    } catch (const TemplateError& e) {
        Log::Error("Template " + sourceName + ": at " + e.Place + ": " + e.Reason);
        return nullptr;
    }
}

std::shared_ptr<const Template> Template::LoadFile(const std::string& path) {
    std::string text;
    if (!FileSource::ReadText(path, text)) {
        Log::Error("Template " + path + ": cannot read the file");
        return nullptr;
    }
    return Parse(text, path);
}

Node* Template::Instantiate(Node* parent) const {
    std::vector<PendingFields> pending;
    Node* root = BuildCopy(_root, _root.Name + "(Clone)", parent, true, pending);
    CopyResolver resolver(root);
    // Runs only after the whole tree exists, so a field may refer to a node that comes later in
    // the file.
    for (const PendingFields& p : pending)
        for (auto& [field, value] : p.Source->Fields) field->Apply(*p.Target, value, resolver);
    // Lifting the hold is the last step, since this is what may wake the components. A root the
    // template marks inactive stays asleep until someone activates it.
    if (_root.Active) root->SetActive(true);
    return root;
}

}  // namespace engine
