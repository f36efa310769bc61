#pragma once
// A long list in a scroll view that keeps only as many entry nodes as fit the viewport
// plus one row (or column), and moves them to the other end as the content scrolls.
// Vertical or horizontal, optionally a grid, optionally arranged from the far end.
//
// Contract:
// - Sits on the scroll view's node (an engine ScrollRect with its viewport and content).
// - Init(data, cb) binds the data; one frame later (and once the entry template has
//   loaded) it measures the viewport and the entry, sizes the content, builds the entries
//   and calls cb. Refresh rebinds and redraws the live entries, creating or destroying
//   entries only when the data count asks for it.
// - Items lists the live entries in display order: the first shows the lowest data
//   index. Scrolling moves entries between the ends of Items and gives them new data;
//   it never creates a node and never calls UpdateSelected.
// - Entry positions are anchored positions in the content: see EntryPosition.
// - "UpdateLang" rebinds the live entries to their data, as Refresh does, so that the
//   texts an entry writes itself follow a change of language.
//
// - Keyboard focus follows through ScrollIntoView: the list answers for its scroll view
//   (FocusScroller). The row beyond the view is live, so the next entry a move looks
//   for is always there, and scrolling to it brings the one after.
//
// Template fields: itemTemplate (address of a template whose root carries an
// LmVirtualListItem), type, grid, padding [left, right, top, bottom], spacing [x, y],
// reverseArrangement.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Math.h"
#include "engine/core/Template.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"
#include "engine/ui/FocusScroller.h"
#include "engine/ui/ScrollRect.h"
#include "framework/events/LmEventArgs.h"
#include "framework/ui/LmPadding.h"
#include "framework/ui/LmVirtualListItem.h"

enum class LmVirtualListType { Vertical = 0, Horizontal = 1 };

class LmVirtualList : public engine::Component, public engine::ui::FocusScroller {
public:
    std::string itemTemplate;
    LmVirtualListType type = LmVirtualListType::Vertical;
    bool grid = false;
    LmPadding padding;
    engine::Vec2 spacing;
    bool reverseArrangement = false;

    std::vector<engine::Ref<LmVirtualListItem>> Items;

    static void Reflect(engine::ClassBuilder<LmVirtualList>& c);

    // Binds the data; on the next frame measures, builds the entries and calls cb (may be
    // empty). A later Init supersedes one still waiting.
    void Init(std::vector<std::any> data, std::function<void()> cb = nullptr);
    void Refresh(std::vector<std::any> data, bool initContentSize);
    // The live entry showing dataIdx, or nullptr when it is not live. Selecting the
    // selected index again returns nullptr and changes nothing.
    LmVirtualListItem* SetSelected(int dataIdx);
    int SelectedIdx() const { return _selectedIdx; }
    // Animates the scroll view's normalised position to end (x 0 left, y 0 bottom) over
    // duration seconds; stops when the list's node is destroyed. Replaces a running one.
    void ScrollTo(engine::Vec2 end, float duration);
    // Scrolls the least distance that shows the whole entry of dataIdx (at once, or
    // animated over duration seconds): the call focus navigation makes for the entry it
    // moves to. Nothing before the list is built or for an index out of range.
    void ScrollIntoView(int dataIdx, float duration = 0);

    const std::vector<std::any>& Data() const { return _data; }
    int Rows() const { return _row; }
    int Cols() const { return _col; }
    // The entry template itself, for lists built in code; replaces itemTemplate.
    void SetItemTemplate(std::shared_ptr<const engine::Template> tmpl);

    void ScrollToShow(engine::Node& control) override;
    int FocusScrollPriority() const override { return 1; }

    void Awake() override;
    // While enabled, a new language ("UpdateLang") redraws the live entries in place.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The live entry a node belongs to, nullptr when none.
    LmVirtualListItem* EntryOf(engine::Node& node) const;
    enum class TemplateState { None, Loading, Ready };

    static engine::Task<void> LoadTemplate(engine::Ref<LmVirtualList> self, std::string address);
    static engine::Task<void> InitTask(engine::Ref<LmVirtualList> self, int serial, std::function<void()> cb);
    void Build();
    void MeasureRowCol();
    void InitContentSize();
    int Count() const { return static_cast<int>(_data.size()); }
    engine::Vec2 EntryPosition(int dataIdx) const;
    // Creates an entry for dataIdx at the end of Items; nullptr when the template has none.
    LmVirtualListItem* CreateEntry(int dataIdx);
    void ShowEntry(LmVirtualListItem& item, int dataIdx);
    void OnScrollChanged();
    void OnUpdateLang(LmEventArgs& args);
    void Advance();
    void Retreat();
    bool IsVisible(LmVirtualListItem& item) const;
    // Scroll distance from the list's starting edge, and the most it can be.
    float ScrollOffset() const;
    engine::Vec2 NormalizedFor(float offset) const;

    engine::Ref<engine::ui::ScrollRect> _sr;
    engine::Ref<engine::Node> _viewport;
    engine::Ref<engine::Node> _content;
    engine::Rect _viewportRect;
    engine::Vec2 _itemSize;  // the entry template's rectangle
    std::vector<std::any> _data;
    engine::Vec2 _totalRowCol;  // rows, columns of the whole content
    float _lastPos = 0;
    int _selectedIdx = -1;
    int _row = 0;
    int _col = 0;
    bool _built = false;

    std::shared_ptr<const engine::Template> _template;
    bool _templateCounted = false;  // loaded through LmResUtils, released on destroy
    TemplateState _templateState = TemplateState::None;
    int _initSerial = 0;
    engine::Tween _scrollTween;
};
