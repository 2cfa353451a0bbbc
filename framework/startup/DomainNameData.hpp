#pragma once
// A settings asset of server addresses by continent. No start-up step loads it and nothing reads it yet.
#include <string>
#include <vector>

namespace ore {

enum class ContinentCode { AF = 0, EU = 1, AS = 2, OA = 3, NA = 4, SA = 5, AN = 6 };

struct DomainNameInfo {
    ContinentCode continentCode = ContinentCode::AF;
    std::string url;
    int sort = 0;
};

struct DomainNameData {
    std::vector<DomainNameInfo> DomainNameInfos;
};

}  // namespace ore
