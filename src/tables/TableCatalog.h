#pragma once
// The sixteen tables with their data-file names, in build order. Everything that walks
// all tables (the build, the compiler, the dump, the tests) goes through ForEachTable so
// that the order and the names are written down once.
#include <string_view>

#include "tables/Tables.h"

namespace cfgs {

template <auto Member>
struct TableDef {
    using Table = std::remove_reference_t<decltype(std::declval<Tables&>().*Member)>;
    using Row = typename Table::RowType;

    std::string_view Name;

    static Table& Of(Tables& tables) { return tables.*Member; }
    static const Table& Of(const Tables& tables) { return tables.*Member; }
};

// Calls f(TableDef<...>{name}) for each table in build order.
template <class F>
void ForEachTable(F&& f) {
    f(TableDef<&Tables::TbWeaponAttr>{"tbweaponattr"});
    f(TableDef<&Tables::TbItemAttr>{"tbitemattr"});
    f(TableDef<&Tables::TbWave>{"tbwave"});
    f(TableDef<&Tables::TbMonster>{"tbmonster"});
    f(TableDef<&Tables::TbAch>{"tbach"});
    f(TableDef<&Tables::TbBook>{"tbbook"});
    f(TableDef<&Tables::TbGlobal>{"tbglobal"});
    f(TableDef<&Tables::TbI18NStr>{"tbi18nstr"});
    f(TableDef<&Tables::TbItem>{"tbitem"});
    f(TableDef<&Tables::TbLevel>{"tblevel"});
    f(TableDef<&Tables::TbPickup>{"tbpickup"});
    f(TableDef<&Tables::TbPowerUp>{"tbpowerup"});
    f(TableDef<&Tables::TbRelic>{"tbrelic"});
    f(TableDef<&Tables::TbTank>{"tbtank"});
    f(TableDef<&Tables::TbUnlock>{"tbunlock"});
    f(TableDef<&Tables::TbWeapon>{"tbweapon"});
}

inline constexpr int TableCount = 16;

}  // namespace cfgs
