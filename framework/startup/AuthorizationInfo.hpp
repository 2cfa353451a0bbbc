#pragma once
// The key pair of one authorisation and when it was made. Observable: every change raises a property-changed
// notification naming the property ("PrivateKey", "PublicKey", "Created"). The private key is a secret: it is
// held in memory only, never logged, bound to a view or written anywhere in the clear.
#include <chrono>
#include <string>

#include "framework/utils/UpdateViewModel.hpp"

namespace ore {

class AuthorizationInfo final : public ObservableObject {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    const std::string& PrivateKey() const { return privateKey_; }
    void SetPrivateKey(std::string value) { Set(privateKey_, std::move(value), "PrivateKey"); }
    const std::string& PublicKey() const { return publicKey_; }
    void SetPublicKey(std::string value) { Set(publicKey_, std::move(value), "PublicKey"); }
    TimePoint Created() const { return created_; }
    void SetCreated(TimePoint value) { Set(created_, value, "Created"); }

private:
    std::string privateKey_;
    std::string publicKey_;
    TimePoint created_{};
};

}  // namespace ore
