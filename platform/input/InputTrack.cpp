/*
 * Records platform events as JSON lines and plays them back. The recorder listens to dispatched
 * events and writes each with its frame number; Load reads such a file into a list in frame order,
 * and InputTrackHost adds those events to the ones its inner host polls once their frame comes.
 * The kKinds table decides which events take part and links both directions, so a kind's name must
 * stay the same for older tracks to load.
 */
#include "platform/input/InputTrack.hpp"

#include "platform/core/FrameHooks.hpp"
#include "platform/core/Time.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <utility>

namespace plat {
namespace {

using K = PlatformEvent::Kind;

struct KindName {
    K kind;
    const char* name;
};
// Quit and Resized have no entry, so they are not recorded, and a track naming them is refused. A
// new kind with data of its own also needs a branch in both ToJsonLine and FromJsonLine.
constexpr KindName kKinds[] = {
    {K::PointerDown, "PointerDown"}, {K::PointerUp, "PointerUp"}, {K::PointerMove, "PointerMove"},
    {K::Scroll, "Scroll"},           {K::KeyDown, "KeyDown"},     {K::KeyUp, "KeyUp"},
    {K::FocusGained, "FocusGained"}, {K::FocusLost, "FocusLost"}, {K::Pause, "Pause"},
    {K::Resume, "Resume"},           {K::TextInput, "TextInput"},
};

const char* NameOf(K kind) {
    for (const auto& k : kKinds)
        if (k.kind == kind) return k.name;
    return nullptr;
}

bool IsPointer(K kind) {
    return kind == K::PointerDown || kind == K::PointerUp || kind == K::PointerMove;
}
bool IsKey(K kind) {
    return kind == K::KeyDown || kind == K::KeyUp;
}

float FiniteNumber(const nlohmann::json& j, const char* field) {
    const auto it = j.find(field);
    if (it == j.end() || !it->is_number())
        throw std::invalid_argument(fmt::format("\"{}\" must be a number", field));
    double v = it->get<double>();
    if (!std::isfinite(v)) throw std::invalid_argument(fmt::format("\"{}\" must be finite", field));
    return static_cast<float>(v);
}

// The fallback covers only a missing field; one of the wrong type still throws.
int IntField(const nlohmann::json& j, const char* field, int fallback) {
    const auto it = j.find(field);
    if (it == j.end()) return fallback;
    if (!it->is_number_integer())
        throw std::invalid_argument(fmt::format("\"{}\" must be an integer", field));
    return it->get<int>();
}

}  // namespace

bool InputTrack::IsRecorded(K kind) {
    return NameOf(kind) != nullptr;
}

std::string InputTrack::ToJsonLine(const TrackEvent& t, int screenHeight) {
    const PlatformEvent& e = t.event;
    nlohmann::json j;
    j["frame"] = t.frame;
    // The "?" keeps a null pointer out of the JSON for an unlisted kind; FromJsonLine rejects such
    // a line as unknown.
    j["kind"] = NameOf(e.kind) ? NameOf(e.kind) : "?";
    if (IsPointer(e.kind)) {
        j["x"] = e.x;
        // Events count y from the bottom, tracks from the top: with a height of 720, y 700 is
        // written as 20, and reading 20 at the same height gives 700 again. At another height the
        // point keeps its distance from the top edge.
        j["y"] = static_cast<float>(screenHeight) - e.y;
        j["button"] = e.button;
    } else if (e.kind == K::Scroll) {
        j["delta"] = e.scrollDelta;
    } else if (IsKey(e.kind)) {
        j["key"] = e.key;
    } else if (e.kind == K::TextInput) {
        j["text"] = e.text;
    }
    // Without an indent, dump gives a single line and escapes line breaks inside typed text, which
    // keeps one event per line.
    return j.dump();
}

TrackEvent InputTrack::FromJsonLine(const std::string& line, int screenHeight) {
    // The false argument makes a parse error return a discarded value instead of throwing, so bad
    // syntax ends in the same std::invalid_argument as other bad input, the type Load catches.
    nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) throw std::invalid_argument("not a JSON object");
    const auto frame = j.find("frame");
    // The order matters: the number is read only once the field is known to exist and be an
    // integer.
    if (frame == j.end() || !frame->is_number_integer() || frame->get<int64_t>() < 0)
        throw std::invalid_argument("\"frame\" must be a whole number of at least 0");
    const auto kind = j.find("kind");
    if (kind == j.end() || !kind->is_string()) throw std::invalid_argument("\"kind\" must be a text");
    TrackEvent t;
    t.frame = frame->get<int64_t>();
    const std::string name = kind->get<std::string>();
    bool known = false;
    for (const auto& k : kKinds)
        if (name == k.name) t.event.kind = k.kind, known = true;
    if (!known) throw std::invalid_argument(fmt::format("unknown kind \"{}\"", name));
    PlatformEvent& e = t.event;
    if (IsPointer(e.kind)) {
        e.x = FiniteNumber(j, "x");
        e.y = static_cast<float>(screenHeight) - FiniteNumber(j, "y");
        // A pointer line without "button" means button 0, the primary one.
        e.button = IntField(j, "button", 0);
        if (e.button < 0) throw std::invalid_argument("\"button\" must not be negative");
    } else if (e.kind == K::Scroll) {
        e.scrollDelta = FiniteNumber(j, "delta");
    } else if (IsKey(e.kind)) {
        // IntField would quietly turn a missing key into 0, so its presence is checked first.
        if (!j.contains("key")) throw std::invalid_argument("\"key\" is missing");
        e.key = IntField(j, "key", 0);
    } else if (e.kind == K::TextInput) {
        const auto text = j.find("text");
        if (text == j.end() || !text->is_string()) throw std::invalid_argument("\"text\" must be a text");
        e.text = text->get<std::string>();
    }
    return t;
}

std::vector<TrackEvent> InputTrack::Load(const std::string& path, int screenHeight) {
    std::ifstream in(path);
    if (!in) throw InputTrackError(fmt::format("{}: cannot open the input track", path));
    std::vector<TrackEvent> out;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank lines count too, so the number in an error message matches the line in the file.
        ++number;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        try {
            TrackEvent t = FromJsonLine(line, screenHeight);
            // Playback walks the list once from the front, so frames must not go back: 5, 5, 7
            // loads, but 7 followed by 6 is refused.
            if (!out.empty() && t.frame < out.back().frame)
                throw std::invalid_argument(
                    fmt::format("frame {} comes after frame {}", t.frame, out.back().frame));
            out.push_back(t);
        } catch (const std::invalid_argument& e) {
            // Adds path and line to the parser's message, as in "track:3: unknown kind". Callers
            // thus get InputTrackError for a bad line as well as for a file that cannot be opened.
            throw InputTrackError(fmt::format("{}:{}: {}", path, number, e.what()));
        }
    }
    return out;
}

InputTrackRecorder::InputTrackRecorder(const std::string& path, std::function<int()> screenHeight)
    : screenHeight_(std::move(screenHeight)) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) throw InputTrackError(fmt::format("{}: cannot create the input track", path));
    // Hooked last because a constructor that throws runs no destructor: hooking before the file
    // check could leave a listener pointing at a dead object.
    hook_ = FrameHooks::AddEventListener([this](const PlatformEvent& e) { Write(e); });
}

InputTrackRecorder::~InputTrackRecorder() {
    // The listener goes before the file closes, so no event can reach Write with a closed file.
    FrameHooks::Remove(hook_);
    if (file_) std::fclose(file_);
}

void InputTrackRecorder::Write(const PlatformEvent& e) {
    if (!InputTrack::IsRecorded(e.kind)) return;
    // The height is asked for at each event, so a resize during recording is followed. With no
    // height function it is 0, and y is written negated.
    std::string line = InputTrack::ToJsonLine({Time::frameCount(), e}, screenHeight_ ? screenHeight_() : 0);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), file_);
    // Flushing each line hands it to the system at once, so events already written survive a crash
    // of the program.
    std::fflush(file_);
    ++written_;
}

InputTrackHost::InputTrackHost(std::unique_ptr<IPlatformHost> inner, std::vector<TrackEvent> track)
    : inner_(std::move(inner)), track_(std::move(track)) {}

void InputTrackHost::PollEvents(std::vector<PlatformEvent>& out) {
    // Real input comes first and track events are appended after it. The comparison with the
    // current frame also delivers overdue events: with frames 3, 3 and 10, a first poll at frame 5
    // adds two and leaves the third for frame 10. The next_ index moves past each delivered event,
    // so none is repeated.
    inner_->PollEvents(out);
    const int64_t frame = Time::frameCount();
    while (next_ < track_.size() && track_[next_].frame <= frame) out.push_back(track_[next_++].event);
}

}  // namespace plat
