// The pause popup on the shipped templates and tables: what it freezes, which options it
// shows and stores, resuming (also when asked during the opening fade), and leaving the
// fight through it, which pays and reports once however often it is tapped.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/Engine.h"
#include "engine/backend/sdl/SdlInput.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/UiAutomation.h"
#include "fight/FightMgr.h"
#include "fight/ILvUpPopup.h"
#include "fight/RogueMgr.h"
#include "fight/TankCtrl.h"
#include "fight/pickups/PickupMgr.h"
#include "fight_ui/FightPauseMgr.h"
#include "fight_ui/FightUiFixture.h"
#include "fight_ui/PopupEnd.h"
#include "fight_ui/PopupPause.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/save/LmSaveMgr.h"
#include "meta/AchMgr.h"
#include "meta/BagMgr.h"
#include "meta/PowerUpMgr.h"
#include "meta/TankMgr.h"
#include "sdk/report/LocalAnalyticsSdk.h"
#include "tables/LmCfgUtils.h"

namespace {

class PopupPauseTest : public fightuitest::FightUiFixture {
protected:
    void SetUp() override {
        FightUiFixture::SetUp();
        InitBootManagers();
        ASSERT_NE(MakeCanvas(), nullptr);
        MakeFightTank();
        FightMgr& fight = FightMgr::Instance();
        fight.LevelCfg = &cfgs::LmCfgUtils::Tables().TbLevel.Get(1);
        fight.GameOver = false;
        LmAudioMgr::Instance().PlayBgm("Assets/Audios/bgm_map1.ogg", true);
        Frames(3);  // the clip loads in a later frame
    }

    // Opened as the HUD's button opens it; waits for its opening fade to end.
    PopupPause* Open(int frames = 20) {
        Ui().AddUI(PopupPause::Prefab, LmEUiLayer::Popup);
        Frames(frames);
        return Ui().GetUIComp<PopupPause>(PopupPause::Prefab);
    }
    void Tap(PopupPause* popup, const std::string& path) {
        engine::Node* node = popup->GetNode()->Find(path);
        ASSERT_NE(node, nullptr) << path;
        engine::ui::UiAutomation::TapNode(*node);
    }
    // A finger on the dimmed screen beside the panel (near the top left corner).
    static void TapBeside() {
        engine::ui::EventSystem& events = engine::ui::EventSystem::Instance();
        const engine::Vec2 at = engine::ui::Canvas::ScreenSize() * 0.05f;
        events.PointerDown(1, at);
        events.PointerUp(1, at);
    }
    static bool MusicPlaying() { return engine::AudioSystem::Silent()->IsMusicPlaying(); }
    static int BagGold() { return BagMgr::Instance().GetItemNum(BagMgr::GoldId); }
    static int EndReports() {
        int n = 0;
        for (const auto& line : LocalAnalyticsSdk::Recorded()) n += line["event"] == "结算";
        return n;
    }
};

TEST_F(PopupPauseTest, OpeningFreezesTheFightAndATapBesideThePanelResumesIt) {
    ASSERT_TRUE(MusicPlaying());
    PopupPause* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(MusicPlaying());
    EXPECT_FLOAT_EQ(popup->Group()->Alpha, 1);  // its fade ran on unscaled time

    TapBeside();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(MusicPlaying());
    Frames(20);
    EXPECT_EQ(Ui().GetUI(PopupPause::Prefab), nullptr);
    EXPECT_FALSE(Ui().IsBlockLayerShown());
}

TEST_F(PopupPauseTest, ResumingDuringTheOpeningFadeClosesWhenTheFadeEnds) {
    PopupPause* popup = Open(2);
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->IsFading());
    popup->OnClickBtnClose();
    popup->OnClickBtnClose();
    // Still frozen while it is on screen: the close waits for the fade it would cut short.
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    Frames(40);
    EXPECT_EQ(Ui().GetUI(PopupPause::Prefab), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    EXPECT_TRUE(MusicPlaying());
}

TEST_F(PopupPauseTest, TheOptionsShowForWhomTheyServeSetToTheStoredChoices) {
    struct Case {
        bool oldPlayer, radarFound, skipAnim, showArrow;
    };
    for (const Case& c : {Case{false, false, true, true}, Case{true, false, true, false},
                          Case{false, true, false, true}, Case{true, true, false, false}}) {
        SCOPED_TRACE(testing::Message() << "old " << c.oldPlayer << " radar " << c.radarFound);
        RogueMgr::Instance().IsOldPlayer = c.oldPlayer;
        if (c.radarFound) AchMgr::Instance().CheckAch(cfgs::EAchCond::FindFunc, true, {PopupPause::ArrowFuncId, 1});
        FightMgr::Instance().SetSkipAnim(c.skipAnim);
        FightMgr::Instance().SetShowArrow(c.showArrow);
        PopupPause* popup = Open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->togAnim->GetNode()->ActiveSelf(), c.oldPlayer);
        EXPECT_EQ(popup->togArrow->GetNode()->ActiveSelf(), c.radarFound);
        if (c.oldPlayer) { EXPECT_EQ(popup->togAnim->IsOn(), c.skipAnim); }
        if (c.radarFound) { EXPECT_EQ(popup->togArrow->IsOn(), c.showArrow); }
        // Showing them changed nothing.
        EXPECT_EQ(FightMgr::Instance().SkipAnim(), c.skipAnim);
        EXPECT_EQ(FightMgr::Instance().ShowArrow(), c.showArrow);
        EXPECT_TRUE(popup->togAutoPause->GetNode()->ActiveSelf());
        Ui().RemoveUI(PopupPause::Prefab, false);
        Frames(2);
    }
}

TEST_F(PopupPauseTest, ItsTextsFollowANewLanguageWhileItIsOpen) {
    PopupPause* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto label = [popup](const std::string& path) {
        engine::Node* node = popup->GetNode()->Find(path);
        auto* text = node ? node->GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->GetText() : std::string("?");
    };
    EXPECT_EQ(label("Panel/Title"), "暂停");
    LmI18NMgr::Instance().SetLang("en");
    EXPECT_EQ(label("Panel/Title"), "Paused");
    EXPECT_EQ(label("Panel/BtnClose/Text"), "Resume");
    EXPECT_EQ(label("Panel/BtnExit/Text"), "Leave fight");
    EXPECT_EQ(label("Panel/Toggles/TogAutoPause/Label"), "Pause when unfocused");
    EXPECT_NE(Ui().GetUI(PopupPause::Prefab), nullptr);  // and it stays open
}

TEST_F(PopupPauseTest, TogglingTheOptionsStoresThem) {
    RogueMgr::Instance().IsOldPlayer = true;
    AchMgr::Instance().CheckAch(cfgs::EAchCond::FindFunc, true, {PopupPause::ArrowFuncId, 1});
    FightMgr::Instance().SetSkipAnim(false);
    FightMgr::Instance().SetShowArrow(false);
    PopupPause* popup = Open();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->togAutoPause->IsOn());  // on for a player who never chose
    Tap(popup, "Panel/Toggles/TogAnim");
    Tap(popup, "Panel/Toggles/TogArrow");
    Tap(popup, "Panel/Toggles/TogAutoPause");
    EXPECT_TRUE(FightMgr::Instance().SkipAnim());
    EXPECT_TRUE(FightMgr::Instance().ShowArrow());
    EXPECT_FALSE(FightPauseMgr::Instance().AutoPause());
    EXPECT_TRUE(LmSaveMgr::Instance().LoadBool("SkipAnim", false));
    EXPECT_TRUE(LmSaveMgr::Instance().LoadBool("ShowArrow", false));
    EXPECT_FALSE(LmSaveMgr::Instance().LoadBool(FightPauseMgr::AutoPauseKey, true));
    EXPECT_NE(Ui().GetUI(PopupPause::Prefab), nullptr);  // toggling does not close it
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
}

TEST_F(PopupPauseTest, LeavingPaysAndReportsOnceAndKeepsTheFightFrozen) {
    PickupMgr::Instance().AddGold(37);
    const int bagBefore = BagGold();
    PopupPause* popup = Open();
    ASSERT_NE(popup, nullptr);
    Tap(popup, "Panel/BtnExit");
    Tap(popup, "Panel/BtnExit");
    Tap(popup, "Panel/BtnClose");
    TapBeside();
    // The fade's block layer takes those taps; the handlers themselves refuse too.
    popup->OnClickBtnClose();
    popup->OnClickBtnExit();
    Frames(30);
    EXPECT_EQ(Ui().GetUI(PopupPause::Prefab), nullptr);
    EXPECT_NE(Ui().GetUIComp<PopupEnd>(PopupEnd::Prefab), nullptr);
    EXPECT_EQ(FightMgr::Instance().Result(), FightResult::Exit);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(MusicPlaying());
    EXPECT_EQ(BagGold(), bagBefore + 37);
    EXPECT_EQ(EndReports(), 1);
}

// A level-up can open while the pause popup is still on its way (a gem taken in the frames
// before it starts): whichever of the two closes last gives the fight its time and music.
TEST_F(PopupPauseTest, WithALevelUpOpenBesideItTheLastToCloseResumes) {
    for (bool pauseClosesFirst : {false, true}) {
        SCOPED_TRACE(pauseClosesFirst ? "pause closes first" : "level-up closes first");
        Ui().AddUI(PopupPause::Prefab, LmEUiLayer::Popup);
        engine::Time::SetTimeScale(0);
        Ui().AddUI(ILvUpPopup::Prefab, LmEUiLayer::Popup);
        Frames(30);
        PopupPause* popup = Ui().GetUIComp<PopupPause>(PopupPause::Prefab);
        ASSERT_NE(popup, nullptr);
        ASSERT_NE(Ui().GetUI(ILvUpPopup::Prefab), nullptr);
        if (pauseClosesFirst)
            popup->OnClickBtnClose();
        else
            Ui().RemoveUI(ILvUpPopup::Prefab, false);
        Frames(30);
        EXPECT_NE(Ui().GetUI(pauseClosesFirst ? ILvUpPopup::Prefab : PopupPause::Prefab), nullptr);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0) << "the other still holds the fight";
        EXPECT_FALSE(MusicPlaying());
        if (pauseClosesFirst)
            Ui().RemoveUI(ILvUpPopup::Prefab, false);
        else
            popup->OnClickBtnClose();
        Frames(30);
        EXPECT_EQ(Ui().PopupKeys(), std::vector<std::string>{});
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
        EXPECT_TRUE(MusicPlaying());
    }
}

TEST_F(PopupPauseTest, APauseArrivingAfterTheFightEndedGoesWithoutTouchingTheTime) {
    FightMgr::Instance().Exit();  // the end popup is on its way
    PopupPause* popup = Open();
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(Ui().GetUI(PopupPause::Prefab), nullptr);
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
    EXPECT_FALSE(Ui().IsOpenOrLoading(PopupPause::Prefab));
}

// The desktop ways in: the pause keys open and close the popup over a running fight and
// change nothing over anything else; losing the window opens it (while the setting is on)
// but never closes it.
class FightPauseKeysTest : public PopupPauseTest {
protected:
    void SetUp() override {
        PopupPauseTest::SetUp();
        hud = engine::Node::Create("Hud")->AddComponent<LmPage>();
        FightMgr::Instance().PageFight = engine::Ref<engine::Component>(hud);
    }
    void TearDown() override {
        FightMgr::Instance().PageFight = {};
        PopupPauseTest::TearDown();
    }
    static void Press(engine::Key key) {
        engine::Input::QueueKey(key, true);
        engine::Input::QueueKey(key, false);
    }
    // One frame in which the HUD reads the keys, then time for fades.
    void PollAfter(const std::function<void()>& input) {
        input();
        engine::Input::BeginFrame();
        FightPauseMgr::Instance().PollInput();
        Frames(20);
    }
    bool Paused() const { return Ui().GetUI(PopupPause::Prefab) != nullptr; }

    LmPage* hud = nullptr;
};

TEST_F(FightPauseKeysTest, EachPauseKeyOpensAndClosesThePopup) {
    for (engine::Key key : {engine::Key::Escape, engine::Key::P, engine::Key::GamepadStart}) {
        SCOPED_TRACE(static_cast<int>(key));
        PollAfter([key] { Press(key); });
        EXPECT_TRUE(Paused());
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
        PollAfter([key] { Press(key); });
        EXPECT_FALSE(Paused());
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
    }
    // Two keys in one frame are one press.
    PollAfter([] {
        Press(engine::Key::Escape);
        Press(engine::Key::P);
    });
    EXPECT_TRUE(Paused());
}

TEST_F(FightPauseKeysTest, APressTheUiAlreadyTookDoesNotPause) {
    Press(engine::Key::Escape);
    engine::Input::BeginFrame();
    EXPECT_TRUE(engine::Input::ConsumeKeyPress(engine::Key::Escape));  // a popup's back action
    FightPauseMgr::Instance().PollInput();
    Frames(20);
    EXPECT_FALSE(Paused());
}

TEST_F(FightPauseKeysTest, LosingTheWindowPausesOnlyWhileTheSettingIsOn) {
    PollAfter([] { engine::Input::QueueAttentionLost(); });
    EXPECT_TRUE(Paused());
    PollAfter([] { engine::Input::QueueAttentionLost(); });
    EXPECT_TRUE(Paused()) << "coming back finds the fight still paused";
    PollAfter([] { Press(engine::Key::Escape); });
    ASSERT_FALSE(Paused());
    FightPauseMgr::Instance().SetAutoPause(false);
    PollAfter([] { engine::Input::QueueAttentionLost(); });
    EXPECT_FALSE(Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
}

TEST_F(FightPauseKeysTest, PausingOverAnotherPopupTheReviveOrTheEndChangesNothing) {
    struct Case {
        const char* name;
        std::function<void()> setUp;
    };
    const std::vector<Case> cases = {
        {"level-up", [this] {
             engine::Time::SetTimeScale(0);
             Ui().AddUI("Assets/Prefabs/FightUi/PopupLvUp.prefab", LmEUiLayer::Popup);
             Frames(20);
         }},
        {"bounty", [this] {
             engine::Time::SetTimeScale(0);
             Ui().AddUI("Assets/Prefabs/FightUi/PopupWanted.prefab", LmEUiLayer::Popup);
             Frames(20);
         }},
        {"revive", [] { FightMgr::Instance().Revive(); }},
        {"defeat close-up", [] { FightMgr::Instance().Fail(); }},
        {"results", [this] {
             FightMgr::Instance().Exit();
             Frames(20);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.setUp();
        const float scale = engine::Time::TimeScale();
        const std::vector<std::string> popups = Ui().PopupKeys();
        for (auto lose : {false, true})
            PollAfter([lose] { lose ? engine::Input::QueueAttentionLost() : Press(engine::Key::Escape); });
        EXPECT_FALSE(Paused());
        EXPECT_FALSE(Ui().IsOpenOrLoading(PopupPause::Prefab));
        EXPECT_EQ(Ui().PopupKeys(), popups);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), scale);
        // Back to a running fight for the next case.
        Ui().RemoveAllUI();
        FightMgr::Instance().ExitFight();
        MakeFightTank();
        FightMgr::Instance().PageFight = engine::Ref<engine::Component>(hud);
        FightMgr::Instance().GameOver = false;
        engine::Time::SetTimeScale(1);
        Frames(2);
        PollAfter([] { Press(engine::Key::P); });
        EXPECT_TRUE(Paused()) << "the fight pauses again once it runs";
        Ui().RemoveUI(PopupPause::Prefab, false);
        Frames(2);
    }
}

// The pause popup by a real pad and real keys: a virtual game controller's buttons and
// SDL's key events go through the SDL backend, the focus runs before the fight's HUD reads
// the pause press (as in the frame loop), and every option of the popup is reached and
// used by moves and confirms alone.
class PauseByPadAndKeysTest : public PopupPauseTest {
protected:
    // The HUD's part in the frame: it reads the pause press after the focus has run.
    class HudPoll : public engine::Component {
    public:
        void Update() override { FightPauseMgr::Instance().PollInput(); }
    };
    enum class Dir { Up, Down, Left, Right };
    struct Way {
        const char* name;
        bool pad;
        int pause, confirm;  // a pad button, or a key code
        std::map<Dir, int> moves;
    };

    void SetUp() override {
        PopupPauseTest::SetUp();
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS), 0) << SDL_GetError();
        _device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                            SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(_device, 0) << SDL_GetError();
        _pad = SDL_JoystickOpen(_device);
        ASSERT_NE(_pad, nullptr) << SDL_GetError();
        hud = engine::Node::Create("Hud")->AddComponent<LmPage>();
        hud->GetNode()->AddComponent<HudPoll>();
        FightMgr::Instance().PageFight = engine::Ref<engine::Component>(hud);
        RogueMgr::Instance().IsOldPlayer = true;  // every option shows
        AchMgr::Instance().CheckAch(cfgs::EAchCond::FindFunc, true, {PopupPause::ArrowFuncId, 1});
        Pump();  // the backend opens the pad when SDL reports it
    }
    void TearDown() override {
        _input.reset();
        if (_pad) SDL_JoystickClose(_pad);
        if (_device >= 0) SDL_JoystickDetachVirtual(_device);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
        FightMgr::Instance().PageFight = {};
        PopupPauseTest::TearDown();
    }

    // SDL's events into the backend, then frames of the game.
    void Pump(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            SDL_JoystickUpdate();
            SDL_PumpEvents();
            SDL_Event e;
            while (SDL_PollEvent(&e)) _input->Handle(e, 1920, 1080, 1920, 1080);
            engine::Input::BeginFrame();
            engine::Engine::Step(1 / 60.0f);
        }
    }
    void Press(const Way& way, int what) {
        for (bool down : {true, false}) {
            if (way.pad) {
                SDL_JoystickSetVirtualButton(_pad, what, down ? 1 : 0);
            } else {
                SDL_Event e{};
                e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
                e.key.keysym.sym = what;
                SDL_PushEvent(&e);
            }
            Pump();
        }
    }
    // Opened by the way's pause press; the fade over, focus on its first control, marked.
    void OpenBy(const Way& way) {
        Press(way, way.pause);
        Pump(30);
        ASSERT_TRUE(Paused()) << way.name;
        if (!engine::ui::FocusNavigator::Instance().MarkVisible()) Press(way, way.moves.at(Dir::Down));
        ASSERT_NE(Focused(), "");
    }
    bool Paused() const { return Ui().GetUI(PopupPause::Prefab) != nullptr; }
    static std::string Focused() {
        engine::Node* n = engine::ui::FocusNavigator::Instance().Focused();
        return n ? n->Name() : "";
    }
    // The controls the way's moves reach from the first one, each with the moves that lead
    // there from it (breadth first, so the shortest).
    std::map<std::string, std::vector<Dir>> Reachable(const Way& way) {
        std::map<std::string, std::vector<Dir>> paths{{Focused(), {}}};
        std::vector<std::string> todo{Focused()};
        engine::Node* panel = Ui().GetUI(PopupPause::Prefab)->Find("Panel");
        for (size_t i = 0; i < todo.size(); ++i) {
            for (const auto& [dir, code] : way.moves) {
                engine::Node* from = FindControl(panel, todo[i]);
                engine::ui::FocusNavigator::Instance().SetFocus(from);  // back where this walk stands
                Press(way, code);
                if (paths.count(Focused())) continue;
                paths[Focused()] = paths[todo[i]];
                paths[Focused()].push_back(dir);
                todo.push_back(Focused());
            }
        }
        return paths;
    }
    static engine::Node* FindControl(engine::Node* panel, const std::string& name) {
        for (const char* path : {"Toggles/", ""})
            if (engine::Node* n = panel->Find(path + name)) return n;
        return nullptr;
    }
    void Walk(const Way& way, const std::vector<Dir>& path) {
        for (Dir d : path) Press(way, way.moves.at(d));
    }

    LmPage* hud = nullptr;
    std::unique_ptr<engine::SdlInput> _input = std::make_unique<engine::SdlInput>();
    SDL_Joystick* _pad = nullptr;
    int _device = -1;
};

TEST_F(PauseByPadAndKeysTest, ThePadsStartAndThePKeyPauseAndEveryOptionIsReachedAndUsed) {
    const std::vector<Way> ways = {
        {"pad", true, SDL_CONTROLLER_BUTTON_START, SDL_CONTROLLER_BUTTON_A,
         {{Dir::Up, SDL_CONTROLLER_BUTTON_DPAD_UP}, {Dir::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
          {Dir::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {Dir::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}}},
        {"keys", false, SDLK_p, SDLK_RETURN,
         {{Dir::Up, SDLK_UP}, {Dir::Down, SDLK_DOWN}, {Dir::Left, SDLK_LEFT}, {Dir::Right, SDLK_RIGHT}}},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        FightMgr::Instance().SetSkipAnim(false);
        FightMgr::Instance().SetShowArrow(false);
        FightPauseMgr::Instance().SetAutoPause(true);
        OpenBy(way);
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
        const std::map<std::string, std::vector<Dir>> paths = Reachable(way);
        for (const char* option : {"TogAnim", "TogArrow", "TogAutoPause", "BtnClose", "BtnExit"})
            EXPECT_EQ(paths.count(option), 1u) << option << " is out of the moves' reach";
        // The same press again resumes.
        Press(way, way.pause);
        Pump(30);
        EXPECT_FALSE(Paused());
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);

        // Each toggle by moves and a confirm, from the first control as it opens.
        const std::vector<std::pair<const char*, std::function<bool()>>> toggles = {
            {"TogAnim", [] { return FightMgr::Instance().SkipAnim(); }},
            {"TogArrow", [] { return FightMgr::Instance().ShowArrow(); }},
            {"TogAutoPause", [] { return !FightPauseMgr::Instance().AutoPause(); }},
        };
        OpenBy(way);
        const std::string first = Focused();
        for (const auto& [name, changed] : toggles) {
            if (!paths.count(name)) continue;
            engine::ui::FocusNavigator::Instance().SetFocus(
                FindControl(Ui().GetUI(PopupPause::Prefab)->Find("Panel"), first));
            Walk(way, paths.at(name));
            ASSERT_EQ(Focused(), name);
            Press(way, way.confirm);
            EXPECT_TRUE(changed()) << name;
        }
        EXPECT_TRUE(Paused()) << "toggling keeps the pause";

        // The resume button.
        if (paths.count("BtnClose")) {
            engine::ui::FocusNavigator::Instance().SetFocus(
                FindControl(Ui().GetUI(PopupPause::Prefab)->Find("Panel"), first));
            Walk(way, paths.at("BtnClose"));
            Press(way, way.confirm);
            Pump(30);
            EXPECT_FALSE(Paused());
            EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 1);
        }
    }

    // Leaving, by the pad: the end popup opens over the frozen fight, which reports once.
    OpenBy(ways[0]);
    std::map<std::string, std::vector<Dir>> paths = Reachable(ways[0]);
    ASSERT_EQ(paths.count("BtnExit"), 1u);
    Press(ways[0], ways[0].pause);  // resume, to open afresh from its first control
    Pump(30);
    OpenBy(ways[0]);
    Walk(ways[0], paths.at("BtnExit"));
    ASSERT_EQ(Focused(), "BtnExit");
    Press(ways[0], ways[0].confirm);
    Press(ways[0], ways[0].confirm);
    Pump(30);
    EXPECT_FALSE(Paused());
    EXPECT_NE(Ui().GetUIComp<PopupEnd>(PopupEnd::Prefab), nullptr);
    EXPECT_EQ(FightMgr::Instance().Result(), FightResult::Exit);
    EXPECT_EQ(EndReports(), 1);
    // Start over the results popup changes nothing.
    Press(ways[0], ways[0].pause);
    Pump(30);
    EXPECT_FALSE(Paused());
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0);
}

}  // namespace
