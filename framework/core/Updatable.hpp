#pragma once
// Updatable: the frame driver of a world unit. It turns the frame loop's calls into three notifications for
// the objects bound to it: OnStart once before the first frame, then OnUpdate and OnLateUpdate every
// UpdateLmt frames with the frame time accumulated over those frames times TimeScale. While paused nothing is
// counted or called (a component paused before its first frame never starts).
//
// Each frame: Update counts the frame and adds Time::deltaTime (scaled seconds) to the accumulator, then
// calls OnUpdate when the count reached UpdateLmt; LateUpdate calls OnLateUpdate under the same test, then
// tests again (listeners may have changed the limit or paused) and resets count and time. The accumulator
// holds unscaled seconds; TimeScale applies when handing them out. While alive it listens for
// UpdateChangedMsg on the global event bus (nothing in the game sends it). Bound contexts that are scene
// objects are held weakly: one that dies first is simply no longer called. Main thread.
#include "platform/arch/ListenerList.hpp"
#include "platform/arch/Registration.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/ComponentRegistry.hpp"

namespace ore {

class Updatable : public plat::Component {
public:
    class IUpdatableImpl {
    public:
        virtual ~IUpdatableImpl() = default;
        virtual void OnStart() = 0;
        virtual void OnUpdate(float deltaTime) = 0;
        virtual void OnLateUpdate(float deltaTime) = 0;
    };

    struct UpdateChangedMsg {
        bool IsPaused = false;
        float TimeScale = 1.0f;
    };

    plat::ListenerList<> OnStart;
    plat::ListenerList<float> OnUpdate;
    plat::ListenerList<float> OnLateUpdate;
    float TimeScale = 1.0f;
    int UpdateLmt = 1;

    bool IsPaused() const { return m_IsPaused; }
    void SetIsPaused(bool paused) { m_IsPaused = paused; }

    // Adds ctx's three operations to the three lists; binding twice calls them twice.
    void BindContext(IUpdatableImpl* ctx);
    void SetUpdateCnt(int i) { UpdateLmt = i; }
    void Pause() { m_IsPaused = true; }
    void Resume() { m_IsPaused = false; }
    void OnUpdateChange(const UpdateChangedMsg& msg);

    static void DescribeFields(plat::FieldList<Updatable>& f) {
        f.Field("TimeScale", &Updatable::TimeScale).Field("UpdateLmt", &Updatable::UpdateLmt);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool m_IsPaused = false;
    int m_UpdateCnt = 0;
    float m_DeltaTime = 0.0f;
    plat::Registration m_ChangeRegistration;
};

}  // namespace ore
