/*
 * Keeps one process-wide offset that is added to the device clock on each read, so changing it
 * shifts Now and Tomorrow at once.
 */
#include "framework/core/GT.hpp"

#include <cmath>
#include <utility>

#include "framework/core/TimeExtensions.hpp"

namespace ore {
namespace {

int64_t g_offset = 0;

GT::ServerTimeSource& Source() {
    static GT::ServerTimeSource source;
    return source;
}

}  // namespace

int64_t GT::ServerTimeOffset() {
    return g_offset;
}

void GT::SetServerTimeOffset(int64_t offset) {
    g_offset = offset;
}

int64_t GT::Now() {
    return TimeExtensions::Now() + g_offset;
}

int64_t GT::Tomorrow() {
    return TimeExtensions::NextDay(Now());
}

void GT::UpdateTimeOffset() {
    const auto& source = Source();
    // Without a source the difference is about zero, so this clears any earlier offset.
    UpdateTimeOffset(source ? source() : TimeExtensions::Now());
}

void GT::UpdateTimeOffset(int64_t storedServerTime) {
    const int64_t diff = storedServerTime - TimeExtensions::Now();
    // The comparison is strict: 29 seconds either way gives 0, while 30 is kept.
    g_offset = std::fabs(static_cast<float>(diff)) < static_cast<float>(NetworkTolerance) ? 0 : diff;
}

void GT::SetServerTimeSource(ServerTimeSource source) {
    Source() = std::move(source);
}

}  // namespace ore
