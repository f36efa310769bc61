#pragma once
// The nodes of the red-dot tree. Each name is also its event's suffix ("RedDot_Root").
#include <string>

enum class LmENodeName : int { Root = 0 };

// The enumerator's name; the number in decimal for a value the enum does not name.
inline std::string LmNodeNameText(LmENodeName name) {
    switch (name) {
        case LmENodeName::Root: return "Root";
    }
    return std::to_string(static_cast<int>(name));
}
