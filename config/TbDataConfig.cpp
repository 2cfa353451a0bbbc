/*
 * Turns the sheet's one row into the shared constants record, checking the row count before
 * begin() is dereferenced, since an empty array has no first element.
 */
#include "config/TbDataConfig.hpp"

namespace ore {

TbDataConfig::TbDataConfig(simdjson::dom::array rows) {
    if (rows.size() != 1)
        throw ConfigError(ConfigErrorKind::ConfigFormat, std::string(kSheetName), {},
                          "table mode=one, but size != 1");
    simdjson::dom::element row = *rows.begin();
    SheetPath path = SheetPath::Row(kSheetName, 0);
    auto data = std::make_shared<DataConfig>();
    ReadRecordInto(*data, &row, path);
    data_ = std::move(data);
}

}  // namespace ore
