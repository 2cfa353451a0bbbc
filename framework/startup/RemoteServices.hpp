#pragma once
// The remote-address service of the default package (host and web play modes): the main and fallback URL of
// a remote file are the settings' defaultHostServer and fallbackHostServer, read at the moment of the call,
// joined with the file name by one "/".
#include "platform/assets/IRemoteServices.hpp"

namespace ore {

class RemoteServices final : public plat::IRemoteServices {
public:
    std::string MainUrl(const std::string& fileName) const override;
    std::string FallbackUrl(const std::string& fileName) const override;
};

}  // namespace ore
