#pragma once
// ListViewBinder<T, V>: fills one content object with one cell per record. The cells are the content's
// children, reused in place from one refresh to the next; missing cells are instantiated from the item
// template under the content, surplus cells are deactivated (never destroyed). V is the cell component looked
// up on each cell.
//
//   binder.WithData([this] { return Data().Rewards; })
//         .WithItemTemplate(cellTemplate).WithContent(Container)
//         .WithDataViewBinder([](Cell* v, const Reward& r, int) { v->UpdateItem(r); return v; });
//   binder.UpdateUI();   // on open and whenever the data changes
//
// A missing content, template, callback or cell component is a programming error and fails at first use.
// A plain object kept by the screen that uses it. Main thread only.
#include "ui/lists/ListSelection.hpp"

#include <functional>
#include <vector>

namespace ore {

template <typename T, typename V>
class ListViewBinder {
public:
    using GetData = std::function<std::vector<T>()>;
    using DataViewBinder = std::function<V*(V*, const T&, int)>;

    ListViewBinder& WithData(GetData f) {
        m_GetData = std::move(f);
        return *this;
    }
    ListViewBinder& WithItemTemplate(plat::GameObject* t) {
        m_ItemTemplate = t;
        return *this;
    }
    ListViewBinder& WithContent(plat::Transform* content) {
        m_Content = content;
        return *this;
    }
    ListViewBinder& WithDataViewBinder(DataViewBinder f) {
        m_DataViewBinder = std::move(f);
        return *this;
    }
    ListViewBinder& WithSelection(plat::GameObject* t) {
        m_Selection.m_SelectionTemplate = t;
        return *this;
    }

    void UpdateUI() {
        m_Data = m_GetData();
        plat::Transform* content = m_Content.Get();
        if (!content) throw std::logic_error("list binder without a content");
        const int count = static_cast<int>(m_Data.size());
        for (int i = 0; i < count; ++i) {
            V* view = ListCellAt<V>(content, m_ItemTemplate.Get(), i);
            m_DataViewBinder(view, m_Data[i], i);
            m_Selection.Place(i, view->gameObject());
        }
        HideCellsFrom(content, count);
    }
    void SetSelection(int index) {
        ClearSelection();
        m_Selection.Select(index);
        UpdateUI();
    }
    void SetSelections(const std::vector<int>& indices) {
        ClearSelection();
        for (int i : indices) m_Selection.Select(i);
        UpdateUI();
    }
    void ClearSelection() { m_Selection.Clear(); }

    const std::vector<T>& Data() const { return m_Data; }
    const ListSelection& Selection() const { return m_Selection; }

private:
    std::vector<T> m_Data;
    plat::Ref<plat::Transform> m_Content;
    DataViewBinder m_DataViewBinder;
    GetData m_GetData;
    plat::Ref<plat::GameObject> m_ItemTemplate;
    ListSelection m_Selection;
};

}  // namespace ore
