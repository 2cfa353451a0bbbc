#pragma once
// CrashReporterInit: prepares the crash reporter when it starts. Here the reporter is the program's own: an
// uncaught exception is reported as fatal, by a "crash-report.txt" written to the data folder (what was
// thrown) before the process ends as it would have. It touches no game state.
#include "platform/scene/Component.hpp"

namespace ore {

class CrashReporterInit : public plat::Component {
protected:
    void Start() override;
};

}  // namespace ore
