#pragma once
// What a tap on a page's own background (not on a control inside it) does.
enum class LmEPageClickAction : int {
    None = 0,   // nothing is installed: taps fall through to what lies below
    Block = 1,  // the tap is swallowed
    Close = 2,  // the popup closes
};
