// Frame-loop and instantiation costs: a frame over 10,000 updating components, and cloning a 50-node
// template.
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/scene/Engine.hpp"
#include "platform/scene/Instantiate.hpp"
#include "platform/scene/Transform.hpp"

#include <benchmark/benchmark.h>

using namespace plat;

namespace {

class Spinner : public Component {
public:
    float angle = 0;
    float speed = 1;
    int ticks = 0;
    // Speed and Angle are described under their field names; ticks is left out, so it is plain
    // runtime state of the component.
    static void DescribeFields(FieldList<Spinner>& f) {
        f.Field("Speed", &Spinner::speed).Field("Angle", &Spinner::angle);
    }

protected:
    void Update() override {
        angle += speed * Time::deltaTime();
        ++ticks;
    }
};

class Tagger : public Component {
public:
    std::string label;
    Ref<GameObject> target;
    static void DescribeFields(FieldList<Tagger>& f) {
        f.Field("Label", &Tagger::label).Field("Target", &Tagger::target);
    }
};

void FrameOf10000UpdatingComponents(benchmark::State& state) {
    Log::SetTerminalEnabled(false);
    Engine engine;
    for (int i = 0; i < 10000; ++i) GameObject::Create("Unit")->AddComponent<Spinner>();
    // One untimed step, so that whatever the new components need on their first frame stays out of
    // the measured loop.
    engine.Step();
    for (auto _ : state) engine.Step();
    // Counts component updates rather than frames, so the reported rate is per Spinner.
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(FrameOf10000UpdatingComponents)->Unit(benchmark::kMicrosecond);

void Instantiate50NodeTemplate(benchmark::State& state) {
    Log::SetTerminalEnabled(false);
    Engine engine;
    auto tpl = Template::Create("Unit");
    GameObject* root = tpl->Root();
    root->AddComponent<Spinner>();
    std::vector<GameObject*> nodes{root};
    for (int i = 1; i < 50; ++i) {
        // Gives each node up to three children: nodes 1 to 3 hang under the root, 4 to 6 under
        // node 1, and node 49 under node 16, since (49 - 1) / 3 = 16. The parent's index is always
        // below i, so it is already in the list.
        GameObject* parent = nodes[size_t(i - 1) / 3];
        GameObject* g = GameObject::Create("Node" + std::to_string(i), parent);
        g->transform()->SetLocalPosition({float(i), 0, 0});
        auto* t = g->AddComponent<Tagger>();
        t->label = "node";
        // Each of the 49 Taggers points back at the root, so the template also holds references
        // between its own objects, not just plain values.
        t->target = root;
        // Even i from 2 to 48 adds 24 Spinners, 25 with the root's.
        if (i % 2 == 0) g->AddComponent<Spinner>();
        nodes.push_back(g);
    }
    std::vector<GameObject*> clones;
    for (auto _ : state) {
        clones.push_back(Instantiate(*tpl));
        // Clones are destroyed in batches of 200 with the timer paused, which keeps destruction
        // out of the result and caps the live clones at 200 * 50 = 10,000 nodes.
        if (clones.size() == 200) {
            state.PauseTiming();
            for (GameObject* c : clones) Object::DestroyImmediate(c);
            clones.clear();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(Instantiate50NodeTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
