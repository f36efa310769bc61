#pragma once
// The outcomes of a rewarded-video request, as the ad bridge reports them to LmAdMgr.
#include <cstdint>

enum class AdCbType : int32_t { LoadSuccess = 0, LoadFail = 1, Success = 2, Fail = 3, PlayFail = 4, Skip = 5 };
