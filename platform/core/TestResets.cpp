#include "platform/core/TestResets.hpp"

#include <algorithm>
#include <mutex>
#include <vector>

namespace plat {
namespace {

struct ResetList {
    std::mutex mutex;
    std::vector<TestResets::Reset> resets;
};

ResetList& List() {
    static ResetList list;
    return list;
}

}  // namespace

bool TestResets::Add(Reset reset) {
    auto& list = List();
    std::lock_guard lock(list.mutex);
    if (std::find(list.resets.begin(), list.resets.end(), reset) == list.resets.end()) list.resets.push_back(reset);
    return true;
}

void TestResets::ResetAll() {
    std::vector<Reset> resets;
    {
        auto& list = List();
        std::lock_guard lock(list.mutex);
        resets = list.resets;
    }
    // A reset may make another singleton on its way out; that one is added now and reset by the next call.
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace plat
