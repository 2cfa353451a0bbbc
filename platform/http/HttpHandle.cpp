/*
 * Every operation locks the weak control pointer first, so the client stays alive during the call,
 * and a dead one gives false, 0 or no effect.
 */
#include "platform/http/IHttpClient.hpp"

namespace plat {

bool HttpHandle::IsActive() const {
    auto control = control_.lock();
    return control && control->IsActive(id_);
}

void HttpHandle::Abort() {
    if (auto control = control_.lock()) control->Abort(id_);
}

void HttpHandle::Cancel() {
    if (auto control = control_.lock()) control->Cancel(id_);
}

int64_t HttpHandle::BytesReceived() const {
    auto control = control_.lock();
    return control ? control->BytesReceived(id_) : 0;
}

}  // namespace plat
