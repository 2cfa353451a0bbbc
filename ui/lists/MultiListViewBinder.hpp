#pragma once
// MultiListViewBinder<T, V>: a list binder over a list of groups, one content object per group (in group
// order), with one cell template for all. Cells are reused and hidden as in ListViewBinder. Selections are
// keyed by the global index (the records of earlier groups plus the index within the group); the binding
// callback gets the index within the group.
//
// Batched mode (WithAsyncUpdate(true, batch) and a routine runner, usually the owning screen): UpdateUI
// starts a routine on the runner that binds up to `batch` records a frame, then hides the group's surplus
// cells `batch` a frame, then waits one frame before the next group. A new UpdateUI stops a fill in progress
// and starts over from the first group; cells bound by the stopped fill keep their contents until rebound.
// Without a runner the fill is immediate. Stopping the runner's routines (or destroying it) ends the fill.
// Main thread only.
#include "platform/core/Awaiters.hpp"
#include "platform/scene/Component.hpp"
#include "ui/lists/ListSelection.hpp"

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace ore {

template <typename T, typename V>
class MultiListViewBinder {
public:
    using GetDataFromList = std::function<std::vector<std::vector<T>>()>;
    using DataViewBinder = std::function<V*(V*, const T&, int)>;

    MultiListViewBinder() : s_(std::make_shared<State>()) {}

    MultiListViewBinder& WithData(GetDataFromList f) {
        s_->getData = std::move(f);
        return *this;
    }
    MultiListViewBinder& WithItemTemplate(plat::GameObject* t) {
        s_->itemTemplate = t;
        return *this;
    }
    MultiListViewBinder& WithContent(const std::vector<plat::Transform*>& contents) {
        s_->contents.assign(contents.begin(), contents.end());
        return *this;
    }
    MultiListViewBinder& WithDataViewBinder(DataViewBinder f) {
        s_->binder = std::move(f);
        return *this;
    }
    MultiListViewBinder& WithSelection(plat::GameObject* t) {
        s_->selection.m_SelectionTemplate = t;
        return *this;
    }
    MultiListViewBinder& WithAsyncUpdate(bool isAsync, int batchSize) {
        s_->async = isAsync;
        s_->batchSize = batchSize;
        return *this;
    }
    MultiListViewBinder& WithRoutineRunner(plat::Component* runner) {
        s_->runner = runner;
        return *this;
    }

    void UpdateUI() {
        State& s = *s_;
        s.data = s.getData();
        ++s.generation;  // stops a batched fill in progress
        s.filling = false;
        if (s.async && s.runner) {
            if (s.batchSize < 1)
                throw std::invalid_argument("a batched list fill needs a batch size of at least 1");
            s.filling = true;
            s.runner->StartRoutine(&MultiListViewBinder::UpdateAllGroupsAsync, std::weak_ptr<State>(s_),
                                   s.generation);
            return;
        }
        int acc = 0;
        for (size_t g = 0; g < s.data.size(); ++g) {
            plat::Transform* content = s.Content(g);
            for (int i = 0; i < static_cast<int>(s.data[g].size()); ++i) s.ProcessItem(g, content, acc, i);
            HideCellsFrom(content, static_cast<int>(s.data[g].size()));
            acc += static_cast<int>(s.data[g].size());
        }
    }
    void SetSelection(int index) {
        ClearSelection();
        s_->selection.Select(index);
        UpdateUI();
    }
    void SetSelections(const std::vector<int>& indices) {
        ClearSelection();
        for (int i : indices) s_->selection.Select(i);
        UpdateUI();
    }
    void ClearSelection() { s_->selection.Clear(); }

    const std::vector<std::vector<T>>& Data() const { return s_->data; }
    // A batched fill is running.
    bool IsFilling() const { return s_->filling && s_->runner; }

private:
    struct State {
        std::vector<std::vector<T>> data;
        std::vector<plat::Ref<plat::Transform>> contents;
        DataViewBinder binder;
        GetDataFromList getData;
        plat::Ref<plat::GameObject> itemTemplate;
        bool async = false;
        int batchSize = 5;
        plat::Ref<plat::Component> runner;
        ListSelection selection;
        int generation = 0;
        bool filling = false;

        plat::Transform* Content(size_t g) const {
            plat::Transform* c = g < contents.size() ? contents[g].Get() : nullptr;
            if (!c) throw std::logic_error("list binder without a content for group " + std::to_string(g));
            return c;
        }
        void ProcessItem(size_t g, plat::Transform* content, int acc, int i) {
            V* view = ListCellAt<V>(content, itemTemplate.Get(), i);
            binder(view, data[g][i], i);
            selection.Place(acc + i, view->gameObject());
        }
    };

    static bool Stale(const std::shared_ptr<State>& s, int generation) {
        return !s || s->generation != generation;
    }

    static plat::Task<> UpdateAllGroupsAsync(std::weak_ptr<State> weak, int generation) {
        int acc = 0;
        for (size_t g = 0;; ++g) {
            {
                auto s = weak.lock();
                if (Stale(s, generation)) co_return;
                if (g >= s->data.size()) {
                    s->filling = false;
                    co_return;
                }
            }
            co_await UpdateGroupAsync(weak, generation, g, acc);
            auto s = weak.lock();
            if (Stale(s, generation)) co_return;
            acc += static_cast<int>(s->data[g].size());
            s.reset();
            co_await plat::NextFrame();
        }
    }
    static plat::Task<> UpdateGroupAsync(std::weak_ptr<State> weak, int generation, size_t g, int acc) {
        int i = 0;
        for (;;) {
            auto s = weak.lock();
            if (Stale(s, generation)) co_return;
            const int count = static_cast<int>(s->data[g].size());
            if (i >= count) break;
            plat::Transform* content = s->Content(g);
            for (int n = 0; n < s->batchSize && i < count; ++n, ++i) s->ProcessItem(g, content, acc, i);
            s.reset();
            co_await plat::NextFrame();
        }
        co_await HideExtraItemsAsync(weak, generation, g);
    }
    static plat::Task<> HideExtraItemsAsync(std::weak_ptr<State> weak, int generation, size_t g) {
        int i = -1;
        int hidden = 0;
        for (;;) {
            auto s = weak.lock();
            if (Stale(s, generation)) co_return;
            plat::Transform* content = s->Content(g);
            if (i < 0) i = static_cast<int>(s->data[g].size());
            if (i >= content->childCount()) co_return;
            content->GetChild(i)->gameObject()->SetActive(false);
            ++i;
            if (++hidden % s->batchSize == 0) {
                s.reset();
                co_await plat::NextFrame();
            }
        }
    }

    std::shared_ptr<State> s_;
};

}  // namespace ore
