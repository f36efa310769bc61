#pragma once
// The screens over a fight on the shipped templates, art and tables: the toolkit's, the
// framework's, the sprites' and the fight screens' classes registered and the real tables
// loaded. Each test adds what its screen needs (managers, audio, the canvas) in order;
// MakeFightTank gives the fight a bare tank of the first tank row (no weapon mounted).
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/render/RenderComponents.h"
#include "fight/FightMgr.h"
#include "fight/TankCtrl.h"
#include "fight_ui/FightUiSetup.h"
#include "framework/audio/LmAudioMgr.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/ui/UiFixture.h"
#include "meta/AchMgr.h"
#include "meta/BagMgr.h"
#include "meta/FixtureTables.h"
#include "meta/PowerUpMgr.h"
#include "meta/TankMgr.h"
#include "tables/LmCfgUtils.h"

namespace fightuitest {

class FightUiFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::RenderComponents::Register();  // pictures and animators
        FightUiSetup::Register();
        FixtureTables::LoadReal();
        LmI18NMgr::Instance().SetLang("zh");  // as the boot decides it on a Chinese device
    }
    void TearDown() override { FightMgr::Instance().TankCtrl = {}; }

    // The hub's stores and the audio, in the order the boot initialises them: what leaving
    // a fight pays into and records in.
    static void InitBootManagers() {
        BagMgr::Instance().Init();
        TankMgr::Instance().Init();
        PowerUpMgr::Instance().Init();
        AchMgr::Instance().Init();
        LmAudioMgr::Instance().Init();
    }
    // The live components T of a layout's children (cards, result rows), in child order.
    template <class T>
    static std::vector<T*> Rows(const engine::Ref<engine::Node>& layout) {
        std::vector<T*> rows;
        engine::Node* list = layout.Get();
        for (int i = 0; list && i < list->ChildCount(); ++i)
            if (T* row = list->Child(i)->GetComponent<T>(); row && !list->Child(i)->IsDestroying()) rows.push_back(row);
        return rows;
    }
    static TankCtrl* MakeFightTank() {
        TankCtrl* tank = engine::Node::Create("Tank")->AddComponent<TankCtrl>();
        tank->Data = std::make_unique<TankData>(cfgs::LmCfgUtils::Tables().TbTank.DataList().front());
        FightMgr::Instance().TankCtrl = engine::Ref<TankCtrl>(tank);
        return tank;
    }
};

}  // namespace fightuitest
