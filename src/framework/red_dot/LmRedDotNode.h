#pragma once
// A node of the red-dot tree: the count it reports. A dot on a control shows while its
// node's count is positive.
#include <cstdint>

class LmRedDotNode {
public:
    int32_t Result() const { return _result; }
    void SetResult(int32_t result) { _result = result; }

private:
    int32_t _result = 0;
};
