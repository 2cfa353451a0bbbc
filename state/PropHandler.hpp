#pragma once
// Item counts in PropRepo. GetProp gives the stored (shared) record, or a new {id, 0} that is not stored.
// ChangeProp refuses, with false and no change, a decrease the count cannot cover. Process-wide; main thread
// only.
#include <cstdint>
#include <memory>
#include <vector>

#include "config/ItemTables.hpp"
#include "framework/core/Singleton.hpp"
#include "state/SavedRecords.hpp"

namespace ore {

class PropHandler final : public Singleton<PropHandler> {
public:
    std::shared_ptr<PropData> GetProp(int32_t itemId);
    bool HasProp(int32_t itemId, int64_t amount);
    bool ChangeProp(int32_t itemId, int64_t change, bool instantSave);
    std::vector<std::shared_ptr<PropData>> GetAllData();
    std::vector<int32_t> GetAllKeys();

    // The item's row of TbPropMould (the record's Mould); a missing row is the table's missing-key error.
    static std::shared_ptr<const PropMould> Mould(const PropData& data);

    static void ResetForTests() { DestroyInstance(); }
};

}  // namespace ore
