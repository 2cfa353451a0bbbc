/*
 * Keeps a list of gains waiting for their flight and turns each into a CollectResourceInternalCmd
 * when its callback runs or the app loses focus, pauses or quits. Both routes end in Settle, where
 * a flag on the shared entry lets the first one through and stops the other.
 */
#include "state/commands/PendingGains.hpp"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/FrameHooks.hpp"
#include "platform/core/TestResets.hpp"
#include "state/RuntimeApp.hpp"
#include "state/commands/ResourceCommands.hpp"

namespace ore {

namespace {

struct Entry {
    RuntimeReward Gain;
    bool Settled = false;
};

struct Ledger {
    std::vector<std::shared_ptr<Entry>> entries;
    int hook = -1;
};

Ledger& TheLedger() {
    static Ledger ledger;
    return ledger;
}

void Settle(const std::shared_ptr<Entry>& entry) {
    if (entry->Settled) return;
    // Marked and removed before the command is sent, because the command may lead back here; a
    // nested SettleAll then no longer finds this entry.
    entry->Settled = true;
    auto& entries = TheLedger().entries;
    entries.erase(std::remove(entries.begin(), entries.end(), entry), entries.end());
    RuntimeApp::Instance().SendCommand(CollectResourceInternalCmd::Of(entry->Gain));
}

void EnsureHook() {
    Ledger& ledger = TheLedger();
    // A hook of -1 means none is registered, so repeated calls to Add register one listener.
    if (ledger.hook >= 0) return;
    ledger.hook = plat::FrameHooks::AddLifecycleListener([](plat::LifecycleEvent event) {
        if (event == plat::LifecycleEvent::FocusLost || event == plat::LifecycleEvent::Pause ||
            event == plat::LifecycleEvent::Quit) {
            PendingGains::SettleAll();
        }
    });
}

}  // namespace

std::function<void()> PendingGains::Add(RuntimeReward gain) {
    EnsureHook();
    auto entry = std::make_shared<Entry>();
    entry->Gain = std::move(gain);
    TheLedger().entries.push_back(entry);
    // The callback shares ownership of the entry, so it can still check the flag after SettleAll
    // has dropped it from the list.
    return [entry] { Settle(entry); };
}

void PendingGains::SettleAll() {
    // A settled gain may start new flights (a chest's screens); those wait for their own landing.
    std::vector<std::shared_ptr<Entry>> now = TheLedger().entries;
    // A copy is walked because Settle erases from the live list.
    for (const auto& entry : now) Settle(entry);
}

size_t PendingGains::Count() {
    return TheLedger().entries.size();
}

void PendingGains::ResetForTests() {
    Ledger& ledger = TheLedger();
    ledger.entries.clear();
    if (ledger.hook >= 0) plat::FrameHooks::Remove(ledger.hook);
    ledger.hook = -1;
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::PendingGains::ResetForTests);
}  // namespace
