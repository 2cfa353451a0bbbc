/*
 * Turns life-cycle calls into text lines that tests compare as a whole with an expected order. The
 * per-frame calls are noted only while logFrames is on, so a test can limit the journal to changes
 * of state.
 */
#pragma once
// A component that writes every life-cycle call it gets into a shared journal, for order tests.
#include "platform/scene/GameObject.hpp"

#include <string>
#include <vector>

namespace scenetest {

// Being inline, the function has one static vector for the whole program, whose lines stay until a
// test clears them.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Probe : public plat::Component {
public:
    std::string label = "probe";
    bool logFrames = true;
    static void DescribeFields(plat::FieldList<Probe>& f) {
        f.Field("label", &Probe::label).Field("logFrames", &Probe::logFrames);
    }

protected:
    // The label is read at the time of the call, so renaming a probe affects only later lines.
    void Note(const char* what) { Journal().push_back(label + "." + what); }
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override {
        if (logFrames) Note("FixedUpdate");
    }
    void Update() override {
        if (logFrames) Note("Update");
    }
    void LateUpdate() override {
        if (logFrames) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
};

}  // namespace scenetest
