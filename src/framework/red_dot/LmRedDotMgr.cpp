/*
 * Looks a count up with find, so asking adds no node.
 */
#include "framework/red_dot/LmRedDotMgr.h"

int LmRedDotMgr::GetResult(LmENodeName nodeName) const {
    auto it = _tree.find(nodeName);
    return it == _tree.end() ? 0 : it->second.Result();
}
