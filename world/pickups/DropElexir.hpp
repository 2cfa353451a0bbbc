#pragma once
// DropElexir: an elixir (a prop of sub type RSType); its amount is the record's RNum as written.
#include "world/pickups/DropAmountUnit.hpp"

namespace ore {

class DropElexir final : public DropAmountUnit {
public:
    static void DescribeFields(plat::FieldList<DropElexir>& f) { DescribeDropFields(f); }

protected:
    std::string Amount() const override { return m_GridInfo->RNum.value_or("0"); }
};

}  // namespace ore
