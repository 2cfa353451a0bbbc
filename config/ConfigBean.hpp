#pragma once
// Base of every design record, table rows and nested value records alike. It holds no data; its two virtual
// operations give the debug text ("{ Field:value,...,}") and the record type's id. A record type's id is the
// 32-bit hash of its schema name (h = 31 * h + c over the name's characters, wrapping, read as signed): the
// bare record name for shared value records ("CommonReward"), "Group.Record" for table rows
// ("Config.DataConfig").
#include <cstdint>
#include <string>
#include <string_view>

namespace ore {

constexpr std::int32_t ConfigTypeId(std::string_view schemaName) {
    std::uint32_t h = 0;
    for (char c : schemaName) h = 31u * h + static_cast<std::uint32_t>(static_cast<unsigned char>(c));
    return static_cast<std::int32_t>(h);
}

class ConfigBean {
public:
    virtual ~ConfigBean() = default;
    virtual std::string ToString() const = 0;
    virtual std::int32_t GetTypeId() const = 0;

protected:
    ConfigBean() = default;
    ConfigBean(const ConfigBean&) = default;
    ConfigBean(ConfigBean&&) = default;
    ConfigBean& operator=(const ConfigBean&) = default;
    ConfigBean& operator=(ConfigBean&&) = default;
};

}  // namespace ore
