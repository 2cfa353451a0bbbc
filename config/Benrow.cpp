/*
 * Holds the process's one set of configuration tables together with the loader that supplies their
 * sheets. Tables builds the set on first use, while Load and Preload build a new one every time.
 * Setting a loader does not touch tables already built, so it takes effect at the next Load, or at
 * the next read after a reset.
 */
#include "config/Benrow.hpp"

#include <optional>
#include <utility>
#include "platform/core/TestResets.hpp"

namespace ore {

namespace {

struct BenrowState {
    std::shared_ptr<const ore::Tables> tables;
    SheetLoader loader;
};

BenrowState& State() {
    static BenrowState state;
    return state;
}

}  // namespace

// Callers share ownership, so a set they hold stays valid after a reload or reset.
std::shared_ptr<const ore::Tables> Benrow::Tables() {
    if (!State().tables) Load();
    return State().tables;
}

void Benrow::Load() {
    BenrowState& state = State();
    // Without a loader every sheet is reported as absent; this fallback stays stored until
    // SetLoader or a reset replaces it.
    if (!state.loader)
        state.loader = [](std::string_view) -> std::optional<std::string> { return std::nullopt; };
    // The new set is complete before it replaces the old one, so an exception here leaves the old
    // tables in place.
    auto tables = std::make_shared<const ore::Tables>(state.loader);
    state.tables = std::move(tables);
}

void Benrow::Preload() {
    Load();
}

void Benrow::SetLoader(SheetLoader loader) {
    State().loader = std::move(loader);
}

void Benrow::ResetForTests() {
    State().tables.reset();
    State().loader = nullptr;
}

}  // namespace ore

namespace {
[[maybe_unused]] const bool kTestReset = plat::TestResets::Add(&ore::Benrow::ResetForTests);
}  // namespace
