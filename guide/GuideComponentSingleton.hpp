#pragma once
// Base of the tutorial's scene-component singletons. Instance finds the component in the loaded scenes (or
// creates it on a new kept object named "(Singleton) {type}") and registers it; after the registered instance
// has been destroyed (the application quits) it answers nullptr with a warning. A duplicate that removes
// itself leaves the flag alone. The lookup is guarded by a re-entrant lock: a component's creation hook may
// ask for Instance while it is being added, and that nested lookup finds and registers it. ResetForTests
// forgets the instance and the flag.
#include "framework/core/TypeName.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TestResets.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

#include <mutex>

namespace ore::Lintor {

template <typename T>
class GuideComponentSingleton : public plat::Component {
public:
    static T* Instance() {
        if (m_ApplicationIsQuitting) {
            plat::Log::Warning(
                "[Singleton] Instance {0} already destroyed on application quit. Won't create again - "
                "returning null.",
                ShortTypeName<T>());
            return nullptr;
        }
        std::lock_guard<std::recursive_mutex> lock(m_Lock);
        if (!m_Instance.Get()) {
            plat::TestResets::Add(&GuideComponentSingleton<T>::ResetForTests);
            const auto found = plat::GameObject::FindObjectsOfType<T>();
            if (found.size() > 1)
                plat::Log::Error(
                    "[Singleton] Something went really wrong - there should never be more than 1 singleton! "
                    "Reopening "
                    "the scene might fix it.");
            if (!found.empty()) {
                m_Instance = found.front();
                plat::Log::Info("[Singleton] Using instance already created: " +
                                found.front()->gameObject()->name());
            } else {
                auto* object = plat::GameObject::Create("(Singleton) " + ShortTypeName<T>());
                T* created = object->template AddComponent<T>();
                m_Instance = created;
                plat::Object::DontDestroyOnLoad(object);
                plat::Log::Info(
                    "[Singleton] An instance of {0} is needed in the scene, so '{1}' was created with "
                    "DontDestroyOnLoad.",
                    ShortTypeName<T>(), object->name());
            }
        }
        return m_Instance.Get();
    }

    static void ResetForTests() {
        m_Instance.Reset();
        m_ApplicationIsQuitting = false;
    }

protected:
    void OnDestroy() override {
        if (m_Instance.Get() == this) m_ApplicationIsQuitting = true;
    }

private:
    static inline plat::Ref<T> m_Instance;
    static inline std::recursive_mutex m_Lock;
    static inline bool m_ApplicationIsQuitting = false;
};

}  // namespace ore::Lintor
