// Keyboard focus over the game's screens: every page and popup is a focus screen with a
// back of its own (its close button, else a background tap for popups that close so),
// the popup on top keeps focus, and a virtual list scrolls its entries in as focus moves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Template.h"
#include "engine/render/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiTestScene.h"
#include "framework/ui/LmVirtualList.h"
#include "UiFixture.h"

using engine::Input;
using engine::Key;
using engine::Node;
using engine::ui::FocusNavigator;

namespace {

class LmPageFocusTest : public uitest::UiFixture {
protected:
    // Queues press and release together, so a single frame sees both. A key that has to stay down
    // or remain unconsumed must be queued by hand, as the bare page test does.
    static void Press(Key key) {
        Input::QueueKey(key, true);
        Input::QueueKey(key, false);
        Input::BeginFrame();
        Frame();
    }
    static std::string Focused() {
        Node* n = FocusNavigator::Instance().Focused();
        return n ? n->PathFrom(n->Parent() ? n->Parent()->Parent() : nullptr) : "";
    }
};

TEST_F(LmPageFocusTest, BackClosesThePopupOnTopThenThePageAsTheirCloseButtonsWould) {
    ASSERT_TRUE(MakeCanvas());
    ASSERT_TRUE(Open(uitest::PagePath, LmEUiLayer::Page));
    // Opened after the page and on a higher layer, so both screens are candidates for focus and
    // the popup has to win.
    ASSERT_TRUE(Open(uitest::PopupA, LmEUiLayer::Popup));
    Frame();
    Node* focused = FocusNavigator::Instance().Focused();
    ASSERT_TRUE(focused);
    EXPECT_EQ(focused->Name(), "BtnClose");
    EXPECT_TRUE(focused->IsDescendantOf(Ui().GetUI(uitest::PopupA))) << "the popup keeps focus; its bare panel takes none";
    Press(Key::Escape);
    // A popup closes through a fade, so it needs many frames to go; the page below is given only
    // two because it has no fade to wait for.
    Frames(20);
    EXPECT_FALSE(Ui().IsOpenOrLoading(uitest::PopupA));
    ASSERT_TRUE(Ui().GetUI(uitest::PagePath));
    Press(Key::Escape);
    Frames(2);
    EXPECT_FALSE(Ui().IsOpenOrLoading(uitest::PagePath));
}

TEST_F(LmPageFocusTest, APopupThatClosesOnABackgroundTapClosesOnBackAndAPageWithoutCloseKeepsTheKey) {
    LmCanvas* canvas = MakeCanvas();
    ASSERT_TRUE(canvas);
    // Built by hand with no close button, which leaves the page without any back action.
    Node* page = Node::Create("BarePage", canvas->Layer(LmEUiLayer::Page));
    page->AddComponent<LmPage>();
    Frame();
    Input::QueueKey(Key::Escape, true);
    Input::BeginFrame();
    Frame();
    // The consume call succeeds only if nothing took the press during the frame, so it proves that
    // the navigator passed the key on. This is why only the press was queued above.
    EXPECT_TRUE(Input::ConsumeKeyPress(Key::Escape)) << "a page with no close leaves the key to the game";
    Input::QueueKey(Key::Escape, false);
    // The test never added a scope; the page component brings its own.
    EXPECT_TRUE(page->GetComponent<engine::ui::FocusScope>());

    Node* popupNode = Node::Create("BarePopup", canvas->Layer(LmEUiLayer::Popup));
    // A reference that notices destruction. The raw pointer would dangle once the popup has
    // closed, and could not be asked whether the node is alive.
    engine::Ref<Node> popupRef(popupNode);
    popupNode->AddComponent<engine::ui::Image>();
    popupNode->AddComponent<LmPopup>();
    Frame();
    Press(Key::Escape);  // during the open fade the block layer is up, and a tap would do nothing
    Frames(20);
    // The first Escape came during the open fade and must have been dropped, not remembered until
    // the fade ended. Only the second one, after the fade, may close the popup.
    ASSERT_TRUE(popupRef.IsAlive());
    ASSERT_FALSE(popupRef->IsDestroying());
    Press(Key::Escape);
    Frames(20);
    EXPECT_FALSE(popupRef.IsAlive());
}

// Entries are buttons in a view two entries high: a move past the last live one scrolls the
// next in.
class FocusListItem : public LmVirtualListItem {
public:
    void Pick() {}
};

TEST_F(LmPageFocusTest, FocusWalksAWholeVirtualListAndEachFocusedEntryIsInView) {
    // The template names this type and its Pick method as strings, so both must be registered
    // before the list builds an entry from it.
    engine::ComponentRegistry::Register<FocusListItem>("FocusListItem").Base("LmVirtualListItem").Method("Pick", &FocusListItem::Pick);
    LmCanvas* canvas = MakeCanvas();
    ASSERT_TRUE(canvas);
    Node* page = Node::Create("ListPage", canvas->Layer(LmEUiLayer::Page));
    uitest::UiScene::Box(page, "", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    // Turns off the page's background click, so no full-screen button competes with the entries
    // for focus.
    page->AddComponent<LmPage>()->ClickAction = LmEPageClickAction::None;
    // The height of 220 holds exactly two entries of 100 with the spacing of 20 between them.
    Node* root = uitest::UiScene::Box(page, "List", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 220}});
    Node* viewport = uitest::UiScene::Box(root, "Viewport", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    viewport->AddComponent<engine::ui::Image>();
    viewport->AddComponent<engine::ui::RectMask>();
    Node* content = uitest::UiScene::Box(viewport, "Content");
    auto* scroll = root->AddComponent<engine::ui::ScrollRect>();
    scroll->Content = content;
    scroll->Viewport = viewport;
    scroll->Horizontal = false;
    auto* list = root->AddComponent<LmVirtualList>();
    list->spacing = {0, 20};
    nlohmann::json entry = {
        {"rect", {{"sizeDelta", {300, 100}}}},
        {"components",
         {{{"type", "Image"}},
          {{"type", "FocusListItem"}},
          {{"type", "Button"}, {"fields", {{"OnClick", {{{"node", ""}, {"component", "FocusListItem"}, {"method", "Pick"}}}}}}}}}};
    // The JSON is turned into text and parsed, so the entry is built from a template just as a
    // file's would be.
    list->SetItemTemplate(engine::Template::Parse(entry.dump(), "Entry"));
    std::vector<std::any> data;
    for (int i = 0; i < 30; ++i) data.emplace_back(i);
    list->Init(data);
    Frames(2);
    // The data index of the focused entry, or -1 when focus is nowhere or on something else. Nodes
    // are reused for other rows, so the index identifies an entry where the node pointer cannot.
    auto focusedIdx = [] {
        Node* n = FocusNavigator::Instance().Focused();
        auto* item = n ? n->GetComponent<FocusListItem>() : nullptr;
        return item ? item->DataIdx : -1;
    };
    Press(Key::Down);  // shows the mark on the first entry
    EXPECT_EQ(focusedIdx(), 0);
    // Taken once, since scrolling moves the content and not the viewport.
    engine::Rect view = engine::ui::RectTransform::Of(*viewport).ScreenRect();
    for (int i = 1; i < 30; ++i) {
        Press(Key::Down);
        ASSERT_EQ(focusedIdx(), i);
        engine::Rect r = engine::ui::RectTransform::Of(*FocusNavigator::Instance().Focused()).ScreenRect();
        // The entry must lie wholly inside the view in the same frame as the key press; the half
        // pixel only absorbs rounding.
        EXPECT_GE(r.y, view.y - 0.5f) << "entry " << i;
        EXPECT_LE(r.y + r.height, view.y + view.height + 0.5f) << "entry " << i;
    }
    Press(Key::Down);
    EXPECT_EQ(focusedIdx(), 29) << "the end of the list";
    for (int i = 28; i >= 0; --i) {
        Press(Key::Up);
        ASSERT_EQ(focusedIdx(), i);
    }
    // Rows repeat every 120 units, so a view of 220 can touch three at most: scrolled by 60, it
    // shows part of the first, all of the second and part of the third.
    EXPECT_LE(list->Items.size(), 3u) << "entries are recycled, never one per row";
}

}  // namespace
