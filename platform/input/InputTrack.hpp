#pragma once
// Input tracks: the player's pointer, key and focus events written down with the frame they arrived in, and
// fed back later through the host, the same path the window's events take (host poll -> frame loop -> input
// state), so a replay drives the game exactly as the recorded player did.
//
// A track is JSON lines, one event a line, in the order the frame loop dispatched them:
//   {"frame":12,"kind":"PointerDown","x":540,"y":960,"button":0}
//   {"frame":20,"kind":"KeyUp","key":103}
//   {"frame":31,"kind":"FocusLost"}
// "frame" is the frame number (Time::frameCount, 1 for the first frame of the run); "x" and "y" are the
// window position in pixels with the origin at the window's top-left corner (as a screenshot shows it), so a
// track is written by hand or by a tool from what it sees. Recorded kinds: PointerDown, PointerUp,
// PointerMove (with "button"), Scroll ("delta"), KeyDown, KeyUp ("key"), TextInput ("text", UTF-8),
// FocusGained, FocusLost, Pause, Resume. Quit and window resizes are not recorded: they belong to the run,
// not to the player.
//
// Headless every frame is 1/60 s, so a replayed track lands each event in the same frame and the run repeats
// frame for frame. Events of a frame the run has already passed arrive on the next poll, in order.
// Main thread only.
#include "platform/core/PlatformEvent.hpp"

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace plat {

struct TrackEvent {
    int64_t frame = 0;
    PlatformEvent event;  // pointer positions in the frame loop's space (bottom-left origin)
};

// A track file that cannot be read, or a line that is not a track event ("{file}:{line}: {what}").
class InputTrackError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class InputTrack {
public:
    // One line of a track; `screenHeight` turns the window's top-left origin into the frame loop's.
    static std::string ToJsonLine(const TrackEvent& e, int screenHeight);
    static TrackEvent FromJsonLine(const std::string& line, int screenHeight);  // std::invalid_argument
    // A whole file; blank lines are skipped; frames must not go backwards.
    static std::vector<TrackEvent> Load(const std::string& path, int screenHeight);
    // Whether the recorder writes this kind.
    static bool IsRecorded(PlatformEvent::Kind kind);
};

// Writes every recorded event the frame loop dispatches, a line at a time, flushed at once (a killed process
// keeps its track up to the last event). Listens from construction to destruction.
class InputTrackRecorder {
public:
    // InputTrackError when the file cannot be created. `screenHeight` is read at each event (resizes).
    InputTrackRecorder(const std::string& path, std::function<int()> screenHeight);
    ~InputTrackRecorder();
    InputTrackRecorder(const InputTrackRecorder&) = delete;
    InputTrackRecorder& operator=(const InputTrackRecorder&) = delete;

    int64_t Written() const { return written_; }

private:
    void Write(const PlatformEvent& e);

    std::FILE* file_ = nullptr;
    std::function<int()> screenHeight_;
    int hook_ = 0;
    int64_t written_ = 0;
};

// A host that adds a track's events to another host's: each poll appends, after the inner host's events, the
// track events whose frame has come (Time::frameCount of the polling frame).
class InputTrackHost final : public IPlatformHost {
public:
    InputTrackHost(std::unique_ptr<IPlatformHost> inner, std::vector<TrackEvent> track);
    void PollEvents(std::vector<PlatformEvent>& out) override;
    bool IsHeadless() const override { return inner_->IsHeadless(); }
    int ScreenWidth() const override { return inner_->ScreenWidth(); }
    int ScreenHeight() const override { return inner_->ScreenHeight(); }

    IPlatformHost& Inner() { return *inner_; }
    // Whether every track event has been handed out.
    bool Finished() const { return next_ >= track_.size(); }
    // The frame of the last track event (0 for an empty track).
    int64_t LastFrame() const { return track_.empty() ? 0 : track_.back().frame; }

private:
    std::unique_ptr<IPlatformHost> inner_;
    std::vector<TrackEvent> track_;
    size_t next_ = 0;
};

}  // namespace plat
