#pragma once
// The selection overlays of the list binders: overlays taken from a pool (made from the selection template
// when the pool is empty), one per selected index, laid over the cell at that index and drawn on top of it.
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/RectTransform.hpp"
#include "platform/scene/Ref.hpp"

#include <map>
#include <stdexcept>
#include <vector>

namespace ore {

class ListSelection {
public:
    plat::Ref<plat::GameObject> m_SelectionTemplate;
    std::map<int, plat::Ref<plat::RectTransform>> m_Selections;
    std::vector<plat::Ref<plat::RectTransform>> m_SelectionPool;

    // Takes one overlay for `index`; an index already selected is a programming error.
    void Select(int index) {
        if (m_Selections.count(index))
            throw std::invalid_argument("the index is selected already: " + std::to_string(index));
        m_Selections.emplace(index, Take());
    }
    // Returns every overlay in use to the pool.
    void Clear() {
        for (auto& [index, overlay] : m_Selections) {
            if (plat::RectTransform* rt = overlay.Get()) {
                rt->gameObject()->SetActive(false);
                rt->SetParent(nullptr, false);
                m_SelectionPool.push_back(overlay);
            }
        }
        m_Selections.clear();
    }
    // Lays the overlay of `index`, when there is one, over `cell`.
    void Place(int index, plat::GameObject* cell) const {
        auto it = m_Selections.find(index);
        if (it == m_Selections.end() || !it->second) return;
        plat::RectTransform* rt = it->second.Get();
        rt->SetParent(cell->transform(), false);
        rt->SetAsLastSibling();
        rt->SetLocalScale({1, 1, 1});
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        rt->SetAnchoredPosition({0, 0});
    }
    size_t InUse() const { return m_Selections.size(); }

private:
    plat::Ref<plat::RectTransform> Take() {
        if (m_SelectionPool.empty()) {
            plat::GameObject* made = plat::Instantiate(m_SelectionTemplate.Get(), nullptr);
            made->SetActive(true);
            m_SelectionPool.emplace_back(made->rectTransform());
        }
        plat::Ref<plat::RectTransform> overlay = m_SelectionPool.back();
        m_SelectionPool.pop_back();
        if (plat::RectTransform* rt = overlay.Get()) rt->gameObject()->SetActive(true);
        return overlay;
    }
};

// The cell at `index` of `content`: its child there, else a new instance of the template under the content
// (local placement kept); activated. Every child of a content is a cell: one without a V component is an
// error.
template <typename V>
V* ListCellAt(plat::Transform* content, const plat::GameObject* itemTemplate, int index) {
    plat::GameObject* cell = nullptr;
    if (content->childCount() > index) {
        cell = content->GetChild(index)->gameObject();
    } else {
        cell = plat::Instantiate(itemTemplate, content->gameObject(), false);
    }
    cell->SetActive(true);
    V* view = cell->GetComponent<V>();
    if (!view) throw std::logic_error("list cell " + cell->name() + " has no cell component");
    return view;
}

inline void HideCellsFrom(plat::Transform* content, int start) {
    for (int i = start; i < content->childCount(); ++i) content->GetChild(i)->gameObject()->SetActive(false);
}

}  // namespace ore
