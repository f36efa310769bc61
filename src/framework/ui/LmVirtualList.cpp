/*
 * Shows a long list with only enough entry nodes to fill the view plus one line, and reuses them
 * as it scrolls. Init stores the data and starts a task that waits for a frame and for the
 * template; Build then measures, sizes the content and has Refresh create the entries. After that,
 * scrolling moves entries from one end of Items to the other. Items holds consecutive data indices
 * in rising order, which Refresh, Advance and Retreat all rely on. ScrollIntoView goes the other
 * way, from a data index to a scroll position.
 */
#include "framework/ui/LmVirtualList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/task/Awaitables.h"
#include "engine/task/TaskScheduler.h"
#include "engine/ui/RectTransform.h"
#include "framework/events/LmDelegate.h"
#include "framework/events/LmEventMgr.h"
#include "framework/res/LmResUtils.h"
#include "framework/utils/LmViewUtils.h"

using engine::Vec2;
using engine::ui::RectTransform;

namespace {

// The size the template gives its root rectangle (entries get point anchors, so their
// size is the size delta); a rectangle's default when the template names none.
Vec2 TemplateRootSize(const engine::Template& tmpl) {
    for (const auto& [key, value] : tmpl.Root().Extras) {
        if (key->Key != "rect" || !value.contains("sizeDelta")) continue;
        const auto& size = value["sizeDelta"];
        return {size[0].get<float>(), size[1].get<float>()};
    }
    return {100, 100};
}

// Strict overlap on both axes; either rectangle may come with negative extents.
bool Overlaps(const engine::Rect& a, const engine::Rect& b) {
    auto span = [](float pos, float size, float& lo, float& hi) {
        lo = std::min(pos, pos + size);
        hi = std::max(pos, pos + size);
    };
    float ax0, ax1, ay0, ay1, bx0, bx1, by0, by1;
    span(a.x, a.width, ax0, ax1);
    span(a.y, a.height, ay0, ay1);
    span(b.x, b.width, bx0, bx1);
    span(b.y, b.height, by0, by1);
    // Touching edges do not count: spans 0 to 100 and 100 to 200 are apart, so an entry that just
    // reaches the border of the view is free for reuse.
    return ax0 < bx1 && bx0 < ax1 && ay0 < by1 && by0 < ay1;
}

}  // namespace

void LmVirtualList::Reflect(engine::ClassBuilder<LmVirtualList>& c) {
    c.Field("itemTemplate", &LmVirtualList::itemTemplate)
        .Field("type", &LmVirtualList::type)
        .Field("grid", &LmVirtualList::grid)
        .Field("padding", &LmVirtualList::padding)
        .Field("spacing", &LmVirtualList::spacing)
        .Field("reverseArrangement", &LmVirtualList::reverseArrangement);
}

void LmVirtualList::Awake() {
    _sr = GetNode()->GetComponent<engine::ui::ScrollRect>();
    if (engine::ui::ScrollRect* sr = _sr.Get()) {
        // A scroll view that names no viewport is taken to show its content through its own node.
        _viewport = sr->Viewport.Get() ? sr->Viewport : engine::Ref<engine::Node>(GetNode());
        _content = sr->Content;
        // The listener keeps a Ref and not the bare pointer, so a scroll event that comes after
        // the list is gone is dropped.
        engine::Ref<LmVirtualList> self(this);
        sr->AddListener([self](Vec2) {
            if (LmVirtualList* list = self.Get()) list->OnScrollChanged();
        });
    } else {
        engine::Log::Warning("LmVirtualList on " + GetNode()->Name() + ": no scroll view on its node");
    }
    // A template given through SetItemTemplate before this point has set the state to Ready, and
    // then nothing is loaded.
    if (_templateState == TemplateState::None && !itemTemplate.empty()) {
        _templateState = TemplateState::Loading;
        engine::Spawn(LoadTemplate(engine::Ref<LmVirtualList>(this), itemTemplate));
    }
}

void LmVirtualList::OnDestroy() {
    _scrollTween.Kill();
    // Only a template that came through LoadTemplate is released; one handed in by SetItemTemplate
    // was not counted and is just let go.
    if (_templateCounted) LmResUtils::Release(_template);
    _template.reset();
}

void LmVirtualList::SetItemTemplate(std::shared_ptr<const engine::Template> tmpl) {
    if (_templateCounted) LmResUtils::Release(_template);
    _templateCounted = false;
    _template = std::move(tmpl);
    // This also cancels a load in flight: LoadTemplate hands over its result only while the state
    // is Loading.
    _templateState = TemplateState::Ready;
}

engine::Task<void> LmVirtualList::LoadTemplate(engine::Ref<LmVirtualList> self, std::string address) {
    std::shared_ptr<const engine::Template> tmpl = co_await LmResUtils::Load<engine::Template>(address);
    LmVirtualList* list = self.Get();
    if (!list || list->_templateState != TemplateState::Loading) {
        if (tmpl) LmResUtils::Release(tmpl);  // destroyed, or given a template meanwhile
        co_return;
    }
    list->_template = tmpl;
    list->_templateCounted = tmpl != nullptr;
    list->_templateState = TemplateState::Ready;  // a failed load leaves the list empty
}

void LmVirtualList::Init(std::vector<std::any> data, std::function<void()> cb) {
    _data = std::move(data);
    // The serial lets the newest Init win. Two calls in one frame start tasks 1 and 2; task 1 then
    // finds the serial at 2 and ends without calling its cb.
    engine::Spawn(InitTask(engine::Ref<LmVirtualList>(this), ++_initSerial, std::move(cb)));
}

engine::Task<void> LmVirtualList::InitTask(engine::Ref<LmVirtualList> self, int serial, std::function<void()> cb) {
    co_await engine::NextFrame();
    // A destroyed list counts as ready, so the task wakes up and ends instead of waiting forever.
    auto ready = [self] { return !self || self->_templateState != TemplateState::Loading; };
    co_await engine::WaitUntil(ready);
    LmVirtualList* list = self.Get();
    if (!list || list->_initSerial != serial) co_return;
    // Without a template, content or viewport nothing is built, and cb does not run.
    if (!list->_template || !list->_content || !list->_viewport) co_return;
    list->Build();
    if (cb) cb();
}

// The order of steps matters: the row and column counts need the entry size, the content size
// needs those counts, and EntryPosition needs the totals stored by InitContentSize.
void LmVirtualList::Build() {
    _viewportRect = LmViewUtils::LocalToScreenRect(RectTransform::Of(*_viewport));
    _itemSize = TemplateRootSize(*_template);
    MeasureRowCol();
    InitContentSize();
    if (engine::ui::ScrollRect* sr = _sr.Get()) sr->StopMovement();
    RectTransform::Of(*_content).SetAnchoredPosition({0, 0});
    // Must agree with the position just set, or the next scroll event would be compared with a
    // stale value and could be read as the wrong direction.
    _lastPos = 0;
    // Entries of an earlier build start again from the top, kept for reuse.
    for (size_t k = 0; k < Items.size(); ++k)
        if (LmVirtualListItem* item = Items[k].Get()) {
            // Slot k takes data k, which restores the consecutive run; Refresh below removes the
            // slots that lie past the end of the data.
            item->DataIdx = static_cast<int>(k);
            RectTransform::Of(*item->GetNode()).SetAnchoredPosition(EntryPosition(item->DataIdx));
        }
    // Set before the call to Refresh, which returns early while it is false.
    _built = true;
    Refresh(_data, false);
}

void LmVirtualList::MeasureRowCol() {
    Vec2 view = RectTransform::Of(*_viewport).Size();
    float w = _itemSize.x, h = _itemSize.y;
    // A step or a fit of zero would divide by zero below: one row or column at least.
    auto fit = [](float room, float step) { return step > 0 ? std::max(1, static_cast<int>(std::floor(room / step))) : 1; };
    // The extra line keeps the far edge filled while the first line is partly scrolled out: a view
    // of 500 and a step of 120 give ceil(4.17) + 1 = 6.
    auto along = [](float room, float step) { return step > 0 ? static_cast<int>(std::ceil(room / step)) + 1 : 1; };
    if (type == LmVirtualListType::Vertical) {
        _row = along(view.y, h + spacing.y);
        // One spacing is added to the room because n entries need only n - 1 gaps. A width of 320
        // without padding, entries of 100 and a spacing of 10 give floor(330 / 110) = 3 columns.
        _col = grid ? fit(view.x - padding.Left - padding.Right + spacing.x, spacing.x + w) : 1;
    } else {
        _col = along(view.x, w + spacing.x);
        _row = grid ? fit(view.y - padding.Top - padding.Bottom + spacing.y, spacing.y + h) : 1;
    }
}

void LmVirtualList::InitContentSize() {
    RectTransform& content = RectTransform::Of(*_content);
    int count = Count();
    int rows, cols;
    if (type == LmVirtualListType::Vertical) {
        // Anchor and pivot sit on the edge where the list begins, so an anchored position of 0
        // shows the first entry.
        Vec2 at = reverseArrangement ? Vec2{0.5f, 0} : Vec2{0.5f, 1};
        content.SetAnchors(at, at);
        content.SetPivot(at);
        cols = _col;
        // Rounds up, so a part-filled row counts: 10 entries in 3 columns take (10 + 2) / 3 = 4
        // rows.
        rows = (count + cols - 1) / cols;
    } else {
        Vec2 at = reverseArrangement ? Vec2{1, 0.5f} : Vec2{0, 0.5f};
        content.SetAnchors(at, at);
        content.SetPivot(at);
        rows = _row;
        cols = (count + rows - 1) / rows;
    }
    _totalRowCol = {static_cast<float>(rows), static_cast<float>(cols)};
    // Each step includes a gap, so the one after the last entry is taken off: 4 columns of 100
    // with a spacing of 10 are 440 - 10 = 430 wide before padding. With no entries this can fall
    // below zero, hence the clamp further down.
    float width = (_itemSize.x + spacing.x) * cols - spacing.x + padding.Left + padding.Right;
    float height = (_itemSize.y + spacing.y) * rows - spacing.y + padding.Top + padding.Bottom;
    content.SetSizeDelta({std::max(0.0f, width), std::max(0.0f, height)});
}

// A vertical list fills row by row, a horizontal one column by column. With 3 columns, steps of
// 110 x 60 and no padding, entry 7 is in column 1 of row 2 and sits at (110, -120). In a
// horizontal list of 3 rows it is in row 1 of column 2, at (220, -60).
Vec2 LmVirtualList::EntryPosition(int i) const {
    float stepX = _itemSize.x + spacing.x, stepY = _itemSize.y + spacing.y;
    if (type == LmVirtualListType::Vertical) {
        int columns = std::max(1, static_cast<int>(_totalRowCol.y));
        int column = i % columns, row = i / columns;
        float x = stepX * column + padding.Left;
        float y = reverseArrangement ? stepY * row + padding.Bottom : -stepY * row - padding.Top;
        return {x, y};
    }
    int rows = std::max(1, static_cast<int>(_totalRowCol.x));
    int row = i % rows, column = i / rows;
    float x = reverseArrangement ? -stepX * column - padding.Right : stepX * column + padding.Left;
    return {x, -stepY * row - padding.Top};
}

LmVirtualListItem* LmVirtualList::CreateEntry(int dataIdx) {
    engine::Node* node = _template->Instantiate(_content.Get());
    // The entry component must be on the template's root node. Without it the new node is
    // destroyed, and the nullptr makes Refresh stop creating entries.
    auto* item = node ? node->GetComponent<LmVirtualListItem>() : nullptr;
    if (!item) {
        engine::Log::Warning("LmVirtualList on " + GetNode()->Name() + ": the entry template " + _template->Name() +
                             " has no LmVirtualListItem");
        if (node) node->Destroy();
        return nullptr;
    }
    if (!item->RT) item->RT = &RectTransform::Of(*node);  // not woken under an inactive list
    // The corner has to match the signs used in EntryPosition: top left as a rule, bottom left
    // when a vertical list is reversed (y grows upward), top right when a horizontal one is (x
    // grows to the left).
    Vec2 corner{0, 1};
    if (reverseArrangement) corner = type == LmVirtualListType::Horizontal ? Vec2{1, 1} : Vec2{0, 0};
    item->RT->SetAnchors(corner, corner);
    item->RT->SetPivot(corner);
    Items.emplace_back(item);
    ShowEntry(*item, dataIdx);
    return item;
}

// Index and position are set before UpdateData, so the entry's own code finds both in place.
// dataIdx must be a valid index into _data.
void LmVirtualList::ShowEntry(LmVirtualListItem& item, int dataIdx) {
    item.DataIdx = dataIdx;
    RectTransform::Of(*item.GetNode()).SetAnchoredPosition(EntryPosition(dataIdx));
    item.UpdateData(*this, _data[dataIdx]);
}

void LmVirtualList::OnEnable() { LmEventMgr::Instance().On("UpdateLang", LmBind(this, &LmVirtualList::OnUpdateLang), this); }

void LmVirtualList::OnDisable() { LmEventMgr::Instance().TargetOff(this); }

// Refresh takes its data by value, so it works on a copy of _data and moves that back in. The
// number of entries is unchanged, so the content keeps its size.
void LmVirtualList::OnUpdateLang(LmEventArgs&) { Refresh(_data, false); }

void LmVirtualList::Refresh(std::vector<std::any> data, bool initContentSize) {
    _data = std::move(data);
    if (!_built) return;  // Init's build shows the data
    if (initContentSize) InitContentSize();
    // Entries destroyed from outside no longer count.
    Items.erase(std::remove_if(Items.begin(), Items.end(), [](const auto& r) { return !r.Get(); }), Items.end());
    int count = Count();
    // Covers both the window to fill and the entries already there. With room for 6, data cut to 4
    // and 6 entries numbered 0 to 5, n is max(4, 6) = 6, so the entries at 4 and 5 are reached and
    // removed.
    int n = std::max(std::min(_row * _col, count), static_cast<int>(Items.size()));
    std::vector<LmVirtualListItem*> removed;
    for (int k = 0; k < n; ++k) {
        if (k < static_cast<int>(Items.size())) {
            LmVirtualListItem* item = Items[k].Get();
            // A surviving entry keeps its index, so a refresh does not move the list from where
            // the user scrolled it.
            if (item->DataIdx < count) item->UpdateData(*this, _data[item->DataIdx]);
            else removed.push_back(item);
            continue;
        }
        // A new entry carries on from the one before it, which keeps the indices consecutive; at
        // the end of the data the loop stops, even with room left.
        int next = k == 0 ? 0 : Items[k - 1].Get()->DataIdx + 1;
        if (next >= count || !CreateEntry(next)) break;
    }
    // Left until the loop is over, because the loop addresses Items by position.
    for (LmVirtualListItem* item : removed) item->GetNode()->Destroy();
    Items.erase(std::remove_if(Items.begin(), Items.end(),
                               [&](const auto& r) {
                                   return std::find(removed.begin(), removed.end(), r.Get()) != removed.end();
                               }),
                Items.end());
}

// Returns nullptr in two cases: the index was already selected, or no live entry shows it. In the
// second case the selection is stored all the same.
LmVirtualListItem* LmVirtualList::SetSelected(int dataIdx) {
    if (dataIdx == _selectedIdx) return nullptr;
    _selectedIdx = dataIdx;
    LmVirtualListItem* shown = nullptr;
    for (const auto& ref : Items) {
        LmVirtualListItem* item = ref.Get();
        if (!item) continue;
        item->UpdateSelected(_selectedIdx);
        if (item->DataIdx == dataIdx) shown = item;
    }
    return shown;
}

// ---- scrolling

void LmVirtualList::OnScrollChanged() {
    if (Items.empty() || !_content) return;
    Vec2 at = RectTransform::Of(*_content).AnchoredPosition();
    float pos = type == LmVirtualListType::Vertical ? at.y : at.x;
    // Content moving up (vertical) or left (horizontal) brings later entries in.
    bool towardEnd = type == LmVirtualListType::Vertical ? pos > _lastPos : pos < _lastPos;
    // A reversed list grows the other way, so the same movement brings in earlier entries.
    if (reverseArrangement) towardEnd = !towardEnd;
    if (pos != _lastPos) {
        // Re-read each step: the window may have been resized since Init.
        _viewportRect = LmViewUtils::LocalToScreenRect(RectTransform::Of(*_viewport));
        if (towardEnd) Advance();
        else Retreat();
    }
    _lastPos = pos;
}

bool LmVirtualList::IsVisible(LmVirtualListItem& item) const {
    return Overlaps(LmViewUtils::LocalToScreenRect(RectTransform::Of(*item.GetNode())), _viewportRect);
}

// Moves entries that have left at the start round to the end. With entries 0 to 5, once 0 is out
// of view it becomes 6 and the run is 1 to 6. The loop repeats, so one large jump catches up in a
// single call; it stops at a visible entry or at the end of the data.
void LmVirtualList::Advance() {
    int n = static_cast<int>(Items.size());
    for (;;) {
        LmVirtualListItem* first = Items.front().Get();
        if (!first || IsVisible(*first) || first->DataIdx + n >= Count()) return;
        // Rotating keeps Items in data order, and the next pass looks at a new front entry. The
        // pointer in first stays good, since only the refs change places.
        std::rotate(Items.begin(), Items.begin() + 1, Items.end());
        ShowEntry(*first, first->DataIdx + n);
    }
}

// The mirror of Advance: the last entry goes to the front, so 1 to 6 becomes 0 to 5, and index 0
// is the limit.
void LmVirtualList::Retreat() {
    int n = static_cast<int>(Items.size());
    for (;;) {
        LmVirtualListItem* last = Items.back().Get();
        if (!last || IsVisible(*last) || last->DataIdx - n < 0) return;
        std::rotate(Items.rbegin(), Items.rbegin() + 1, Items.rend());
        ShowEntry(*last, last->DataIdx - n);
    }
}

void LmVirtualList::ScrollTo(Vec2 end, float duration) {
    // A newer scroll replaces the running one, so two tweens never pull at the same position.
    _scrollTween.Kill();
    engine::Ref<engine::ui::ScrollRect> sr = _sr;
    _scrollTween = engine::Tween::To([sr] { return sr ? sr->NormalizedPosition() : Vec2{}; },
                                     [sr](Vec2 v) {
                                         if (sr) sr->SetNormalizedPosition(v);
                                     },
                                     end, duration)
                       .SetLink(GetNode());
}

// ---- focus support

float LmVirtualList::ScrollOffset() const {
    // The sign is turned so that the result is the distance from the list's beginning and grows
    // toward later entries in all four arrangements.
    Vec2 at = RectTransform::Of(*_content).AnchoredPosition();
    if (type == LmVirtualListType::Vertical) return reverseArrangement ? -at.y : at.y;
    return reverseArrangement ? at.x : -at.x;
}

Vec2 LmVirtualList::NormalizedFor(float offset) const {
    bool vertical = type == LmVirtualListType::Vertical;
    Vec2 view = RectTransform::Of(*_viewport).Size(), content = RectTransform::Of(*_content).Size();
    float hidden = vertical ? content.y - view.y : content.x - view.x;
    // Content no larger than the view has nothing to scroll, and t stays 0 instead of dividing by
    // zero.
    float t = hidden > 0 ? std::clamp(offset / hidden, 0.0f, 1.0f) : 0;
    // Normalised y counts from the bottom, x from the left.
    bool fromFar = vertical ? !reverseArrangement : reverseArrangement;
    // A vertical list with content 1000 and a view of 400 hides 600; an offset of 150 gives t =
    // 0.25 and, counted from the bottom, 0.75.
    float v = fromFar ? 1 - t : t;
    Vec2 now = _sr ? _sr->NormalizedPosition() : Vec2{};
    return vertical ? Vec2{now.x, v} : Vec2{v, now.y};
}

void LmVirtualList::ScrollIntoView(int dataIdx, float duration) {
    if (!_built || !_sr || !_content || dataIdx < 0 || dataIdx >= Count()) return;
    bool vertical = type == LmVirtualListType::Vertical;
    // A line is a row in a vertical list and a column in a horizontal one; all entries of a line
    // share one scroll position.
    int line = vertical ? dataIdx / std::max(1, static_cast<int>(_totalRowCol.y))
                        : dataIdx / std::max(1, static_cast<int>(_totalRowCol.x));
    float step = vertical ? _itemSize.y + spacing.y : _itemSize.x + spacing.x;
    float lead = vertical ? (reverseArrangement ? padding.Bottom : padding.Top)
                          : (reverseArrangement ? padding.Right : padding.Left);
    float start = step * line + lead, extent = vertical ? _itemSize.y : _itemSize.x;
    Vec2 viewSize = RectTransform::Of(*_viewport).Size();
    float view = vertical ? viewSize.y : viewSize.x;
    float offset = ScrollOffset(), target = offset;
    // Scrolls no further than needed: to the entry's start if it begins before the view, to its
    // end if it ends past it. With a view of 300 at offset 0, one column, no padding, entries of
    // 100 and a step of 110, entry 3 spans 330 to 430, so the target is 130.
    if (start < offset) target = start;
    else if (start + extent > offset + view) target = start + extent - view;
    if (target == offset) return;
    Vec2 normalized = NormalizedFor(target);
    if (duration > 0) ScrollTo(normalized, duration);
    else _sr->SetNormalizedPosition(normalized);
}

// ---- keyboard focus

LmVirtualListItem* LmVirtualList::EntryOf(engine::Node& node) const {
    // Climbs from the control toward the list's own node. An entry component counts only if it is
    // in Items, so one that belongs to another list nested inside is passed over and the climb
    // goes on.
    for (engine::Node* n = &node; n && n != GetNode(); n = n->Parent())
        if (auto* item = n->GetComponent<LmVirtualListItem>())
            for (const engine::Ref<LmVirtualListItem>& live : Items)
                if (live.Get() == item) return item;
    return nullptr;
}

void LmVirtualList::ScrollToShow(engine::Node& control) {
    // A control that lies in none of this list's entries leaves the scroll position alone.
    if (LmVirtualListItem* item = EntryOf(control)) ScrollIntoView(item->DataIdx);
}
