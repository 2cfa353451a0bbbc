/*
 * Holds the records in one vector that is converted to and from JSON text as a whole. Each
 * mutation runs as a lambda inside Change, and those that take an index pass it through Checked
 * before touching the vector. Get and GetAll first give the repository its chance to seed through
 * InitIfNeeded, then return copies, so a caller edits a record by writing it back with Replace.
 */
#pragma once
// A list repository: an ordered list of records of type T, stored as one compact JSON array of records
// (RecordJson), with the storage and write-back of RepoBase. A change whose index is outside the list throws
// std::out_of_range and marks nothing. Remove(record) removes the first record equal field by field. No
// repository of the game uses it yet; it keeps a list-shaped save under the same rules.
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "state/RecordJson.hpp"
#include "state/RepoBase.hpp"
#include "state/RepoInterfaces.hpp"

namespace ore {

template <typename T>
class BaseListRepo : public RepoBase, public IListRepo<T>, public IDBSerializer<std::vector<T>> {
public:
    T Get(int32_t index) override {
        InitIfNeeded();
        return items_.at(Checked(index, false));
    }
    // Unlike Get and GetAll this does not call InitIfNeeded, so it counts what is held now and
    // never triggers seeding.
    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    std::vector<T> GetAll() override {
        InitIfNeeded();
        return items_;
    }
    void AddRange(const std::vector<T>& records) override {
        this->Change([&] { items_.insert(items_.end(), records.begin(), records.end()); });
    }
    void Append(T record) override {
        this->Change([&] { items_.push_back(std::move(record)); });
    }
    void Prepend(T record) override {
        this->Change([&] { items_.insert(items_.begin(), std::move(record)); });
    }
    void Insert(int32_t index, T record) override {
        // The end position is allowed here: with 3 records, index 3 appends and index 4 throws.
        this->Change([&] { items_.insert(items_.begin() + Checked(index, true), std::move(record)); });
    }
    void Replace(int32_t index, T record) override {
        // The index must name an existing record, since operator[] does no check of its own.
        this->Change([&] { items_[Checked(index, false)] = std::move(record); });
    }
    void RemoveAt(int32_t index) override {
        this->Change([&] { items_.erase(items_.begin() + Checked(index, false)); });
    }
    void Remove(const T& record) override {
        this->Change([&] {
            // Without a match the loop ends and the list stays as it was.
            for (auto it = items_.begin(); it != items_.end(); ++it) {
                if (RecordEquals(*it, record)) {
                    items_.erase(it);
                    // Leaves the lambda at once: erase has invalidated the iterator, so the loop
                    // must not advance it.
                    return;
                }
            }
        });
    }
    void ClearAll() override {
        this->Change([&] { items_.clear(); });
    }
    void Save() override { RepoBase::Save(); }

    std::string Serialize(const std::vector<T>& content) const override {
        nlohmann::ordered_json out = nlohmann::ordered_json::array();
        for (const T& r : content) out.push_back(RecordToJson(r));
        return out.dump();
    }
    std::vector<T> Deserialize(const std::string& text) const override {
        std::vector<T> list;
        // Empty text means an empty list; the JSON parser would throw on it.
        if (text.empty()) return list;
        const nlohmann::ordered_json parsed = nlohmann::ordered_json::parse(text);
        if (!parsed.is_array())
            throw nlohmann::json::type_error::create(302, "the stored text must be an array", &parsed);
        for (const auto& e : parsed) {
            try {
                // A null element becomes a default record instead of being dropped, so the records
                // after it keep their indexes.
                list.push_back(e.is_null() ? T{} : RecordFromJson<T>(e));
            } catch (const std::exception& error) {
                // Each earlier element has added one record, so the list size is the index of the
                // failing one: if the third fails, the message starts with "[2]: ".
                throw StoredRecordError("[" + std::to_string(list.size()) + "]: " + error.what());
            }
        }
        return list;
    }

protected:
    explicit BaseListRepo(std::string key) : RepoBase(std::move(key)) { this->Sync(); }

    std::string SerializeContent() const override { return Serialize(items_); }
    // The list is assigned only after the whole text has been read, so a throw from Deserialize
    // leaves the held records unchanged.
    void DeserializeContent(const std::string& text) override { items_ = Deserialize(text); }
    void ClearContent() override { items_.clear(); }

private:
    // Turns an index into an iterator offset or throws. With 3 records, 0 to 2 pass in both modes,
    // 3 passes only with allowEnd, and -1 or 4 never does.
    std::ptrdiff_t Checked(int32_t index, bool allowEnd) const {
        const auto n = static_cast<int32_t>(items_.size());
        if (index < 0 || index > n || (!allowEnd && index == n)) {
            throw std::out_of_range(Key() + ": index " + std::to_string(index) + " is outside the list");
        }
        return index;
    }

    std::vector<T> items_;
};

}  // namespace ore
