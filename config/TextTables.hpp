#pragma once
// The text table (sheet "TbTextInfo"): rows of texts keyed by "id"; loaded and checked, read by nothing.
#include <cstdint>
#include <optional>
#include <vector>
#include "config/MapTable.hpp"
#include "config/ValueRecords.hpp"

namespace ore {

// A text row; every field is text read from a lower-case key, and the debug text uses those keys as labels.
struct TextInfo final : ConfigBean {
    ConfigText Id;
    ConfigText Module;
    ConfigText Desc;
    ConfigText Zh;
    ConfigText En;

    static constexpr auto Fields() {
        return std::make_tuple(Field("id", "id", &TextInfo::Id), Field("module", "module", &TextInfo::Module),
                               Field("desc", "desc", &TextInfo::Desc), Field("zh", "zh", &TextInfo::Zh),
                               Field("en", "en", &TextInfo::En));
    }

    ORE_CONFIG_RECORD(TextInfo, "L10n.TextInfo")
};

ORE_MAP_TABLE(TbTextInfo, TextInfo, Id, "TbTextInfo");

}  // namespace ore
