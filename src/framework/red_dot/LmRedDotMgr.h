#pragma once
// The red-dot tree: a count per node name. The game fills no node today, so every dot
// stays hidden; whoever fills one emits "RedDot_" + the node's name for the dots to look.
#include <map>

#include "framework/events/LmSingleton.h"
#include "framework/red_dot/LmENodeName.h"
#include "framework/red_dot/LmRedDotNode.h"

class LmRedDotMgr : public LmSingleton<LmRedDotMgr> {
public:
    // The node's count, 0 when the tree has no such node.
    int GetResult(LmENodeName nodeName) const;
    // Puts (or replaces) a node of the tree.
    void SetNode(LmENodeName nodeName, LmRedDotNode node) { _tree[nodeName] = node; }

private:
    std::map<LmENodeName, LmRedDotNode> _tree;
};
