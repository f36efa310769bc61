/*
 * Pairs each configuration enum with a compile-time table of its members and their names, and
 * converts between the two by scanning that table. The Items arrays are the single source for
 * CfgEnumName, CfgEnumFromName and CfgEnumIsMember, so an enumerator left out of Items compiles
 * but counts as no member. Adding a member therefore takes two edits: the enumerator with its
 * explicit number, and its Items entry. The decoder and encoder do not consult these tables; they
 * cast between the enum and int32_t.
 */
#pragma once
// The configuration enums. Each is stored in the data files as an int with the number
// given here; the numbers are part of the file format. A decoded value outside the
// members is kept as it is (readers treat it as data), and its text is the number.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace cfgs {

// Tank attributes. Keys ending in Add, and ReDmg, CdSub, Luck, Noise, are percent points.
enum class EAttrKey : int32_t {
    // Numbering starts at 1, so a zero EAttrKey is no member and CfgText prints it as 0. Names are
    // compared exactly, so rollTimes, skipTimes and banTimes must be given with their lower-case
    // first letter.
    Hp = 1, HpAdd = 2, Heal = 3, Def = 4, ReDmg = 5, SpdAdd = 6, AtkAdd = 7, BSpdAdd = 8,
    DurationAdd = 9, AtkAreaAdd = 10, CdSub = 11, BNum = 12, ReLife = 13, PickAreaAdd = 14,
    Luck = 15, Exp = 16, ExpAdd = 17, GoldAdd = 18, rollTimes = 19, skipTimes = 20,
    banTimes = 21, Noise = 22,
};
// The fixed int32_t underlying type makes the cast from any decoded int well defined: 9, one past
// Arc, survives decoding and is encoded as 9 again.
enum class ESpawnType : int32_t {
    Normal = 0, RangeRandom = 1, RangeSpawn = 2, Surround = 3, SurroundMini = 4,
    SurroundScale = 5, HorSwarm = 6, HorWall = 7, Arc = 8,
};
enum class EMonsterMoveType : int32_t { Track = 0, Line = 1, LineYoyo = 2, HorWave = 3 };
enum class ELevelSpawnType : int32_t { Normal = 0, Horizontal = 1 };
enum class ERewardType : int32_t { Wanted1 = 0, Wanted2 = 1, Wanted3 = 2, AutoShop = 3 };
enum class ERewardSlot : int32_t { Any = 0, Weapon = 1, Evo = 2 };
// Names repeat across enums with different numbers: Gold is 11 here and 6 in EAchRewardType, so a
// number can be read only together with its enum.
enum class EAchCond : int32_t {
    Lv = 0, LvMap = 1, LvWeapon = 2, LvItem = 3, Life = 4, LifeTank = 5, LifeMap = 6,
    LifeAttr = 7, WeaponNum = 8, EvoNum = 9, Heal = 10, Gold = 11, Box = 12, PickUp = 13,
    KillNum = 14, KillIdNum = 15, FindFunc = 16, FindTank = 17,
};
enum class EAchRewardType : int32_t {
    Tank = 0, Weapon = 1, Item = 2, PickUp = 3, Map = 4, PowerUp = 5, Gold = 6, Func = 7,
};
enum class EUnlockCond : int32_t { StartLevel = 0, PassLevel = 1, EndGuide = 2, EnhanceLv = 3 };

// Member list of an enum, in number order: the names used by the sources and the text form.
template <class E>
struct CfgEnumMembers;

// The text is the enumerator's own spelling, so renaming an enumerator also changes its debug text
// and the name CfgEnumFromName accepts, while the number in the data files stays. E::M makes a
// misspelt entry fail to compile.
#define TG_CFG_ENUM_MEMBER(E, M) std::pair<E, std::string_view>{E::M, #M}

template <>
struct CfgEnumMembers<EAttrKey> {
    // The array deduces its length from the entries, 22 here, so there is no count to keep in step
    // when one is added.
    static constexpr std::array Items = {
        TG_CFG_ENUM_MEMBER(EAttrKey, Hp), TG_CFG_ENUM_MEMBER(EAttrKey, HpAdd),
        TG_CFG_ENUM_MEMBER(EAttrKey, Heal), TG_CFG_ENUM_MEMBER(EAttrKey, Def),
        TG_CFG_ENUM_MEMBER(EAttrKey, ReDmg), TG_CFG_ENUM_MEMBER(EAttrKey, SpdAdd),
        TG_CFG_ENUM_MEMBER(EAttrKey, AtkAdd), TG_CFG_ENUM_MEMBER(EAttrKey, BSpdAdd),
        TG_CFG_ENUM_MEMBER(EAttrKey, DurationAdd), TG_CFG_ENUM_MEMBER(EAttrKey, AtkAreaAdd),
        TG_CFG_ENUM_MEMBER(EAttrKey, CdSub), TG_CFG_ENUM_MEMBER(EAttrKey, BNum),
        TG_CFG_ENUM_MEMBER(EAttrKey, ReLife), TG_CFG_ENUM_MEMBER(EAttrKey, PickAreaAdd),
        TG_CFG_ENUM_MEMBER(EAttrKey, Luck), TG_CFG_ENUM_MEMBER(EAttrKey, Exp),
        TG_CFG_ENUM_MEMBER(EAttrKey, ExpAdd), TG_CFG_ENUM_MEMBER(EAttrKey, GoldAdd),
        TG_CFG_ENUM_MEMBER(EAttrKey, rollTimes), TG_CFG_ENUM_MEMBER(EAttrKey, skipTimes),
        TG_CFG_ENUM_MEMBER(EAttrKey, banTimes), TG_CFG_ENUM_MEMBER(EAttrKey, Noise),
    };
};
template <>
struct CfgEnumMembers<ESpawnType> {
    static constexpr std::array Items = {
        TG_CFG_ENUM_MEMBER(ESpawnType, Normal), TG_CFG_ENUM_MEMBER(ESpawnType, RangeRandom),
        TG_CFG_ENUM_MEMBER(ESpawnType, RangeSpawn), TG_CFG_ENUM_MEMBER(ESpawnType, Surround),
        TG_CFG_ENUM_MEMBER(ESpawnType, SurroundMini), TG_CFG_ENUM_MEMBER(ESpawnType, SurroundScale),
        TG_CFG_ENUM_MEMBER(ESpawnType, HorSwarm), TG_CFG_ENUM_MEMBER(ESpawnType, HorWall),
        TG_CFG_ENUM_MEMBER(ESpawnType, Arc),
    };
};
template <>
struct CfgEnumMembers<EMonsterMoveType> {
    static constexpr std::array Items = {
        TG_CFG_ENUM_MEMBER(EMonsterMoveType, Track), TG_CFG_ENUM_MEMBER(EMonsterMoveType, Line),
        TG_CFG_ENUM_MEMBER(EMonsterMoveType, LineYoyo), TG_CFG_ENUM_MEMBER(EMonsterMoveType, HorWave),
    };
};
template <>
struct CfgEnumMembers<ELevelSpawnType> {
    static constexpr std::array Items = {
        TG_CFG_ENUM_MEMBER(ELevelSpawnType, Normal), TG_CFG_ENUM_MEMBER(ELevelSpawnType, Horizontal),
    };
};
template <>
struct CfgEnumMembers<ERewardType> {
    static constexpr std::array Items = {
        TG_CFG_ENUM_MEMBER(ERewardType, Wanted1), TG_CFG_ENUM_MEMBER(ERewardType, Wanted2),
        TG_CFG_ENUM_MEMBER(ERewardType, Wanted3), TG_CFG_ENUM_MEMBER(ERewardType, AutoShop),
    };
};
template <>
struct CfgEnumMembers<ERewardSlot> {
    static constexpr std::array Items = {
        TG_CFG_ENUM_MEMBER(ERewardSlot, Any), TG_CFG_ENUM_MEMBER(ERewardSlot, Weapon),
        TG_CFG_ENUM_MEMBER(ERewardSlot, Evo),
    };
};
template <>
struct CfgEnumMembers<EAchCond> {
    static constexpr std::array Items = {
        TG_CFG_ENUM_MEMBER(EAchCond, Lv), TG_CFG_ENUM_MEMBER(EAchCond, LvMap),
        TG_CFG_ENUM_MEMBER(EAchCond, LvWeapon), TG_CFG_ENUM_MEMBER(EAchCond, LvItem),
        TG_CFG_ENUM_MEMBER(EAchCond, Life), TG_CFG_ENUM_MEMBER(EAchCond, LifeTank),
        TG_CFG_ENUM_MEMBER(EAchCond, LifeMap), TG_CFG_ENUM_MEMBER(EAchCond, LifeAttr),
        TG_CFG_ENUM_MEMBER(EAchCond, WeaponNum), TG_CFG_ENUM_MEMBER(EAchCond, EvoNum),
        TG_CFG_ENUM_MEMBER(EAchCond, Heal), TG_CFG_ENUM_MEMBER(EAchCond, Gold),
        TG_CFG_ENUM_MEMBER(EAchCond, Box), TG_CFG_ENUM_MEMBER(EAchCond, PickUp),
        TG_CFG_ENUM_MEMBER(EAchCond, KillNum), TG_CFG_ENUM_MEMBER(EAchCond, KillIdNum),
        TG_CFG_ENUM_MEMBER(EAchCond, FindFunc), TG_CFG_ENUM_MEMBER(EAchCond, FindTank),
    };
};
template <>
struct CfgEnumMembers<EAchRewardType> {
    static constexpr std::array Items = {
        TG_CFG_ENUM_MEMBER(EAchRewardType, Tank), TG_CFG_ENUM_MEMBER(EAchRewardType, Weapon),
        TG_CFG_ENUM_MEMBER(EAchRewardType, Item), TG_CFG_ENUM_MEMBER(EAchRewardType, PickUp),
        TG_CFG_ENUM_MEMBER(EAchRewardType, Map), TG_CFG_ENUM_MEMBER(EAchRewardType, PowerUp),
        TG_CFG_ENUM_MEMBER(EAchRewardType, Gold), TG_CFG_ENUM_MEMBER(EAchRewardType, Func),
    };
};
template <>
struct CfgEnumMembers<EUnlockCond> {
    static constexpr std::array Items = {
        TG_CFG_ENUM_MEMBER(EUnlockCond, StartLevel), TG_CFG_ENUM_MEMBER(EUnlockCond, PassLevel),
        TG_CFG_ENUM_MEMBER(EUnlockCond, EndGuide), TG_CFG_ENUM_MEMBER(EUnlockCond, EnhanceLv),
    };
};

#undef TG_CFG_ENUM_MEMBER

// The member's name, or nothing for a number outside the enum.
template <class E>
constexpr std::optional<std::string_view> CfgEnumName(E value) {
    // The scan stops at the first match: EAchCond 10 passes ten entries and returns Heal. The view
    // points to a string literal, so it stays valid for the whole run.
    for (const auto& [member, name] : CfgEnumMembers<E>::Items)
        if (member == value) return name;
    // EAttrKey 23 ends here, and CfgText then writes 23.
    return std::nullopt;
}

// E cannot be deduced from a string, so the caller has to name the enum: Evo looked up in
// ERewardSlot gives the member numbered 2.
template <class E>
constexpr std::optional<E> CfgEnumFromName(std::string_view name) {
    for (const auto& [member, memberName] : CfgEnumMembers<E>::Items)
        if (memberName == name) return member;
    // The match is case-sensitive and whole, so hp, an empty name and digits such as 23 give
    // nothing. The numeric text of a non-member therefore cannot be turned back into a value here.
    return std::nullopt;
}

// EUnlockCond 3 is a member and 4 is not. Decoding does not call this, so a decoded value has not
// been checked against the list.
template <class E>
constexpr bool CfgEnumIsMember(E value) {
    return CfgEnumName(value).has_value();
}

}  // namespace cfgs
