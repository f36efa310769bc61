// Sections: weapons, accessories, pickups, levels, waves, monsters, tanks, book,
// power-ups, achievements, meta tables (unlock, strings, global).
#include "cfg/lib/ContentCheck.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace cfgtool {
namespace {

using namespace cfgs;

// Weapon ids served by a controller class; no class exists for 1017 to 1019.
bool HasWeaponClass(int id) { return (id >= 1001 && id <= 1016) || id == 1020 || id == 1021 || (id >= 2001 && id <= 2014); }
// Pickup kinds with a controller; 4001 is the gem and 4005 the boss marker, never box drops.
bool HasPickupKind(int id) { return id >= 4001 && id <= 4012 && id != 4011; }
// Three basic ids, each with the id 1000 above it. WeaponAttrs demands a positive Duration for
// these six and leaves the Duration of other weapons unchecked.
bool NeedsDuration(int id) {
    return id == 1006 || id == 2006 || id == 1009 || id == 2009 || id == 1010 || id == 2010;
}
// Leaves 4002 to 4004, 4006 to 4010 and 4012. Pickups accepts a wider set, because the gem and the
// boss marker do have table rows; this narrower test is for the pickup list of a level.
bool IsBoxPickup(int id) { return HasPickupKind(id) && id != 4001 && id != 4005; }

std::string KeyText(const MonsterKey& k) { return "(" + std::to_string(k.Id) + ", " + std::to_string(k.SubId) + ")"; }

// Falls back to the number when the value has no name, so a message about an unknown value still
// shows what the table holds.
template <class E>
std::string EnumText(E value) {
    auto name = CfgEnumName(value);
    return name ? std::string(*name) : std::to_string(static_cast<int32_t>(value));
}

// Walks the decoded tables and gathers every problem it meets instead of stopping at the first, so
// one run can report many mistakes. The sections share only the tables and the problem list. None
// relies on an earlier one having passed, which is why each lookup of another row is tested for
// null again before use.
class Checker {
public:
    explicit Checker(const Tables& t) : _t(t) {}

    // The order of the calls decides only the order of the report. The list is moved out at the
    // end, so a Checker is good for one run.
    std::vector<std::string> Run() {
        Weapons();
        WeaponAttrs();
        Items();
        Pickups();
        Levels();
        Waves();
        Monsters();
        Tanks();
        BookRows();
        PowerUps();
        Achievements();
        MetaTables();
        return std::move(_problems);
    }

private:
    // Records the problem and returns normally. A caller must therefore guard whatever follows by
    // itself, with an else or an early return, before it uses a row that was just reported as
    // missing. Messages read like "tbweapon: weapon 1001: MaxLv: must be at least 1".
    void Fail(const std::string& where, const std::string& problem) { _problems.push_back(where + ": " + problem); }

    // Tests the keys alone; whether a value makes sense is left to the section that knows the
    // list, as Tanks does for Hp.
    void CheckAttrs(const std::vector<Attr>& list, const std::string& where) {
        for (size_t i = 0; i < list.size(); ++i)
            if (!CfgEnumIsMember(list[i].Key))
                Fail(where + "[" + std::to_string(i) + "].Key", "unknown attribute " + EnumText(list[i].Key));
    }

    // Monsters are keyed by the pair of Id and SubId, so a row with the right Id and another SubId
    // does not count. Waves, bosses, events and projectiles all come through here.
    void CheckMonsterKey(const MonsterKey& key, const std::string& where) {
        if (!_t.TbMonster.Get(key.Id, key.SubId)) Fail(where, "no Monster row " + KeyText(key));
    }

    // ---- weapons ----
    void Weapons() {
        // Starting from 0 also rejects an id of 0 or less in the first row.
        int previous = 0;
        for (const Weapon& w : _t.TbWeapon.DataList()) {
            const std::string at = "tbweapon: weapon " + std::to_string(w.Id);
            if (w.Id <= previous) Fail(at + ": Id", "ids must rise in table order (basic weapons before evolved ones)");
            // Moves on even after a failure, so each row is compared with its direct neighbour. In
            // the order 1001, 1003, 1002, 1004 only 1002 is reported.
            previous = w.Id;
            if (!HasWeaponClass(w.Id)) Fail(at + ": Id", "no weapon class serves this id");
            if (w.Rarity <= 0) Fail(at + ": Rarity", "a pool weight must be positive");
            if (w.MaxLv < 1) Fail(at + ": MaxLv", "must be at least 1");
            // Demands a row for each level from 1 to MaxLv, while WeaponAttrs refuses rows outside
            // that range. Together they make the level rows match MaxLv exactly. With MaxLv below
            // 1 the loop does nothing, and the check above has already reported it.
            for (int lv = 1; lv <= w.MaxLv; ++lv)
                if (!_t.TbWeaponAttr.Get(w.Id, lv)) Fail(at + ": MaxLv", "missing WeaponAttr level " + std::to_string(lv));
            // Throughout these link checks a value of 0 or less means that the link is not set.
            if (w.Evo > 0 && w.Union > 0) Fail(at + ": Union", "Evo and Union both set; the union would never be tried");
            if (w.Evo > 0) EvoLink(w, at);
            if (w.Union > 0) UnionLink(w, at);
            if (w.EvoWith > 0 && w.Evo <= 0 && w.Union <= 0) Fail(at + ": EvoWith", "set without Evo or Union");
            // Ids above 2000 are evolved weapons and must say what they come from; the rest are
            // basic and must not. The same border of 2000 is used by the link, tank and unlock
            // checks, so it has to move in all of them together.
            if (w.Id > 2000) EvolvedOrigin(w, at);
            else if (w.EvoBefore > 0 || !w.UnionBefore.empty()) Fail(at + ": EvoBefore", "a basic weapon replaces nothing");
        }
    }

    // Each link is stored at both ends, and both must agree. If 1001 has Evo 2001 and EvoWith
    // 3001, then 2001 must have EvoBefore 1001 and 3001 must have EvoWeapon 1001. EvolvedOrigin
    // and Items test the same links from the far ends, which catches a row that claims a link its
    // partner does not know.
    void EvoLink(const Weapon& w, const std::string& at) {
        const Weapon* evo = _t.TbWeapon.Find(w.Evo);
        if (!evo || evo->Id <= 2000) Fail(at + ": Evo", "no evolved weapon " + std::to_string(w.Evo));
        else if (evo->EvoBefore != w.Id) Fail(at + ": Evo", "weapon " + std::to_string(w.Evo) + " does not name it as EvoBefore");
        // An unset EvoWith gives null and is reported like a missing accessory, since an evolution
        // cannot do without one. In a union the accessory is optional.
        const Item* item = w.EvoWith > 0 ? _t.TbItem.Find(w.EvoWith) : nullptr;
        if (!item) Fail(at + ": EvoWith", "an evolution needs an existing accessory");
        else if (item->EvoWeapon != w.Id) Fail(at + ": EvoWith", "accessory " + std::to_string(item->Id) + " does not name it as EvoWeapon");
    }

    // Two weapons merge into one, so three rows must agree. If 1003 and 1004 unite into 2003, both
    // have Union 2003, each names the other in UnitedWith, and 2003 lists both in UnionBefore.
    // Each call checks the links of one weapon; the partner gets its own call from the loop in
    // Weapons.
    void UnionLink(const Weapon& w, const std::string& at) {
        const Weapon* result = _t.TbWeapon.Find(w.Union);
        if (!result || result->Id <= 2000) Fail(at + ": Union", "no evolved weapon " + std::to_string(w.Union));
        else if (std::find(result->UnionBefore.begin(), result->UnionBefore.end(), w.Id) == result->UnionBefore.end())
            Fail(at + ": Union", "weapon " + std::to_string(w.Union) + " does not list it in UnionBefore");
        const Weapon* partner = _t.TbWeapon.Find(w.UnitedWith);
        if (!partner) Fail(at + ": UnitedWith", "no partner weapon " + std::to_string(w.UnitedWith));
        else if (partner->Union != w.Union || partner->UnitedWith != w.Id)
            Fail(at + ": UnitedWith", "partner " + std::to_string(partner->Id) + " does not unite back into the same weapon");
        // Without an accessory there is nothing to match. With one, its UnionWeapon list must name
        // this weapon; ItemUnion checks the opposite direction.
        if (w.EvoWith > 0) {
            const Item* item = _t.TbItem.Find(w.EvoWith);
            if (!item) Fail(at + ": EvoWith", "no accessory " + std::to_string(w.EvoWith));
            else if (std::find(item->UnionWeapon.begin(), item->UnionWeapon.end(), w.Id) == item->UnionWeapon.end())
                Fail(at + ": EvoWith", "accessory " + std::to_string(item->Id) + " does not list it in UnionWeapon");
        }
    }

    void EvolvedOrigin(const Weapon& w, const std::string& at) {
        const bool byEvo = w.EvoBefore > 0, byUnion = !w.UnionBefore.empty();
        // The two flags are equal when both origins are set and also when neither is, so one
        // comparison covers both mistakes. The origins that are set are still checked below.
        if (byEvo == byUnion) Fail(at + ": EvoBefore", "an evolved weapon needs exactly one of EvoBefore or UnionBefore");
        if (byEvo) {
            const Weapon* before = _t.TbWeapon.Find(w.EvoBefore);
            if (!before || before->Evo != w.Id) Fail(at + ": EvoBefore", "weapon " + std::to_string(w.EvoBefore) + " does not evolve into it");
        }
        // An evolved weapon that no union makes has an empty list here, and the loop is skipped.
        for (int id : w.UnionBefore) {
            const Weapon* before = _t.TbWeapon.Find(id);
            if (!before || before->Union != w.Id) Fail(at + ": UnionBefore", "weapon " + std::to_string(id) + " does not unite into it");
        }
    }

    void WeaponAttrs() {
        for (const WeaponAttr& a : _t.TbWeaponAttr.DataList()) {
            const std::string at = "tbweaponattr: row (" + std::to_string(a.Id) + ", " + std::to_string(a.Lv) + ")";
            // The row may belong to a weapon that does not exist. The else below keeps the level
            // check from using a null pointer, while the checks of the row's own values run in
            // either case.
            const Weapon* w = _t.TbWeapon.Find(a.Id);
            if (!w) Fail(at + ": Id", "no such weapon");
            else if (a.Lv < 1 || a.Lv > w->MaxLv) Fail(at + ": Lv", "outside 1 to MaxLv " + std::to_string(w->MaxLv));
            if (a.Num < 1) Fail(at + ": Num", "a volley needs at least 1 shot");
            if (a.Area <= 0) Fail(at + ": Area", "bullets scale by it and orbits divide by it; must be positive");
            // Orbiting blades, mortar zones and bouncing balls never leave on their own.
            if (NeedsDuration(a.Id) && a.Duration <= 0) Fail(at + ": Duration", "these bullets only end by their time");
            if (a.Cd <= 0) Fail(at + ": Cd", "the cooldown must be positive");
            if (a.Interval < 0) Fail(at + ": Interval", "must not be negative");
            if (a.Desc.empty()) Fail(at + ": Desc", "the level-up card needs a text");
        }
    }

    // ---- accessories ----
    void Items() {
        for (const Item& item : _t.TbItem.DataList()) {
            const std::string at = "tbitem: item " + std::to_string(item.Id);
            // Accessories have their own id range, apart from the weapons at 1001 to 2014 and the
            // pickups from 4001. The book depends on this, because it looks up all kinds by id
            // alone.
            if (item.Id < 3001 || item.Id > 3999) Fail(at + ": Id", "accessory ids are 3001 to 3999");
            if (item.Rarity <= 0) Fail(at + ": Rarity", "a pool weight must be positive");
            if (item.MaxLv < 1) Fail(at + ": MaxLv", "must be at least 1");
            for (int lv = 1; lv <= item.MaxLv; ++lv)
                if (!_t.TbItemAttr.Get(item.Id, lv)) Fail(at + ": MaxLv", "missing ItemAttr level " + std::to_string(lv));
            if (item.EvoWeapon > 0 && !item.UnionWeapon.empty()) Fail(at + ": UnionWeapon", "EvoWeapon and UnionWeapon both set");
            if (item.EvoWeapon > 0) {
                const Weapon* w = _t.TbWeapon.Find(item.EvoWeapon);
                // EvoWith alone is not enough, because a weapon that unites may name an accessory
                // too. A positive Evo shows that the accessory really serves an evolution.
                if (!w || w->EvoWith != item.Id || w->Evo <= 0)
                    Fail(at + ": EvoWeapon", "weapon " + std::to_string(item.EvoWeapon) + " does not evolve with it");
            }
            if (!item.UnionWeapon.empty()) ItemUnion(item, at);
        }
        // The counterpart of the level loop above: here each attribute row must belong to a known
        // accessory and lie within its levels.
        for (const ItemAttr& a : _t.TbItemAttr.DataList()) {
            const std::string at = "tbitemattr: row (" + std::to_string(a.Id) + ", " + std::to_string(a.Lv) + ")";
            const Item* item = _t.TbItem.Find(a.Id);
            if (!item) Fail(at + ": Id", "no such accessory");
            else if (a.Lv < 1 || a.Lv > item->MaxLv) Fail(at + ": Lv", "outside 1 to MaxLv " + std::to_string(item->MaxLv));
            if (a.Desc.empty()) Fail(at + ": Desc", "the level-up card needs a text");
            CheckAttrs(a.AttrList, at + ": AttrList");
        }
    }

    // The caller must pass an item whose UnionWeapon is not empty, because the first entry is read
    // without a test.
    void ItemUnion(const Item& item, const std::string& at) {
        const Weapon* first = _t.TbWeapon.Find(item.UnionWeapon[0]);
        // The first weapon sets the union that the others are compared with. Without it the loop
        // would have no target and would only repeat the same mistake for each entry.
        if (!first || first->Union <= 0) {
            Fail(at + ": UnionWeapon", "its first weapon has no Union");
            return;
        }
        // Goes through the first weapon again on purpose: its Union matches itself, but its
        // EvoWith has not been tested yet.
        for (int id : item.UnionWeapon) {
            const Weapon* w = _t.TbWeapon.Find(id);
            if (!w || w->Union != first->Union || w->EvoWith != item.Id)
                Fail(at + ": UnionWeapon", "weapon " + std::to_string(id) + " does not unite into " +
                                               std::to_string(first->Union) + " with it");
        }
    }

    // ---- pickups ----
    void Pickups() {
        for (const Pickup& p : _t.TbPickup.DataList()) {
            const std::string at = "tbpickup: pickup " + std::to_string(p.Id);
            if (!HasPickupKind(p.Id)) Fail(at + ": Id", "no pickup kind has this id");
            if (p.Rarity <= 0) Fail(at + ": Rarity", "a draw weight must be positive");
            if (p.Lv < 1) Fail(at + ": Lv", "must be at least 1");
        }
    }

    // ---- levels ----
    void Levels() {
        // Level 1 is the one map that needs no achievement to unlock it, as AchReachability shows,
        // so it has to exist.
        if (!_t.TbLevel.Find(1)) Fail("tblevel", "level 1 is missing");
        for (const Level& level : _t.TbLevel.DataList()) {
            const std::string at = "tblevel: level " + std::to_string(level.Id);
            if (level.Time <= 0) Fail(at + ": Time", "must be positive");
            // Catches a level with no waves at all. Waves cannot see that case, because it starts
            // from the wave rows and never meets such a level.
            if (!_t.TbWave.Get(level.Id, 1)) Fail(at, "no wave 1");
            if (level.BoxInterval <= 0) Fail(at + ": BoxInterval", "must be positive");
            if (level.BoxChanceMax < 0 || level.BoxChanceMax > 100) Fail(at + ": BoxChanceMax", "a percentage 0 to 100");
            if (level.BoxNumMax < 1) Fail(at + ": BoxNumMax", "must be at least 1");
            if (!CfgEnumIsMember(level.SpawnType)) Fail(at + ": SpawnType", "unknown layout " + EnumText(level.SpawnType));
            CheckAttrs(level.PlayerAttrList, at + ": PlayerAttrList");
            LevelPickups(level, at);
            LevelObjects(level, at);
        }
    }

    void LevelPickups(const Level& level, const std::string& at) {
        // The set finds repeats: an insert that adds nothing means that the id came up before.
        // This runs apart from the lookup above it, so an unknown id listed twice is reported for
        // both reasons.
        std::set<int> seen;
        for (int id : level.PickupList) {
            if (!_t.TbPickup.Find(id)) Fail(at + ": PickupList", "no Pickup row " + std::to_string(id));
            else if (!IsBoxPickup(id)) Fail(at + ": PickupList", "pickup " + std::to_string(id) + " cannot come out of a box");
            if (!seen.insert(id).second) Fail(at + ": PickupList", "pickup " + std::to_string(id) + " listed twice");
        }
    }

    // On a horizontal level the tank stays within |z| <= 2.56 and collects within 0.16 of
    // an object; copies of a map item lie up to 24 units per step further along the line
    // from the origin, so their z grows with the chain.
    void Reachable(const Level& level, const std::vector<int32_t>& pos, size_t copies, const std::string& f) {
        // A position with the wrong number of entries has already been reported by the caller, and
        // reading it here could run past the end of the list.
        if (level.SpawnType != ELevelSpawnType::Horizontal || pos.size() != 2) return;
        // Moving 24 units along the line changes z by 24 * |z| / length for each copy. For Pos
        // (40, 1) the length is about 40.01: two copies reach z = 2.2 and pass, three reach 2.8
        // and fail against the limit of 2.72. An object at the origin has no direction, so the
        // test on the length avoids a division by zero.
        const double length = std::hypot(double(pos[0]), double(pos[1]));
        const double reach = length > 1e-5 ? std::fabs(pos[1]) * (1 + 24.0 * double(copies) / length) : 0;
        if (std::fabs(pos[1]) > 2.56 + 0.16 || reach > 2.56 + 0.16)
            Fail(f + ".Pos", "lies off the horizontal strip, where the tank cannot reach it");
    }

    void LevelObjects(const Level& level, const std::string& at) {
        for (size_t i = 0; i < level.MapItems.size(); ++i) {
            const MapItem& m = level.MapItems[i];
            const std::string f = at + ": MapItems[" + std::to_string(i) + "]";
            if (!_t.TbItem.Find(m.Id)) Fail(f + ".Id", "no accessory " + std::to_string(m.Id));
            if (m.Pos.size() != 2) Fail(f + ".Pos", "needs two entries (x, z)");
            // Each entry of More is the chance of one further copy, so the size of the list is
            // also the number of copies handed to Reachable.
            for (int chance : m.More)
                if (chance < 0 || chance > 100) Fail(f + ".More", "a percentage 0 to 100");
            Reachable(level, m.Pos, m.More.size(), f);
        }
        for (size_t i = 0; i < level.FuncItems.size(); ++i) {
            const MapFunc& m = level.FuncItems[i];
            const std::string f = at + ": FuncItems[" + std::to_string(i) + "]";
            const Book* book = _t.TbBook.Find(m.Id);
            // Functional items have no table of their own here; a Book row with the type Func is
            // what makes an id one. Another kind of Book row with the same id is refused.
            if (!book || book->Type != EAchRewardType::Func) Fail(f + ".Id", "no functional item " + std::to_string(m.Id));
            if (m.Pos.size() != 2) Fail(f + ".Pos", "needs two entries (x, z)");
            // Functional items and tanks have no chain of copies. With 0 copies the reach is
            // simply |z|, so on a horizontal level whole numbers from -2 to 2 pass.
            Reachable(level, m.Pos, 0, f);
        }
        for (size_t i = 0; i < level.MapTank.size(); ++i) {
            const MapFunc& m = level.MapTank[i];
            const std::string f = at + ": MapTank[" + std::to_string(i) + "]";
            if (!_t.TbTank.Find(m.Id)) Fail(f + ".Id", "no tank " + std::to_string(m.Id));
            if (m.Pos.size() != 2) Fail(f + ".Pos", "needs two entries (x, z)");
            Reachable(level, m.Pos, 0, f);
        }
    }

    // ---- waves ----
    void Waves() {
        std::map<int, int> lastWave;
        // A level seen for the first time starts at 0 in the map, so the maximum works without a
        // special case. With waves 1, 2 and 4 the last is 4, and the loop below reports wave 3 as
        // missing.
        for (const Wave& w : _t.TbWave.DataList()) lastWave[w.Level] = std::max(lastWave[w.Level], w.WaveId);
        for (const auto& [level, last] : lastWave)
            for (int id = 1; id <= last; ++id)
                if (!_t.TbWave.Get(level, id)) Fail("tbwave: level " + std::to_string(level), "wave " + std::to_string(id) + " is missing (ids run from 1 without gaps)");
        for (const Wave& w : _t.TbWave.DataList()) OneWave(w);
    }

    void OneWave(const Wave& w) {
        const std::string at = "tbwave: wave (" + std::to_string(w.Level) + ", " + std::to_string(w.WaveId) + ")";
        if (!_t.TbLevel.Find(w.Level)) Fail(at + ": Level", "no such level");
        // A positive Time means that the wave ends and hands over to the next one, which must
        // exist. After a wave with Time 60, a next Time of 60 or less is refused unless it is 0 or
        // below, which marks a wave without an end.
        if (w.Time > 0) {
            const Wave* next = _t.TbWave.Get(w.Level, w.WaveId + 1);
            if (!next) Fail(at + ": Time", "Time > 0 but wave " + std::to_string(w.WaveId + 1) + " is missing");
            else if (next->Time > 0 && next->Time <= w.Time) Fail(at + ": Time", "the next wave must end later");
        }
        // Later waves may leave Map unset. Box and Bgm are checked only when a wave does set a
        // map, since the three belong together.
        if (w.WaveId == 1 && w.Map <= 0) Fail(at + ": Map", "the first wave must name the starting map");
        if (w.Map > 0 && (w.Box <= 0 || w.Bgm <= 0)) Fail(at + ": Box", "a wave that sets a map sets the box and music too");
        if (w.MinNum < 0) Fail(at + ": MinNum", "must not be negative");
        if (w.MinNum > 0 && w.MonsterList.empty()) Fail(at + ": MonsterList", "a population floor needs monsters");
        // The period matters only when there are monsters to send, so a wave with just elites,
        // bosses or events may leave Interval at 0.
        if (!w.MonsterList.empty() && w.Interval <= 0) Fail(at + ": Interval", "the pulse period must be positive");
        for (size_t i = 0; i < w.MonsterList.size(); ++i) CheckMonsterKey(w.MonsterList[i], at + ": MonsterList[" + std::to_string(i) + "]");
        for (size_t i = 0; i < w.Elite.size(); ++i) CheckMonsterKey(w.Elite[i], at + ": Elite[" + std::to_string(i) + "]");
        for (size_t i = 0; i < w.Boss.size(); ++i) OneBoss(w.Boss[i], at + ": Boss[" + std::to_string(i) + "]");
        // The level can be missing, which was reported at the top. It then counts as not
        // horizontal, so the formation check below needs no further null test.
        const Level* level = _t.TbLevel.Find(w.Level);
        const bool strip = level && level->SpawnType == ELevelSpawnType::Horizontal;
        for (size_t i = 0; i < w.EventList.size(); ++i) {
            const std::string f = at + ": EventList[" + std::to_string(i) + "]";
            OneEvent(w.EventList[i], f);
            // These formations place monsters on the strip around z = 0, not around the tank.
            const ESpawnType kind = w.EventList[i].SpawnType;
            if (!strip && (kind == ESpawnType::HorSwarm || kind == ESpawnType::HorWall))
                Fail(f + ".SpawnType", EnumText(kind) + " belongs on a horizontal level");
        }
    }

    // The two size checks are lower limits, so longer lists are accepted. The slots are still
    // tested one by one when the list is too short, so both kinds of mistake show up in the same
    // run.
    void OneBoss(const BossData& b, const std::string& at) {
        CheckMonsterKey(b.MonsterKey, at + ".MonsterKey");
        if (b.SlotList.size() < 5) Fail(at + ".SlotList", "needs 5 entries, the largest bounty, has " + std::to_string(b.SlotList.size()));
        for (ERewardSlot slot : b.SlotList)
            if (!CfgEnumIsMember(slot)) Fail(at + ".SlotList", "unknown slot " + EnumText(slot));
        if (b.WeightList.size() < 3) Fail(at + ".WeightList", "needs the three chances for 5, 3 and 1 rewards");
        if (!CfgEnumIsMember(b.RewardType)) Fail(at + ".RewardType", "unknown reward type " + EnumText(b.RewardType));
        if (b.BossBgm < 1) Fail(at + ".BossBgm", "a boss music number starts at 1");
    }

    void OneEvent(const MapEvent& e, const std::string& at) {
        CheckMonsterKey(e.MonsterKey, at + ".MonsterKey");
        if (!CfgEnumIsMember(e.SpawnType)) Fail(at + ".SpawnType", "unknown formation " + EnumText(e.SpawnType));
        if (e.Num < 1) Fail(at + ".Num", "a group needs at least 1 monster");
        if (e.Chance <= 0) Fail(at + ".Chance", "an event with chance 0 or less never happens");
        if (e.Repeat < 0) Fail(at + ".Repeat", "a negative repeat would never end");
        // With Repeat 0 the group comes once and Delay has no meaning, so any value is accepted
        // there.
        if (e.Repeat > 0 && e.Delay <= 0) Fail(at + ".Delay", "repeated groups need a positive delay");
        if (e.Duration < 0) Fail(at + ".Duration", "must not be negative");
    }

    // ---- monsters ----
    void Monsters() {
        for (const Monster& m : _t.TbMonster.DataList()) {
            const std::string at = "tbmonster: monster (" + std::to_string(m.Id) + ", " + std::to_string(m.SubId) + ")";
            if (m.Hp < 1) Fail(at + ": Hp", "at least 1 hit point");
            if (m.Spd < 0) Fail(at + ": Spd", "must not be negative");
            if (m.ExpChance < 0 || m.ExpChance > 100) Fail(at + ": ExpChance", "a percentage 0 to 100");
            if (m.Exp < 0) Fail(at + ": Exp", "must not be negative");
            // Kind 1089 and the projectile go together in both directions: a shooter without one
            // and another monster with one are both mistakes. A new kind of shooter has to be
            // added here, or its rows will be refused.
            if (m.Id == 1089) {
                if (!m.Bullet) Fail(at + ": Bullet", "a shooter needs its projectile");
                if (m.AtkCd <= 0) Fail(at + ": AtkCd", "a shooter needs a positive shot interval");
            } else if (m.Bullet) {
                Fail(at + ": Bullet", "only shooters (kind 1089) fire projectiles");
            }
            // A projectile is itself a row in the monster table, so its key is looked up like that
            // of any other monster. This also runs for a monster that should have no projectile.
            if (m.Bullet) CheckMonsterKey(*m.Bullet, at + ": Bullet");
        }
    }

    // ---- tanks ----
    void Tanks() {
        // AchReachability leaves out these same four ids when it looks for locked tanks, so the
        // two limits must change together.
        for (int id = 1; id <= 4; ++id)
            if (!_t.TbTank.Find(id)) Fail("tbtank", "tank " + std::to_string(id) + " is missing (tanks 1 to 4 are always available)");
        for (const Tank& tank : _t.TbTank.DataList()) {
            const std::string at = "tbtank: tank " + std::to_string(tank.Id);
            if (tank.Weapons.empty()) Fail(at + ": Weapons", "a tank starts with at least one weapon");
            // Evolved weapons are refused as starting weapons even when the row exists, since they
            // are meant to come from an evolution or a union.
            for (int id : tank.Weapons)
                if (!_t.TbWeapon.Find(id) || id > 2000) Fail(at + ": Weapons", "no basic weapon " + std::to_string(id));
            if (tank.Price < 0) Fail(at + ": Price", "must not be negative");
            // One single entry must reach 1 by itself; entries are not added up, so two Hp entries
            // that are both below 1 do not pass.
            const bool hasHp = std::any_of(tank.BaseAttrList.begin(), tank.BaseAttrList.end(),
                                           [](const Attr& a) { return a.Key == EAttrKey::Hp && a.Value >= 1; });
            if (!hasHp) Fail(at + ": BaseAttrList", "needs an Hp of at least 1");
            if (tank.GrowLvInterval < 0) Fail(at + ": GrowLvInterval", "must not be negative");
            CheckAttrs(tank.BaseAttrList, at + ": BaseAttrList");
            CheckAttrs(tank.GrowAttrList, at + ": GrowAttrList");
        }
    }

    // ---- book ----
    void NeedBook(int id, EAchRewardType type, const std::string& what) {
        // One Book row serves one id of any kind, so weapons, accessories, pickups and tanks must
        // not share ids. If two kinds used the same number, the single row could match only one of
        // the types and the other would be reported.
        const Book* book = _t.TbBook.Find(id);
        if (!book) Fail("tbbook", "no Book row for " + what + " " + std::to_string(id));
        else if (book->Type != type) Fail("tbbook: entry " + std::to_string(id) + ": Type", "should be " + EnumText(type) + " for " + what);
    }

    void BookRows() {
        // These loops go from the content to the book. The loop over the book further down checks
        // only a row's own fields, so an entry that belongs to no other table is accepted.
        for (const Weapon& w : _t.TbWeapon.DataList()) NeedBook(w.Id, EAchRewardType::Weapon, "weapon");
        for (const Item& i : _t.TbItem.DataList()) NeedBook(i.Id, EAchRewardType::Item, "accessory");
        for (const Pickup& p : _t.TbPickup.DataList()) NeedBook(p.Id, EAchRewardType::PickUp, "pickup");
        for (const Tank& t : _t.TbTank.DataList()) NeedBook(t.Id, EAchRewardType::Tank, "tank");
        // This id is fixed in the code: AchReachability also demands an achievement that unlocks
        // it.
        NeedBook(6003, EAchRewardType::Func, "functional item");
        for (const Book& b : _t.TbBook.DataList()) {
            const std::string at = "tbbook: entry " + std::to_string(b.Id);
            if (b.Name.empty()) Fail(at + ": Name", "must not be empty");
            if (b.Icon.empty()) Fail(at + ": Icon", "must not be empty");
            if (!CfgEnumIsMember(b.Type)) Fail(at + ": Type", "unknown kind " + EnumText(b.Type));
        }
    }

    // ---- power-ups ----
    void PowerUps() {
        for (const PowerUp& p : _t.TbPowerUp.DataList()) {
            const std::string at = "tbpowerup: power-up " + std::to_string(p.Id);
            if (p.MaxLv < 1) Fail(at + ": MaxLv", "must be at least 1");
            if (p.Price <= 0) Fail(at + ": Price", "must be positive");
            if (p.AttrList.empty()) Fail(at + ": AttrList", "a power-up changes at least one attribute");
            if (p.Res.empty()) Fail(at + ": Res", "needs an icon");
            CheckAttrs(p.AttrList, at + ": AttrList");
        }
    }

    // ---- achievements ----
    static size_t ArgsNeeded(EAchCond cond) {
        // Gives the smallest number of arguments for each condition. Achievements tests it before
        // calling AchCondition, which then reads c[0] and c[1] without looking at the size. A case
        // there that reads further must have its count raised here first. The default of 2 fits
        // the conditions made of an id and an amount.
        switch (cond) {
            case EAchCond::WeaponNum: return 0;
            case EAchCond::Lv: case EAchCond::Life: case EAchCond::EvoNum: case EAchCond::Heal:
            case EAchCond::Gold: case EAchCond::Box: case EAchCond::KillNum: return 1;
            case EAchCond::LifeAttr: return 3;
            default: return 2;
        }
    }

    void Achievements() {
        for (const Ach& a : _t.TbAch.DataList()) {
            const std::string at = "tbach: achievement " + std::to_string(a.Id);
            // An unknown condition would fall into the default of ArgsNeeded and add a misleading
            // message about its arguments, so the row is left at once.
            if (!CfgEnumIsMember(a.Cond)) {
                Fail(at + ": Cond", "unknown condition " + EnumText(a.Cond));
                continue;
            }
            if (a.Cond == EAchCond::LifeMap || a.Cond == EAchCond::KillIdNum) Fail(at + ": Cond", EnumText(a.Cond) + " has no check and never passes");
            // Too few arguments end the checks for this row, because AchCondition would read past
            // the end of the list. The reward is skipped as well, so its mistakes show up only
            // once the arguments are complete.
            if (a.CondArgs.size() < ArgsNeeded(a.Cond)) {
                Fail(at + ": CondArgs", EnumText(a.Cond) + " needs " + std::to_string(ArgsNeeded(a.Cond)) + " arguments");
                continue;
            }
            AchCondition(a, at);
            AchReward(a, at);
        }
        // Runs once after the loop, because it asks whether any achievement at all gives a reward,
        // not whether one row is right.
        AchReachability();
    }

    // Searches all levels, as the condition does not say on which map the object has to be found.
    bool PlacedOnMap(int id, bool tank) const {
        for (const Level& level : _t.TbLevel.DataList())
            for (const MapFunc& m : tank ? level.MapTank : level.FuncItems)
                if (m.Id == id) return true;
        return false;
    }

    void AchCondition(const Ach& a, const std::string& at) {
        const auto& c = a.CondArgs;
        const std::string f = at + ": CondArgs";
        switch (a.Cond) {
            case EAchCond::LvMap: if (!_t.TbLevel.Find(c[0])) Fail(f, "no level " + std::to_string(c[0])); break;
            case EAchCond::LvWeapon: {
                const Weapon* w = _t.TbWeapon.Find(c[0]);
                // Asking for a level above the maximum could never be met: with MaxLv 8, an
                // argument of 9 is refused and 8 passes.
                if (!w || c[1] > w->MaxLv) Fail(f, "weapon " + std::to_string(c[0]) + " cannot reach level " + std::to_string(c[1]));
                break;
            }
            case EAchCond::LvItem: {
                const Item* i = _t.TbItem.Find(c[0]);
                if (!i || c[1] > i->MaxLv) Fail(f, "accessory " + std::to_string(c[0]) + " cannot reach level " + std::to_string(c[1]));
                break;
            }
            case EAchCond::LifeTank: if (!_t.TbTank.Find(c[0])) Fail(f, "no tank " + std::to_string(c[0])); break;
            case EAchCond::LifeAttr: if (c[0] != static_cast<int>(EAttrKey::Noise)) Fail(f, "the first argument is always 22 (Noise)"); break;
            case EAchCond::PickUp: if (!_t.TbPickup.Find(c[0])) Fail(f, "no pickup " + std::to_string(c[0])); break;
            case EAchCond::FindFunc: if (!PlacedOnMap(c[0], false)) Fail(f, "functional item " + std::to_string(c[0]) + " lies on no map"); break;
            case EAchCond::FindTank: if (!PlacedOnMap(c[0], true)) Fail(f, "tank " + std::to_string(c[0]) + " stands on no map"); break;
            // The remaining conditions have no id that is looked up here, so the count of their
            // arguments is all that is checked.
            default: break;
        }
    }

    void AchReward(const Ach& a, const std::string& at) {
        const std::string f = at + ": Reward";
        const int r = a.Reward;
        switch (a.RewardType) {
            case EAchRewardType::Tank: if (!_t.TbTank.Find(r)) Fail(f, "no tank " + std::to_string(r)); break;
            case EAchRewardType::Weapon: if (!_t.TbWeapon.Find(r)) Fail(f, "no weapon " + std::to_string(r)); break;
            case EAchRewardType::Item: if (!_t.TbItem.Find(r)) Fail(f, "no accessory " + std::to_string(r)); break;
            case EAchRewardType::Map: if (!_t.TbLevel.Find(r)) Fail(f, "no level " + std::to_string(r)); break;
            case EAchRewardType::PowerUp: if (!_t.TbPowerUp.Find(r)) Fail(f, "no power-up " + std::to_string(r)); break;
            case EAchRewardType::Func: {
                const Book* b = _t.TbBook.Find(r);
                if (!b || b->Type != EAchRewardType::Func) Fail(f, "no functional item " + std::to_string(r));
                break;
            }
            case EAchRewardType::Gold: {
                if (r <= 0) Fail(f, "a gold reward must be positive");
                // A gold reward also unlocks weapon CondArgs[0]; it must not free a locked one by accident.
                const Weapon* w = a.CondArgs.empty() ? nullptr : _t.TbWeapon.Find(a.CondArgs[0]);
                if (w && !w->Unlocked && w->Id <= 2000) Fail(at + ": CondArgs", "a gold reward would silently unlock weapon " + std::to_string(w->Id));
                break;
            }
            case EAchRewardType::PickUp: Fail(at + ": RewardType", "pickups unlock by being collected, not as a reward"); break;
            // Catches numbers outside the enum as well as members that have no case above.
            default: Fail(at + ": RewardType", "unknown reward type " + EnumText(a.RewardType)); break;
        }
    }

    bool Rewarded(EAchRewardType type, int id) const {
        for (const Ach& a : _t.TbAch.DataList())
            if (a.RewardType == type && a.Reward == id) return true;
        return false;
    }

    // Everything locked at the start must have an achievement that unlocks it.
    void AchReachability() {
        // Evolved weapons are left out, because they are gained by evolving or uniting during play
        // and not by an unlock.
        for (const Weapon& w : _t.TbWeapon.DataList())
            if (w.Id <= 2000 && !w.Unlocked && !Rewarded(EAchRewardType::Weapon, w.Id))
                Fail("tbweapon: weapon " + std::to_string(w.Id) + ": Unlocked", "locked, and no achievement unlocks it");
        for (const Item& i : _t.TbItem.DataList())
            if (!i.Unlocked && !Rewarded(EAchRewardType::Item, i.Id))
                Fail("tbitem: item " + std::to_string(i.Id) + ": Unlocked", "locked, and no achievement unlocks it");
        for (const PowerUp& p : _t.TbPowerUp.DataList())
            if (!p.Unlocked && !Rewarded(EAchRewardType::PowerUp, p.Id))
                Fail("tbpowerup: power-up " + std::to_string(p.Id) + ": Unlocked", "locked, and no achievement unlocks it");
        for (const Tank& t : _t.TbTank.DataList())
            if (t.Id > 4 && !t.Unlocked && !Rewarded(EAchRewardType::Tank, t.Id))
                Fail("tbtank: tank " + std::to_string(t.Id) + ": Unlocked", "locked, and no achievement unlocks it");
        // Levels are not asked for an Unlocked flag: each one after the first needs an achievement
        // that rewards it.
        for (const Level& l : _t.TbLevel.DataList())
            if (l.Id > 1 && !Rewarded(EAchRewardType::Map, l.Id))
                Fail("tblevel: level " + std::to_string(l.Id), "no achievement unlocks this map");
        if (!Rewarded(EAchRewardType::Func, 6003)) Fail("tbach", "no achievement unlocks functional item 6003");
    }

    // ---- unlock rules, strings, global ----
    void MetaTables() {
        for (const Unlock& u : _t.TbUnlock.DataList())
            if (!CfgEnumIsMember(u.Cond)) Fail("tbunlock: row " + std::to_string(u.Id) + ": Cond", "unknown rule " + EnumText(u.Cond));
        // A missing string gives one message and skips the placeholder test. The placeholder must
        // be in both languages, so a text that lost it in one translation only is still found.
        auto needString = [&](const char* key, bool placeholder) {
            const I18NStr* s = _t.TbI18NStr.Find(key);
            if (!s) Fail("tbi18nstr", std::string("missing string \"") + key + "\"");
            else if (placeholder && (s->Zh.find("#0") == std::string::npos || s->En.find("#0") == std::string::npos))
                Fail(std::string("tbi18nstr: string \"") + key + "\"", "the text must hold the placeholder #0");
        };
        // The keys are matched by their exact text, so renaming one of these rows in the table
        // needs the same change here.
        needString("引导解锁提示", false);
        needString("强化解锁提示", true);
        needString("通关解锁提示", true);
        for (const I18NStr& s : _t.TbI18NStr.DataList())
            if (s.Key.empty()) Fail("tbi18nstr", "a string with an empty key");
        // One fixed row holds the global values. The dump of all tables also refuses data without
        // row 1.
        if (const Global* g = _t.TbGlobal.Find(1)) {
            if (g->BaseSpd <= 0) Fail("tbglobal: row 1: BaseSpd", "must be positive");
            if (g->BaseLuck <= 0) Fail("tbglobal: row 1: BaseLuck", "must be positive");
        } else {
            Fail("tbglobal", "no row with id 1");
        }
    }

    // Only a reference is kept, so the tables must outlive the Checker.
    const Tables& _t;
    std::vector<std::string> _problems;
};

}  // namespace

// The Checker lives for this one call. The returned messages are strings of their own and stay
// valid after the tables are gone. An empty list means that no check failed, and that is what lets
// a build go on to write its files.
std::vector<std::string> ContentCheck::Run(const cfgs::Tables& tables) { return Checker(tables).Run(); }

}  // namespace cfgtool
