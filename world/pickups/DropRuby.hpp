#pragma once
// DropRuby: gems; the amount is the record's RNum as written.
#include "world/pickups/DropAmountUnit.hpp"

namespace ore {

class DropRuby final : public DropAmountUnit {
public:
    static void DescribeFields(plat::FieldList<DropRuby>& f) { DescribeDropFields(f); }

protected:
    std::string Amount() const override { return m_GridInfo->RNum.value_or("0"); }
};

}  // namespace ore
