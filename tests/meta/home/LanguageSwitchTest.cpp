// Changing the language while the hub is open: the home page and the settings popup over it
// show the new language at once, the choice is saved, and a restart keeps it.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Node.h"
#include "engine/ui/Text.h"
#include "framework/i18n/LmI18NMgr.h"
#include "framework/ui/LmCanvas.h"
#include "framework/ui/LmTipsBar.h"
#include "meta/home/PopupSetting.h"
#include "meta/power_up_ui/PagePowerUp.h"
#include "meta/power_up_ui/PowerUpItem.h"
#include "meta/load/HubFixture.h"

namespace hubtest {
namespace {

class LanguageSwitchTest : public HubFixture {
protected:
    static constexpr const char* Panel = "PopupLayer/PopupSetting(Clone)/Panel";

    // The text shown by the node at a path under the canvas ("?" when there is none).
    static std::string TextAt(const std::string& path) {
        engine::Node* node = Ui().Canvas()->GetNode()->Find(path);
        if (!node) return "?";
        for (engine::Node* n : {node, node->ChildCount() ? node->Child(0) : nullptr})
            if (n)
                if (auto* text = n->GetComponent<engine::ui::Text>()) return text->GetText();
        return "?";
    }
    static std::string Home(const std::string& button) { return TextAt(std::string(HomePath) + "/" + button); }
};

TEST_F(LanguageSwitchTest, TheOpenScreensFollowANewLanguageAndTheChoiceIsKept) {
    ASSERT_NE(StartToHome(), nullptr);
    Tap(std::string(HomePath) + "/BtnSetting");
    ASSERT_TRUE(RunUntil([] { return Ui().GetUI(PopupSetting::Prefab) != nullptr; }, 60));
    Frames(20);
    ASSERT_EQ(LmI18NMgr::Instance().CurLang(), "zh");  // a Chinese device's first start
    EXPECT_EQ(Home("BtnStart"), "开始游戏");
    const std::string title = TextAt(std::string(Panel) + "/Title");
    EXPECT_EQ(title, "设置");

    ASSERT_TRUE(LmI18NMgr::Instance().SetLang("en"));
    EXPECT_EQ(Home("BtnStart"), "Start");
    EXPECT_EQ(Home("BtnAch"), "Achievements");
    EXPECT_EQ(TextAt(std::string(Panel) + "/Title"), "Settings");
    // Texts written by the code take the language from then on too.
    Tap(std::string(Panel) + "/BtnClear");
    EXPECT_EQ(Ui().Canvas()->TipsBar->Text->GetText(), "Tap 2 more times to clear the save and quit");
    EXPECT_EQ(Save().LoadString("CurLang", ""), "en");

    ASSERT_TRUE(LmI18NMgr::Instance().SetLang("zh"));
    EXPECT_EQ(Home("BtnStart"), "开始游戏");
    EXPECT_EQ(TextAt(std::string(Panel) + "/Title"), "设置");
}

TEST_F(LanguageSwitchTest, AnEnglishChoiceFromAnEarlierSessionShowsTheHubInEnglish) {
    Save().SaveString("CurLang", "en");  // chosen before, on this Chinese device
    ASSERT_NE(StartToHome(), nullptr);
    EXPECT_EQ(LmI18NMgr::Instance().CurLang(), "en");
    EXPECT_EQ(Home("BtnStart"), "Start");
    EXPECT_EQ(Home("BtnBook"), "Book");
}

// A page whose texts the code writes, with a recycled list: its panel and its live entries
// are written again in the new language.
TEST_F(LanguageSwitchTest, ThePowerUpPageAndItsListFollowANewLanguage) {
    ASSERT_NE(StartToHome(), nullptr);
    Tap(std::string(HomePath) + "/BtnPowerUp");
    ASSERT_TRUE(RunUntil([] {
        PagePowerUp* page = Ui().GetUIComp<PagePowerUp>(PagePowerUp::Prefab);
        return page && !page->vList->Items.empty();
    }));
    Frames(20);
    PagePowerUp* page = Ui().GetUIComp<PagePowerUp>(PagePowerUp::Prefab);
    auto firstName = [page] { return static_cast<PowerUpItem*>(page->vList->Items.front().Get())->textName->GetText(); };
    EXPECT_EQ(page->textName->GetText(), "生命强化");
    EXPECT_EQ(firstName(), "生命强化");

    LmI18NMgr::Instance().SetLang("en");
    EXPECT_EQ(page->textName->GetText(), "Vitality");
    EXPECT_EQ(page->textDesc->GetText(), "Max HP +10 a level.");
    EXPECT_EQ(firstName(), "Vitality");
    EXPECT_EQ(page->vList->Items.front()->DataIdx, 0);  // redrawn in place, not rebuilt
}

}  // namespace
}  // namespace hubtest
