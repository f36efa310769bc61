// The build's consistency check: the game's content passes, and each broken rule is
// reported with its table, row and field.
#include <gtest/gtest.h>

#include <algorithm>

#include "RealContent.h"
#include "cfg/lib/ContentCheck.h"

namespace cfgtool {
namespace {

using namespace cfgs;

// Takes the real content, breaks one rule at a time and looks for the matching message in the
// check's output. Each set is first encoded and decoded again, so the rules run on tables as a
// reader would get them and not on the editable rows. The helpers below pick the row to damage,
// and the case table pairs each damage with the text it must produce. The untouched content must
// give no message at all, or a case could match a problem that was there before.
std::vector<std::string> Check(const ContentSet& content) {
    return ContentCheck::Run(ContentCodec::Decode(ContentCodec::Encode(content)));
}

// Puts each problem on its own line, so a single substring search covers the whole list and a
// failing test can print it.
std::string Joined(const std::vector<std::string>& problems) {
    std::string text;
    for (const auto& p : problems) text += p + "\n";
    return text;
}

// Returns the first match as a reference into the set itself, so assigning through it changes the
// content under test. A missing row throws, because a case that changed nothing would otherwise
// fail later with a misleading message. The reference must not be kept across an insertion or
// removal in the same table.
template <class Row, class Pred>
Row& Find(ContentSet& c, Pred pred) {
    auto& rows = c.Rows<Row>();
    auto it = std::find_if(rows.begin(), rows.end(), pred);
    if (it == rows.end()) throw std::runtime_error("fixture row missing");
    return *it;
}
// Removes each row that matches, and does nothing when none does; unlike Find it gives no sign of
// that, so a predicate that has gone stale shows only as a missing message.
template <class Row, class Pred>
void Erase(ContentSet& c, Pred pred) {
    auto& rows = c.Rows<Row>();
    rows.erase(std::remove_if(rows.begin(), rows.end(), pred), rows.end());
}
// Wave ids start again in each level, so both numbers are needed to name one wave.
Wave& WaveOf(ContentSet& c, int level, int id) {
    return Find<Wave>(c, [&](const Wave& w) { return w.Level == level && w.WaveId == id; });
}
Weapon& WeaponOf(ContentSet& c, int id) { return Find<Weapon>(c, [&](const Weapon& w) { return w.Id == id; }); }

TEST(ContentCheckTest, TheGamesContentPasses) {
    const auto problems = Check(RealContent::Sources());
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(ContentCheckTest, EachBrokenRuleIsReported) {
    // Expected is a fragment of the joined output. Most cases give table, row and field in full; a
    // few leave out the part that depends on which row Find picks.
    struct Case {
        const char* What;
        std::function<void(ContentSet&)> Break;
        std::string Expected;
    };
    // The row named in a message is the one whose rule fails, which is not always the one that was
    // changed. Removing wave 15 of level 1 is reported on wave 14, whose Time still promises a
    // successor. Pointing weapon 2003 back at 1004 is reported on 1003, whose Evo link is no
    // longer answered, and changing the partner of 1016 is reported on 1015. When adding a case,
    // choose ids that exist in the real content and expect the message on the row that holds the
    // link.
    const std::vector<Case> cases = {
        {"a wave with Time > 0 and no successor",
         [](ContentSet& c) { Erase<Wave>(c, [](const Wave& w) { return w.Level == 1 && w.WaveId == 15; }); },
         "tbwave: wave (1, 14): Time: Time > 0 but wave 15 is missing"},
        {"a gap in the wave ids",
         [](ContentSet& c) { Erase<Wave>(c, [](const Wave& w) { return w.Level == 2 && w.WaveId == 7; }); },
         "tbwave: level 2: wave 7 is missing"},
        {"a missing weapon level",
         [](ContentSet& c) { Erase<WeaponAttr>(c, [](const WeaponAttr& a) { return a.Id == 1005 && a.Lv == 6; }); },
         "tbweapon: weapon 1005: MaxLv: missing WeaponAttr level 6"},
        {"a missing accessory level",
         [](ContentSet& c) { Erase<ItemAttr>(c, [](const ItemAttr& a) { return a.Id == 3008 && a.Lv == 5; }); },
         "tbitem: item 3008: MaxLv: missing ItemAttr level 5"},
        {"a missing book row",
         [](ContentSet& c) { Erase<Book>(c, [](const Book& b) { return b.Id == 3007; }); },
         "tbbook: no Book row for accessory 3007"},
        {"a book row of the wrong kind",
         [](ContentSet& c) { Find<Book>(c, [](const Book& b) { return b.Id == 4009; }).Type = EAchRewardType::Item; },
         "tbbook: entry 4009: Type: should be PickUp for pickup"},
        {"a weapon weight of 0", [](ContentSet& c) { WeaponOf(c, 1003).Rarity = 0; },
         "tbweapon: weapon 1003: Rarity: a pool weight must be positive"},
        {"a negative pickup weight",
         [](ContentSet& c) { Find<Pickup>(c, [](const Pickup& p) { return p.Id == 4010; }).Rarity = -1; },
         "tbpickup: pickup 4010: Rarity: a draw weight must be positive"},
        {"a short boss slot list", [](ContentSet& c) { WaveOf(c, 1, 6).Boss[0].SlotList.pop_back(); },
         "tbwave: wave (1, 6): Boss[0].SlotList: needs 5 entries, the largest bounty, has 4"},
        {"a short boss weight list", [](ContentSet& c) { WaveOf(c, 3, 15).Boss[1].WeightList = {5}; },
         "tbwave: wave (3, 15): Boss[1].WeightList: needs the three chances"},
        {"a monster key with no row", [](ContentSet& c) { WaveOf(c, 2, 3).MonsterList[1].SubId = 9; },
         "tbwave: wave (2, 3): MonsterList[1]: no Monster row (1007, 9)"},
        {"a strip formation on an open level",
         [](ContentSet& c) { WaveOf(c, 1, 4).EventList[0].SpawnType = ESpawnType::HorWall; },
         "tbwave: wave (1, 4): EventList[0].SpawnType: HorWall belongs on a horizontal level"},
        {"a map tank off the horizontal strip",
         [](ContentSet& c) { Find<Level>(c, [](const Level& l) { return l.Id == 2; }).MapTank[0].Pos = {-80, 4}; },
         "tblevel: level 2: MapTank[0].Pos: lies off the horizontal strip"},
        {"map item copies that leave the strip",
         [](ContentSet& c) { Find<Level>(c, [](const Level& l) { return l.Id == 2; }).MapItems[0].Pos = {40, 2}; },
         "tblevel: level 2: MapItems[0].Pos: lies off the horizontal strip"},
        {"an endless event", [](ContentSet& c) { WaveOf(c, 1, 2).EventList[0].Repeat = -1; },
         "tbwave: wave (1, 2): EventList[0].Repeat: a negative repeat would never end"},
        {"a shooter without a projectile",
         [](ContentSet& c) { Find<Monster>(c, [](const Monster& m) { return m.Id == 1089; }).Bullet.reset(); },
         "tbmonster: monster (1089, 1): Bullet: a shooter needs its projectile"},
        {"a broken evolution link", [](ContentSet& c) { WeaponOf(c, 2003).EvoBefore = 1004; },
         "tbweapon: weapon 1003: Evo: weapon 2003 does not name it as EvoBefore"},
        {"a union partner that does not unite back", [](ContentSet& c) { WeaponOf(c, 1016).UnitedWith = 1014; },
         "tbweapon: weapon 1015: UnitedWith: partner 1016 does not unite back"},
        {"a weapon id without a class", [](ContentSet& c) { WeaponOf(c, 1021).Id = 1018; },
         "tbweapon: weapon 1018: Id: no weapon class serves this id"},
        {"a volley of no shots",
         [](ContentSet& c) { Find<WeaponAttr>(c, [](const WeaponAttr& a) { return a.Id == 1007; }).Num = 0; },
         "tbweaponattr: row (1007, 1): Num: a volley needs at least 1 shot"},
        {"a bouncing ball that never ends",
         [](ContentSet& c) { Find<WeaponAttr>(c, [](const WeaponAttr& a) { return a.Id == 2010 && a.Lv == 3; }).Duration = 0; },
         "tbweaponattr: row (2010, 3): Duration: these bullets only end by their time"},
        {"a box pickup list with the boss marker",
         [](ContentSet& c) { Find<Level>(c, [](const Level& l) { return l.Id == 2; }).PickupList.push_back(4005); },
         "tblevel: level 2: PickupList: pickup 4005 cannot come out of a box"},
        {"a pickup reward", [](ContentSet& c) { c.Rows<Ach>()[0].RewardType = EAchRewardType::PickUp; },
         "tbach: achievement 1: RewardType: pickups unlock by being collected"},
        {"a gold reward that frees a locked weapon",
         [](ContentSet& c) {
             // Whichever gold achievement comes first is used, so its id is not known here and the
             // expected text starts after the row name.
             Ach& a = Find<Ach>(c, [](const Ach& x) { return x.RewardType == EAchRewardType::Gold; });
             // The condition and its arguments are replaced together, since the old arguments
             // belong to the old condition. The first new argument, 1013, is the weapon that the
             // message must name.
             a.Cond = EAchCond::LvWeapon;
             a.CondArgs = {1013, 8};
         },
         "a gold reward would silently unlock weapon 1013"},
        {"a locked weapon nothing unlocks",
         [](ContentSet& c) { Erase<Ach>(c, [](const Ach& a) { return a.RewardType == EAchRewardType::Weapon && a.Reward == 1011; }); },
         "tbweapon: weapon 1011: Unlocked: locked, and no achievement unlocks it"},
        {"too few condition arguments",
         [](ContentSet& c) { Find<Ach>(c, [](const Ach& a) { return a.Cond == EAchCond::LifeAttr; }).CondArgs.pop_back(); },
         "CondArgs: LifeAttr needs 3 arguments"},
        {"a tip without its placeholder",
         [](ContentSet& c) { Find<I18NStr>(c, [](const I18NStr& s) { return s.Key == "通关解锁提示"; }).Zh = "通关后解锁"; },
         "tbi18nstr: string \"通关解锁提示\": the text must hold the placeholder #0"},
        {"no global row 1", [](ContentSet& c) { c.Rows<Global>()[0].Id = 2; }, "tbglobal: no row with id 1"},
    };
    for (const Case& c : cases) {
        // Each case starts from its own copy of the sources, so one case's damage cannot reach the
        // next.
        ContentSet content = RealContent::Sources();
        c.Break(content);
        const std::string problems = Joined(Check(content));
        // Only the expected text has to be present. One change may break several rules, and
        // further messages do not fail the case.
        EXPECT_NE(problems.find(c.Expected), std::string::npos) << c.What << ":\n" << problems;
    }
}

}  // namespace
}  // namespace cfgtool
