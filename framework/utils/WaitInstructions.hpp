#pragma once
// The three wait instructions framework code may hand around as values, and what `co_await` of each means
// inside a Task: the end of the current frame, `seconds` of scaled game time (no wait for <= 0), `waitTime`
// of real time since start-up (no wait for <= 0; the time scale has no effect).
namespace ore {

struct WaitForEndOfFrame {};

struct WaitForSeconds {
    float seconds = 0;
};

struct WaitForSecondsRealtime {
    float waitTime = 0;
};

}  // namespace ore
