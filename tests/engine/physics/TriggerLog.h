#pragma once
// Test helpers: a component that writes every trigger hook it receives to one shared
// log, and builders for collider nodes.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"

namespace physics_test {

inline std::vector<std::string>& TriggerLines() {
    static std::vector<std::string> lines;
    return lines;
}

inline std::string NameOf(engine::Collider* c) { return c ? c->GetNode()->Name() : "null"; }

// Logs "<node> enter|stay|exit <other node>", "null" for a freed other.
class TriggerLog : public engine::Component {
public:
    explicit TriggerLog(std::string suffix = "") : Suffix(std::move(suffix)) {}
    std::string Suffix;
    bool LogDisable = false;  // also log "<node> disabled"
    void OnDisable() override {
        if (LogDisable) TriggerLines().push_back(GetNode()->Name() + Suffix + " disabled");
    }
    void OnTriggerEnter(engine::Collider* o) override { Write("enter", o); }
    void OnTriggerStay(engine::Collider* o) override { Write("stay", o); }
    void OnTriggerExit(engine::Collider* o) override { Write("exit", o); }

private:
    void Write(const char* what, engine::Collider* o) {
        TriggerLines().push_back(GetNode()->Name() + Suffix + " " + what + " " + NameOf(o));
    }
};

// A root node at (x, 0, z) with a circle collider and a TriggerLog.
inline engine::Node* MakeCircle(const std::string& name, float x, float z, float radius,
                                const std::string& tag = "") {
    engine::Node* node = engine::Node::Create(name);
    node->SetTag(tag);
    node->SetLocalPosition({x, 0, z});
    node->AddComponent<engine::CircleCollider>()->Radius = radius;
    node->AddComponent<TriggerLog>();
    return node;
}

// The lines logged since the last call.
inline std::vector<std::string> TakeLines() {
    std::vector<std::string> out;
    out.swap(TriggerLines());
    return out;
}

}  // namespace physics_test
