#pragma once
// The layers of the root canvas, bottom to top. The game opens every page on Base and
// every popup on Popup; the other layers exist as nodes and stay empty.
enum class LmEUiLayer : int {
    Base = 0,
    UI = 1,
    Page = 2,
    PageUi = 3,
    Popup = 4,
    Guide = 5,
    Anim = 6,
};
