#pragma once
// Kinds of damage. The numbers are a contract: they are stored and passed as ints, and
// they select the colour of a floating damage number.
enum class LmEDmgType : int {
    Normal = 0,     // ordinary hits, monsters' contact hits on the tank included
    Crit = 1,       // critical bullet hits
    Fire = 2,       // the exploding monster's blast on the tank
    Ice = 3,        // the cosmic cannon's bullets
    Lightning = 4,  // set by no hit
    ReDmg = 5,      // damage the tank reflects
    Heal = 6,       // set by no hit
    Immune = 7,     // the floating word when the absorbing weapon takes a hit
    Miss = 8,       // set by no hit
};
