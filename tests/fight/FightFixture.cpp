/*
 * Prepares a scratch asset root and the root canvas in the constructor, then starts fights on
 * demand. Enter turns the fixture's row vectors into loaded tables, starts the session and steps
 * frames until it ticks, so rows must be changed before the call and may be changed again for the
 * next one. The helpers at the end read the running fight through its singletons.
 */
#include "fight/FightFixture.h"

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/WorldText.h"
#include "engine/ui/UiSetup.h"
#include "fight/FightSetup.h"
#include "fight/TextFly.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmUiMgr.h"
#include "framework/ui/LmUiSetup.h"

namespace fs = std::filesystem;

namespace fighttest {

// Time is the clock reading at which the wave ends, and 0 marks a wave that is never left. With
// Map 0 the box kind and music of the row are not applied either.
cfgs::Wave MakeWave(int level, int waveId, int time, int map, int box, int bgm) {
    cfgs::Wave w;
    w.Level = level;
    w.WaveId = waveId;
    w.Time = time;
    w.Map = map;
    w.Box = box;
    w.Bgm = bgm;
    w.Interval = 1;
    return w;
}

cfgs::Level MakeLevel(int id, int time, cfgs::ELevelSpawnType spawn) {
    cfgs::Level l;
    l.Id = id;
    l.Time = time;
    l.BoxInterval = 1000;  // no box attempts in these tests
    l.SpawnType = spawn;
    return l;
}

FightFixture::FightFixture() {
    fs::path built = fs::path(TANKGAME_BINARY).parent_path() / "assets";
    // Whole folders are linked, so writing below one of them would change the built assets
    // themselves.
    for (const char* d : {"Atlas", "Anims", "Textures", "Audios", "settings"}) fs::create_directory_symlink(built / d, Dir.Root() / d);
    fs::create_directories(Dir.Root() / "Prefabs");
    // Entry by entry, so that a test can take one template away.
    fs::create_directories(Dir.Root() / "Prefabs" / "Fight");
    for (const fs::directory_entry& e : fs::directory_iterator(built / "Prefabs" / "Fight"))
        fs::create_symlink(e.path(), Dir.Root() / "Prefabs" / "Fight" / e.path().filename());
    fs::create_symlink(built / "Prefabs" / "LmCanvas.prefab.json", Dir.Root() / "Prefabs" / "LmCanvas.prefab.json");
    for (const char* popup : {"PopupLvUp", "PopupWanted", "PopupFuncItem", "PopupMapItem", "PopupMapTank"})
        Dir.WriteText(std::string("Prefabs/FightUi/") + popup + ".prefab.json",
                      R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                          "components": [{"type": "LmPopup"}]})");
    // The HUD stands in as a bare page: its own tests run with its class.
    Dir.WriteText("Prefabs/FightUi/PageFight.prefab.json",
                  R"({"rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                      "components": [{"type": "LmPage", "fields": {"ClickAction": 0}}]})");
    // Templates name their components by string, so the types have to be registered before the
    // canvas is instantiated.
    engine::RenderComponents::Register();
    engine::PhysicsWorld::RegisterComponents();
    engine::ui::UiSetup::RegisterAll();
    LmUiSetup::Register();
    FightSetup::Register();
    LmAudioMgr::Instance().Init();
    engine::AssetInstance canvas = engine::AssetStore::Instance().Instantiate("Assets/Prefabs/LmCanvas.prefab", nullptr);
    // Cleared before the first Step, which is when the canvas starts and would open its boot page.
    if (canvas) canvas.Root->GetComponent<LmCanvas>()->BootPage.clear();

    cfgs::Tank tank = PlainTank(100);
    tank.Id = 1;
    Tanks = {tank};
    // The clock counts two units per second, so 1800 is 15 minutes of play.
    Levels = {MakeLevel(1, 1800)};
    // The first wave ends at clock 120, one minute in; the second has Time 0 and holds until the
    // level ends.
    Waves = {MakeWave(1, 1, 120, 1, 1, 1), MakeWave(1, 2, 0)};
}

FightFixture::~FightFixture() = default;

bool FightFixture::Enter(int tank, int level) {
    FixtureTables tables;
    cfgs::Global global;
    global.Id = 1;
    global.MaxMonsterNum = 400;
    global.BaseSpd = 1.1f;
    global.BaseLuck = 1;
    tables.Set("tbglobal", std::vector<cfgs::Global>{global});
    tables.Set("tbtank", Tanks).Set("tblevel", Levels).Set("tbwave", Waves).Set("tbmonster", Monsters);
    tables.Set("tbbook", Books).Set("tbach", Achs);
    tables.Load();
    if (BeforeStart) BeforeStart();
    Step();  // the canvas starts
    // The tank row is passed by address out of the tables just loaded, so Load has to come first.
    FightMgr::Start(&cfgs::LmCfgUtils::Tables().TbTank.Get(tank), level);
    // Start returns before the templates and the HUD are there. Ten frames is the limit, so a
    // fight that cannot start yields false instead of hanging the test.
    for (int i = 0; i < 10 && !(Fight().IsTicking() && Fight().PageFight); ++i) Step();
    return Fight().IsTicking() && Fight().PageFight;
}

// Gives up silently after five frames; a test that depends on the popup has to check GetUI itself.
void FightFixture::OpenPopup(const std::string& name) {
    LmUiMgr::Instance().AddUI("Assets/Prefabs/FightUi/" + name + ".prefab", LmEUiLayer::Popup);
    for (int i = 0; i < 5 && !LmUiMgr::Instance().GetUI("Assets/Prefabs/FightUi/" + name + ".prefab"); ++i) Step();
}

// A destroyed node can still be found under the root until its removal is carried out, so nodes
// being destroyed are skipped. Without a scene root the list is empty.
std::vector<std::string> FightFixture::FlyingNumbers() {
    std::vector<std::string> out;
    if (!Root()) return out;
    for (TextFly* t : Root()->GetNode()->GetComponentsInChildren<TextFly>())
        if (t->Text && !t->GetNode()->IsDestroying()) out.push_back(t->Text->Text());
    return out;
}

// Gives the name of the clip on the music source, whether or not the source is running; a check
// for silence has to ask IsPlaying.
std::string FightFixture::PlayingMusic() {
    engine::AudioSource* source = LmAudioMgr::Instance().BgmSource();
    if (!source || !source->Clip()) return "";
    return source->Clip()->Name;
}

}  // namespace fighttest
