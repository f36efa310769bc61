#pragma once
// The root of all tables: sixteen read-only tables, built from a loader in the order of
// their declaration below (which is the data-file build order), then resolved. Readers get
// a const Tables (LmCfgUtils::Tables()) and never modify a row.
#include "tables/Ach.h"
#include "tables/Book.h"
#include "tables/CfgLoader.h"
#include "tables/Global.h"
#include "tables/I18NStr.h"
#include "tables/Item.h"
#include "tables/ItemAttr.h"
#include "tables/Level.h"
#include "tables/Monster.h"
#include "tables/PairKeyTable.h"
#include "tables/Pickup.h"
#include "tables/PowerUp.h"
#include "tables/Relic.h"
#include "tables/SingleKeyTable.h"
#include "tables/Tank.h"
#include "tables/Unlock.h"
#include "tables/Wave.h"
#include "tables/Weapon.h"
#include "tables/WeaponAttr.h"

namespace cfgs {

class Tables {
public:
    // Builds every table from loader(file name); raises CfgError on a missing or
    // malformed file. Rows are complete and resolved when the constructor returns.
    explicit Tables(const CfgLoader& loader);

    PairKeyTable<WeaponAttr, &WeaponAttr::Id, &WeaponAttr::Lv> TbWeaponAttr;
    PairKeyTable<ItemAttr, &ItemAttr::Id, &ItemAttr::Lv> TbItemAttr;
    PairKeyTable<Wave, &Wave::Level, &Wave::WaveId> TbWave;
    PairKeyTable<Monster, &Monster::Id, &Monster::SubId> TbMonster;
    SingleKeyTable<Ach, &Ach::Id> TbAch;
    SingleKeyTable<Book, &Book::Id> TbBook;
    SingleKeyTable<Global, &Global::Id> TbGlobal;
    SingleKeyTable<I18NStr, &I18NStr::Key> TbI18NStr;
    SingleKeyTable<Item, &Item::Id> TbItem;
    SingleKeyTable<Level, &Level::Id> TbLevel;
    SingleKeyTable<Pickup, &Pickup::Id> TbPickup;
    SingleKeyTable<PowerUp, &PowerUp::Id> TbPowerUp;
    SingleKeyTable<Relic, &Relic::Id> TbRelic;
    SingleKeyTable<Tank, &Tank::Id> TbTank;
    SingleKeyTable<Unlock, &Unlock::Id> TbUnlock;
    SingleKeyTable<Weapon, &Weapon::Id> TbWeapon;

    // Visits every table in build order, every row and every nested record.
    void ResolveRef();
};

}  // namespace cfgs
