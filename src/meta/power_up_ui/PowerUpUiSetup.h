#pragma once
// Registers the power-up shop, its entries and the one-time reset popup for templates,
// and the automation dump "PagePowerUp": whether it is open, the listed rows ("rows"), the
// selected row ("selected", its list index "selectedIdx"), the price of its next level
// ("cost"), whether the price shows red ("priceRed") and the buy button shows
// ("btnPowerUp"), and per live entry its row, level text and whether it is marked selected.
class PowerUpUiSetup {
public:
    PowerUpUiSetup() = delete;
    static void Register();
};
