/*
 * Installs a terminate handler that writes what was thrown to a report file and then aborts. Start
 * sets g_reportPath before installing the handler, because the handler reads it.
 */
#include "ads/CrashReporterInit.hpp"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "platform/core/AppPaths.hpp"
#include "platform/core/Log.hpp"

namespace ore {

namespace {
std::string g_reportPath;

[[noreturn]] void ReportFatal() {
    std::string what = "unknown";
    // Rethrowing gives access to the exception's text. A type not derived from std::exception, or
    // a terminate with no exception, stays "unknown".
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
    }
    if (std::FILE* f = std::fopen(g_reportPath.c_str(), "w")) {
        std::fprintf(f, "fatal: uncaught exception: %s\n", what.c_str());
        std::fclose(f);
    }
    // A terminate handler must not return.
    std::abort();
}
}  // namespace

void CrashReporterInit::Start() {
    if (plat::AppPaths::DataFolder().empty()) {
        plat::Log::Error("[CrashReporter] dependencies not resolved: Unavailable (no data folder)");
        return;
    }
    g_reportPath = plat::AppPaths::InData("crash-report.txt");
    std::set_terminate(&ReportFatal);
}

}  // namespace ore
