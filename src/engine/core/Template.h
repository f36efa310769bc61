#pragma once
// Templates: node trees described in JSON, loaded once into a checked template tree and
// instantiated as copies. A copy's root is named after the template with "(Clone)"
// appended. Loading checks everything that instantiation relies on (known classes and
// fields, value types), so a template that loaded always instantiates.
//
// Format of a node (every key optional except where said):
//   { "name": "Barrel", "active": true, "tag": "Player",
//     "position": [x, y, z], "rotation": [x, y, z] (Euler degrees), "scale": [x, y, z]
//       (each number within -1e6 to 1e6),
//     "components": [ { "type": "ClassName", "enabled": true, "fields": { "Field": value } } ],
//     "children": [ node, ... ] }
// The root's name is the template's name (the file name without directory and
// extension). Other subsystems may add node keys with RegisterNodeKey.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/ComponentRegistry.h"

namespace engine {

struct TemplateComponent {
    const ClassInfo* Class = nullptr;
    bool Enabled = true;
    std::vector<std::pair<const FieldInfo*, nlohmann::json>> Fields;
};

struct NodeKeyInfo {
    std::string Key;
    std::function<std::optional<std::string>(const nlohmann::json&)> Check;
    // Runs on the copy before any component is added.
    std::function<void(Node&, const nlohmann::json&)> Apply;
};

struct TemplateNode {
    std::string Name;
    std::string Tag;
    bool Active = true;
    Vec3 Position;
    Vec3 Rotation;
    Vec3 Scale = Vec3::One();
    std::vector<std::pair<const NodeKeyInfo*, nlohmann::json>> Extras;
    std::vector<TemplateComponent> Components;
    std::vector<TemplateNode> Children;
};

class Template {
public:
    // nullptr and one log line naming the source, the place and the reason on failure.
    static std::shared_ptr<const Template> Parse(const std::string& jsonText, const std::string& sourceName);
    static std::shared_ptr<const Template> LoadFile(const std::string& path);

    // A node key other subsystems understand (for example a UI rect). Keys are global.
    static void RegisterNodeKey(NodeKeyInfo info);

    const std::string& Name() const { return _root.Name; }
    const TemplateNode& Root() const { return _root; }

    // Builds a copy under `parent` (a root when nullptr). Components of the copy wake
    // (Awake, OnEnable) only after every node, component and field of it exists, and
    // only if the copy ends up active in the hierarchy.
    Node* Instantiate(Node* parent = nullptr) const;

private:
    TemplateNode _root;
};

// The template name for a source path: the file name without directory and extension.
std::string TemplateNameFromPath(const std::string& path);

}  // namespace engine
