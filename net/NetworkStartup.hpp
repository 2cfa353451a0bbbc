#pragma once
// Puts the network client behind the game state's network services: from Install on, every login the game
// makes (NetworkServices::NewLogin) is a LoginRM, and every feedback (FeedbackServices::NewFeedback) a
// FeedbackRM, sent to the game server of the network settings. The request
// the state holds answers through its callbacks at most once and never after it has been destroyed.
// Main thread only.
namespace ore::net {

class NetworkStartup {
public:
    static void Install();
};

}  // namespace ore::net
