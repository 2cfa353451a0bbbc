#pragma once
// A small state machine of named nodes with a blackboard of named values and one current node. Changing state
// exits the current node and enters the next; Update steps the current node. Every change bumps Epoch, so
// work a node started on a later frame can tell that its node has been left (or re-entered) and stop. Main
// thread only.
#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace ore {

class StateMachine;

class IStateNode {
public:
    virtual ~IStateNode() = default;
    virtual void OnCreate(StateMachine& machine) = 0;
    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;
};

class StateMachine {
public:
    // Adds a node under a name (std::logic_error when the name is taken) and calls its OnCreate.
    void AddNode(const std::string& name, std::unique_ptr<IStateNode> node);
    // Enters the first node (std::logic_error for an unknown name).
    void Run(const std::string& entryNode);
    void ChangeState(const std::string& name);
    void Update();

    const std::string& CurrentNode() const { return current_; }
    const std::string& PreviousNode() const { return previous_; }
    uint64_t Epoch() const { return epoch_; }

    void SetBlackboardValue(const std::string& key, std::any value) { blackboard_[key] = std::move(value); }
    // The value, or an empty std::any when the key was never set.
    const std::any& GetBlackboardValue(const std::string& key) const;

private:
    IStateNode& Find(const std::string& name);
    std::map<std::string, std::unique_ptr<IStateNode>> nodes_;
    std::map<std::string, std::any> blackboard_;
    std::string current_;
    std::string previous_;
    uint64_t epoch_ = 0;
};

}  // namespace ore
