#pragma once
// The application architecture: one object that owns the models of the application and runs its commands.
//
// - Models are registered in the architecture's Init step (RegisterModel), one instance per type, and handed
//   out by their exact type (GetModel). Start() runs Init once and then each model's OnInit once, in
//   registration order. A model asked for before its turn (by an earlier model's OnInit) is initialised at
//   that moment, so every model handed out has been initialised; a model reached again during its own OnInit
//   is handed out as it is. OnInit runs once whatever happens: if it throws, the exception reaches whoever
//   caused the initialisation and the step is not run again; the model is never handed out half-built: every
//   later GetModel of it throws ModelInitError naming it and the first failure.
// - SendCommand runs a command object at once, on the caller's thread, to its end, and gives back what the
//   command's OnExecute returns. Commands may send commands (and so may listeners they trigger); nothing is
//   queued. The command is handed the architecture that runs it, so it reaches models the same way.
// - AppArchitecture<T> is the shared instance of a concrete architecture: Instance() creates it on first use
//   (the only lock guards that creation) and starts it.
// Main thread only (apart from the creation lock). The architecture outlives its models; a command object
// must not use its architecture after that architecture has been reset (tests only).
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/TestResets.hpp"

namespace plat {

class Architecture;

// A model was asked for whose initialisation failed.
class ModelInitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What models, commands and controllers (screens, world components) use to reach the architecture.
class ArchitectureAccess {
public:
    virtual ~ArchitectureAccess() = default;
    virtual Architecture& GetArchitecture() const = 0;

    template <typename M>
    M& GetModel() const;
    template <typename C>
    decltype(auto) SendCommand(C&& command) const;
};

// Base of the models. A model overrides OnInit only: the architecture calls it once, after registration.
class Model : public ArchitectureAccess {
public:
    Architecture& GetArchitecture() const override;

protected:
    virtual void OnInit() = 0;

private:
    friend class Architecture;
    enum class State { Registered, Initialising, Ready, Failed };
    Architecture* architecture_ = nullptr;
    State state_ = State::Registered;
    std::string failure_;
};

namespace detail {
class CommandBase : public ArchitectureAccess {
public:
    Architecture& GetArchitecture() const override;

private:
    friend class plat::Architecture;
    Architecture* architecture_ = nullptr;
};
}  // namespace detail

// Base of the commands: the sender fills the public fields and sends it; OnExecute does the work and may
// return a value (TResult) to the sender.
template <typename TResult = void>
class Command : public detail::CommandBase {
public:
    using Result = TResult;

protected:
    virtual TResult OnExecute() = 0;

private:
    friend class Architecture;
    TResult Run() { return OnExecute(); }
};

class Architecture {
public:
    Architecture() = default;
    virtual ~Architecture() = default;
    Architecture(const Architecture&) = delete;
    Architecture& operator=(const Architecture&) = delete;

    // Runs Init and then the models' OnInit, once; later calls return at once.
    void Start();
    bool IsStarted() const { return started_; }

    // Registers the one model of its type; a second model of the same type is a programming error.
    template <typename M>
    M& RegisterModel(std::unique_ptr<M> model) {
        static_assert(std::is_base_of_v<Model, M>, "a model derives from plat::Model");
        if (!model) throw std::invalid_argument("RegisterModel: no model given");
        auto [it, inserted] = models_.try_emplace(std::type_index(typeid(M)), nullptr);
        if (!inserted) {
            throw std::logic_error(std::string("RegisterModel: a model of this type exists: ") +
                                   typeid(M).name());
        }
        M& ref = *model;
        ref.architecture_ = this;
        it->second = model.get();
        order_.push_back(std::move(model));
        return ref;
    }

    // The registered model of the type, initialised. An unregistered type is a programming error.
    template <typename M>
    M& GetModel() {
        auto it = models_.find(std::type_index(typeid(M)));
        if (it == models_.end()) {
            throw std::logic_error(std::string("GetModel: no model of this type is registered: ") +
                                   typeid(M).name());
        }
        InitModel(*it->second);
        if (it->second->state_ == Model::State::Failed) {
            throw ModelInitError(std::string("GetModel: the model ") + typeid(M).name() +
                                 " failed to initialise: " + it->second->failure_);
        }
        return static_cast<M&>(*it->second);
    }

    template <typename C>
    decltype(auto) SendCommand(C&& command) {
        using Cmd = std::remove_reference_t<C>;
        static_assert(std::is_base_of_v<detail::CommandBase, Cmd>, "a command derives from plat::Command");
        static_assert(!std::is_const_v<Cmd>, "a command is run through a non-const object");
        command.architecture_ = this;
        return static_cast<Command<typename Cmd::Result>&>(command).Run();
    }

protected:
    // Registers the models (and nothing else runs before it).
    virtual void Init() = 0;

private:
    void InitModel(Model& model);

    std::unordered_map<std::type_index, Model*> models_;
    std::vector<std::unique_ptr<Model>> order_;  // registration order; owns the models
    bool started_ = false;
    bool starting_ = false;
};

// The shared instance of a concrete architecture T (T derives from AppArchitecture<T> and overrides Init).
template <typename T>
class AppArchitecture : public Architecture {
public:
    static T& Instance() {
        T* instance = nullptr;
        {
            std::lock_guard<std::mutex> lock(Mutex());
            if (!Slot()) {
                Slot().reset(new T());
                TestResets::Add(&AppArchitecture<T>::ResetForTests);
            }
            instance = Slot().get();
        }
        instance->Start();  // returns at once when started (or starting, for a model that asks during init)
        return *instance;
    }
    static void ResetForTests() {
        std::lock_guard<std::mutex> lock(Mutex());
        Slot().reset();
    }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> slot;
        return slot;
    }
    static std::mutex& Mutex() {
        static std::mutex mutex;
        return mutex;
    }
};

template <typename M>
M& ArchitectureAccess::GetModel() const {
    return GetArchitecture().template GetModel<M>();
}

template <typename C>
decltype(auto) ArchitectureAccess::SendCommand(C&& command) const {
    return GetArchitecture().SendCommand(std::forward<C>(command));
}

}  // namespace plat
