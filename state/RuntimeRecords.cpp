/*
 * Formats a reward as one line of text, with Num inserted unparsed.
 */
#include "state/RuntimeRecords.hpp"

#include <fmt/format.h>

namespace ore {

std::string RuntimeReward::ToString() const {
    return fmt::format("[RuntimeReward] {}-{}-{}-{}", Type, SubType, Num, TemplateId);
}

}  // namespace ore
