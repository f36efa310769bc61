#pragma once
// Registers the tank page, its entries and the no-energy popup for templates, and the
// automation dump "PageTank": whether it is open, its level, the selected tank ("selected",
// its list index "selectedIdx"), whether it is locked, owned, its price and whether the
// price shows red ("priceRed"), which of the start and buy buttons show, whether the energy
// cost shows red, and per live entry its tank, whether its shutter is closed and its
// picture black.
class TankUiSetup {
public:
    TankUiSetup() = delete;
    static void Register();
};
