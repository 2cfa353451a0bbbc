#include "platform/core/TestResets.hpp"

#include <algorithm>
#include <mutex>
#include <vector>

namespace plat {
namespace {

struct ResetList {
    std::mutex mutex;
    std::vector<TestResets::Reset> first;
    std::vector<TestResets::Reset> resets;
};

bool AddTo(std::vector<TestResets::Reset>& list, TestResets::Reset reset) {
    if (std::find(list.begin(), list.end(), reset) == list.end()) list.push_back(reset);
    return true;
}

ResetList& List() {
    static ResetList list;
    return list;
}

}  // namespace

bool TestResets::Add(Reset reset) {
    auto& list = List();
    std::lock_guard lock(list.mutex);
    return AddTo(list.resets, reset);
}

bool TestResets::AddFirst(Reset reset) {
    auto& list = List();
    std::lock_guard lock(list.mutex);
    return AddTo(list.first, reset);
}

void TestResets::ResetAll() {
    std::vector<Reset> first;
    std::vector<Reset> resets;
    {
        auto& list = List();
        std::lock_guard lock(list.mutex);
        first = list.first;
        resets = list.resets;
    }
    for (Reset reset : first) reset();
    // A reset may make another singleton on its way out; that one is added now and reset by the next call.
    for (auto it = resets.rbegin(); it != resets.rend(); ++it) (*it)();
}

}  // namespace plat
