#pragma once
// How a locked control shows: hidden, greyed out, or covered by a lock overlay.
enum class LmUnlockType : int { Hide = 0, Gray = 1, Lock = 2 };
