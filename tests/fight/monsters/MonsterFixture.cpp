/*
 * Builds the small fight that monster tests derive from. The MonsterTest constructor registers the
 * component types, writes the templates into the scratch asset root and fills default table rows,
 * which a test may still change. Load turns those rows and Waves into tables and points FightMgr
 * at them, and MakeTank reads the loaded tank row, so the order is rows, Load, MakeTank; Fight
 * runs the last two. Create and CreateBullet start a creation in MonsterMgr and step the engine
 * until it finishes.
 */
#include "fight/monsters/MonsterFixture.h"

#include "engine/audio/AudioClip.h"
#include "engine/render/Camera.h"
#include "fight/FightArt.h"
#include "fight/FightSetup.h"
#include "framework/comp/LmEffectsSetup.h"
#include "framework/audio/LmAudioMgr.h"

namespace monstertest {

using engine::Ref;
using engine::Vec3;

// Fills in the values the kinds share, so the constructor only patches those that differ. The name
// uses Id alone: Slime (1001, 1) becomes "m1001".
cfgs::Monster Row(cfgs::MonsterKey key, float hp, int atk, float spd) {
    cfgs::Monster m;
    m.Id = key.Id;
    m.SubId = key.SubId;
    m.Name = "m" + std::to_string(key.Id);
    m.Hp = hp;
    m.Atk = atk;
    m.Spd = spd;
    m.Knockback = 1;
    m.MaxKb = 3;
    m.Exp = 1;
    m.ExpChance = 100;
    return m;
}

// Assembles the template as JSON text. extraFields and extraChildren are pasted in raw after a ",
// ", so each must be a valid fragment without a comma at either end. controller is used only when
// animator is true.
std::string MonsterPrefab(const std::string& className, const std::string& extraFields,
                          const std::string& extraChildren, bool animator, const std::string& controller) {
    std::string fields = R"("Col": {"node": "", "component": "CircleCollider"},
        "Spr": {"node": "", "component": "SpriteRenderer"}, "HitFlash": {"node": "", "component": "LmHitFlash"},
        "DmgPos": {"node": "DmgPos"})";
    if (animator) fields += R"(, "Anim": {"node": "", "component": "Animator"})";
    if (!extraFields.empty()) fields += ", " + extraFields;
    std::string components = R"({"type": "CircleCollider", "fields": {"Radius": )" + std::to_string(Radius) +
                             R"(}}, {"type": "SpriteRenderer"}, {"type": "LmHitFlash"})";
    if (animator)
        components += R"(, {"type": "Animator"}, {"type": "Fight.FightArt", "fields": {"Controller": ")" + controller + "\"}}";
    components += R"(, {"type": ")" + className + R"(", "fields": {)" + fields + "}}";
    std::string children = R"({"name": "DmgPos", "position": [0, 0, 0.2]})";
    if (!extraChildren.empty()) children += ", " + extraChildren;
    return R"({"tag": "Monster", "components": [)" + components + R"(], "children": [)" + children + "]}";
}

MonsterTest::MonsterTest() {
    engine::PhysicsWorld::RegisterComponents();
    FightSetup::ApplyCollisionMatrix();
    engine::RenderComponents::Register();
    MonsterCtrl::RegisterAll();
    LmEffectsSetup::Register();  // the templates' outlines and looping tweens
    FightArt::Register();
    WriteTemplates();
    // The order matters: the lines below patch rows by index (1 Bat, 2 Golem, 5 Shooter, 6 Shot),
    // so a new row belongs at the end. The last argument is the table speed, 500 for each unit per
    // second, so the Shot's 1000 gives 2 units/s.
    Monsters = {Row(Slime, 10, 5, 500), Row(Bat, 10, 5, 500),    Row(Golem, 100, 5, 500),
                Row(Zombie, 10, 5, 500), Row(Bomber, 20, 5, 500), Row(Shooter, 30, 5, 0),
                Row(Shot, 1, 8, 1000),   Row(King, 50, 9, 100),   Row(Queen, 50, 9, 100)};
    Monsters[1].FlyUnit = true;
    Monsters[2].ResK = true;
    Monsters[2].ResF = 1;
    Monsters[5].AtkCd = 1;
    Monsters[5].Bullet = Shot;
    Monsters[6].FlyUnit = true;
    Monsters[6].Knockback = 0;
    LevelRow.Id = 1;
    LevelRow.Time = 1800;
    LevelRow.BoxInterval = 0;  // no boxes unless a test asks
    LevelRow.BoxNumMax = 3;
    LevelRow.BoxChance = 100;
    LevelRow.BoxChanceMax = 100;
    TankRow.Id = 1;
    cfgs::Attr hp;
    hp.Key = cfgs::EAttrKey::Hp;
    hp.Value = 10000;
    TankRow.BaseAttrList = {hp};
}

MonsterTest::~MonsterTest() = default;

// File names are the key's Id and SubId, so a kind needs both a row in Monsters and a template
// here. Kinds with a controller class of their own get the Id appended to the base class name.
void MonsterTest::WriteTemplates() {
    const std::string base = "Fight.Monsters.MonsterCtrl";
    const std::string folder = "Prefabs/Fight/Monsters/";
    _dir.WriteText(folder + "1001_1.prefab", MonsterPrefab(base));
    _dir.WriteText(folder + "1002_1.prefab", MonsterPrefab(base));
    _dir.WriteText(folder + "1003_1.prefab", MonsterPrefab(base));
    const std::string zombieCtrl = "Assets/Anims/Monster/1004_1/AnimCtrl.controller";
    _dir.WriteText(folder + "1004_1.prefab", MonsterPrefab(base, "", "", true, zombieCtrl));
    // Written without the "Assets/" that the template's controller path starts with, since the
    // scratch root stands for that folder. The states have no frames, so their length is given by
    // duration alone.
    _dir.WriteText("Anims/Monster/1004_1/AnimCtrl.controller", R"({"default": "Walk", "states": [
        {"name": "Walk", "frames": [], "duration": 0.4, "loop": true},
        {"name": "Idle", "frames": [], "duration": 0.4, "loop": true},
        {"name": "Die", "frames": [], "duration": 0.5, "loop": false, "event": "OnAnimDieEnd"}]})");
    // SrBoomArea refers to the BoomArea child by name, so field and child must be passed together.
    _dir.WriteText(folder + "1050_1.prefab",
                   MonsterPrefab(base + "1050", R"("SrBoomArea": {"node": "BoomArea", "component": "SpriteRenderer"})",
                                 R"({"name": "BoomArea", "components": [{"type": "SpriteRenderer"}]})"));
    _dir.WriteText(folder + "1089_1.prefab", MonsterPrefab(base + "1089", R"("FirePos": {"node": "FirePos"})",
                                                           R"({"name": "FirePos", "position": [0, 0.1, 0]})"));
    _dir.WriteText(folder + "4001_1.prefab", MonsterPrefab(base + "4001"));
    _dir.WriteText(folder + "1501_1.prefab", MonsterPrefab(base));
    _dir.WriteText(folder + "1502_1.prefab", MonsterPrefab(base));
    _dir.WriteText(folder + "Box.prefab", R"({"tag": "Monster", "components": [
        {"type": "CircleCollider", "fields": {"Radius": 0.2}}, {"type": "SpriteRenderer"},
        {"type": "Fight.Monsters.BoxCtrl", "fields": {"Col": {"node": "", "component": "CircleCollider"},
          "Spr": {"node": "", "component": "SpriteRenderer"}, "DmgPos": {"node": "DmgPos"}}}],
        "children": [{"name": "DmgPos"}]})");
}

FixtureTables MonsterTest::BaseTables() const {
    FixtureTables tables;
    cfgs::Global global;
    global.Id = 1;
    global.BaseLuck = 1;
    global.BaseSpd = 1;
    global.MaxMonsterNum = 400;
    tables.Set("tbglobal", std::vector<cfgs::Global>{global});
    tables.Set("tbmonster", Monsters);
    tables.Set("tblevel", std::vector<cfgs::Level>{LevelRow});
    tables.Set("tbtank", std::vector<cfgs::Tank>{TankRow});
    return tables;
}

void MonsterTest::Load() {
    FixtureTables tables = BaseTables();
    // Works on a copy, so Waves keeps what the test wrote. Position decides the id: the first wave
    // becomes WaveId 1 of level 1, whatever the test had set.
    std::vector<cfgs::Wave> waves = Waves;
    for (size_t i = 0; i < waves.size(); ++i) {
        waves[i].Level = 1;
        waves[i].WaveId = static_cast<int32_t>(i + 1);
    }
    tables.Set("tbwave", waves);
    tables.Load();
    // The pointers below lead into the tables just loaded, so they can only be set after
    // tables.Load().
    const cfgs::Tables& t = cfgs::LmCfgUtils::Tables();
    FightMgr& fight = FightMgr::Instance();
    fight.LevelCfg = &t.TbLevel.Get(1);
    fight.WaveCfg = t.TbWave.Get(1, 1);
    fight.BoxId = 1;
    fight.BgmId = 1;
}

TankCtrl* MonsterTest::MakeTank(Vec3 pos) {
    engine::Node* node = engine::Node::Create("Tank");
    node->SetTag("Player");
    node->SetPosition(pos);
    node->AddComponent<engine::CircleCollider>()->Radius = 0.2f;
    _tank = node->AddComponent<TankCtrl>();
    _tank->Data = std::make_unique<TankData>(cfgs::LmCfgUtils::Tables().TbTank.Get(1));
    FightMgr::Instance().TankCtrl = _tank;
    return _tank;
}

void MonsterTest::Fight() {
    Load();
    MakeTank();
}

Ref<MonsterCtrl> MonsterTest::Create(cfgs::MonsterKey key, Vec3 pos, std::optional<cfgs::BossData> boss) {
    testassets::Captured<Ref<MonsterCtrl>> out;
    testassets::Capture(MonsterMgr::CreateMonster(key, pos, std::move(boss)), &out);
    // Runs no frame if the creation is already done and at most three otherwise. One that has not
    // finished by then yields an empty Ref, the same as one that failed.
    for (int i = 0; i < 3 && !out.Value; ++i) Step();
    return out.Value ? *out.Value : Ref<MonsterCtrl>();
}

Ref<MonsterCtrl> MonsterTest::CreateBullet(cfgs::MonsterKey key, Vec3 pos) {
    testassets::Captured<Ref<MonsterCtrl>> out;
    testassets::Capture(MonsterMgr::CreateMonsterBullet(key, pos), &out);
    for (int i = 0; i < 3 && !out.Value; ++i) Step();
    return out.Value ? *out.Value : Ref<MonsterCtrl>();
}

void MonsterTest::WriteMusic(const std::vector<std::string>& names) {
    for (const std::string& name : names) _dir.WriteWav("Audios/" + name + ".wav", 8000);
    LmAudioMgr::Instance().Init();
}

// Reports the clip assigned to the music source, not whether it is still sounding; "" when there
// is no source or no clip.
std::string MonsterTest::PlayingMusic() {
    engine::AudioSource* source = LmAudioMgr::Instance().BgmSource();
    if (!source || !source->Clip()) return "";
    return source->Clip()->Name;
}

}  // namespace monstertest
