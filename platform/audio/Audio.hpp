#pragma once
// Audio: the game's sound. Play(location) plays a short sound once, mixed with whatever already plays.
//
// Sounds are WAV files found through the installed source (the start-up installs the asset package's),
// decoded on first use and kept for the process. A location the source does not have is logged once as a
// warning, a file that does not decode once as an error; both stay silent. Muted (the player's sound setting
// is off), Play does nothing and counts nothing, and whatever was sounding stops.
//
// Only after OpenDevice (the window host calls it) is anything heard: SDL's audio device, fed from the frame
// — an end-of-frame hook mixes and queues sound until about kLeadSeconds are waiting — so mixing stays on the
// main thread and a sound starts within that lead. Without a device (headless, or when none opens) Play only
// counts what was played (PlayCount), which costs a look-up. Main thread only.
#include <functional>
#include <optional>
#include <string>

namespace plat {

class Audio {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr double kLeadSeconds = 0.06;

    // The bytes of the file at a location, or nullopt when there is none.
    using ClipSource = std::function<std::optional<std::string>(const std::string& location)>;
    static void SetClipSource(ClipSource source);

    static void Play(const std::string& location, float volume = 1);
    static void SetMuted(bool muted);
    static bool Muted();

    // Opens the default output device; false (logged) when there is none, and the game plays on unheard.
    static bool OpenDevice();
    static void CloseDevice();
    static bool DeviceOpen();

    // Sounds played (not muted) since start or the last reset, by location and in all.
    static int PlayCount(const std::string& location);
    static int TotalPlays();
    // Voices sounding in the mixer (0 without a device).
    static size_t Voices();

    static void ResetForTests();
};

}  // namespace plat
