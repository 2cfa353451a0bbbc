#pragma once
// What the support screen needs of the network client: a feedback message (the player's e-mail address and
// text) to the support team. A request is made by the registered factory, given its fields and callbacks and
// sent; exactly one callback runs later, on the main thread, and none after the request has been destroyed.
// The network wait indicator is shown while it runs and closed before the callback. Without a registered
// factory (no network client, tests), the request fails with "offline" on the next frame. Main thread only.
#include <functional>
#include <memory>
#include <string>

namespace ore {

class IFeedbackRequest {
public:
    virtual ~IFeedbackRequest() = default;
    std::string Email;
    std::string Text;
    std::function<void()> OnSuccess;
    std::function<void(const std::string& error)> OnError;  // the text to show the player
    virtual void Send() = 0;
};

class FeedbackServices {
public:
    using Factory = std::function<std::unique_ptr<IFeedbackRequest>()>;
    static std::unique_ptr<IFeedbackRequest> NewFeedback();
    static void SetFactory(Factory factory);
    static void ResetForTests();
};

}  // namespace ore
