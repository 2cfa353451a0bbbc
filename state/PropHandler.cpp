/*
 * Every count goes through PropRepo here; an unstored item reads as zero until a change first
 * stores its record.
 */
#include "state/PropHandler.hpp"

#include "config/Benrow.hpp"
#include "state/DictRepositories.hpp"

namespace ore {

std::shared_ptr<PropData> PropHandler::GetProp(int32_t itemId) {
    auto stored = PropRepo::Instance().GetIfContains(itemId, nullptr);
    return stored ? stored : std::make_shared<PropData>(PropData{itemId, 0});
}

bool PropHandler::HasProp(int32_t itemId, int64_t amount) {
    return GetProp(itemId)->Num >= amount;
}

// Works on the record from GetProp in place: with 5 held, -7 gives -2 and is refused before
// anything is written, while -5 leaves a stored 0. The Set is needed for a first change, whose new
// record the repository does not hold yet.
bool PropHandler::ChangeProp(int32_t itemId, int64_t change, bool instantSave) {
    auto record = GetProp(itemId);
    if (change < 0 && record->Num + change < 0) return false;
    record->Num += change;
    auto& repo = PropRepo::Instance();
    repo.Set(itemId, record);
    if (instantSave) repo.Save();
    return true;
}

std::vector<std::shared_ptr<PropData>> PropHandler::GetAllData() {
    return PropRepo::Instance().GetAll();
}

std::vector<int32_t> PropHandler::GetAllKeys() {
    return PropRepo::Instance().GetAllKeys();
}

std::shared_ptr<const PropMould> PropHandler::Mould(const PropData& data) {
    return Benrow::Tables()->TbPropMould()->Get(data.Id);
}

}  // namespace ore
