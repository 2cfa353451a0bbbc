/*
 * Keeps named nodes and moves between them, calling their hooks in a fixed order: OnExit of the
 * old node, then OnEnter of the new one.
 */
#include "framework/utils/StateMachine.hpp"

#include <stdexcept>

namespace ore {

void StateMachine::AddNode(const std::string& name, std::unique_ptr<IStateNode> node) {
    if (!node || nodes_.count(name)) throw std::logic_error("state node already added or empty: " + name);
    IStateNode& ref = *node;
    nodes_.emplace(name, std::move(node));
    // Runs after the node is stored, so OnCreate can already use the machine with this node in it.
    ref.OnCreate(*this);
}

IStateNode& StateMachine::Find(const std::string& name) {
    auto it = nodes_.find(name);
    if (it == nodes_.end()) throw std::logic_error("no state node named " + name);
    return *it->second;
}

void StateMachine::Run(const std::string& entryNode) {
    ChangeState(entryNode);
}

void StateMachine::ChangeState(const std::string& name) {
    // Looked up first, so an unknown name throws before the current node is left.
    IStateNode& next = Find(name);
    if (!current_.empty()) Find(current_).OnExit();
    previous_ = current_;
    current_ = name;
    // Raised before OnEnter, so the entering node reads its own epoch.
    ++epoch_;
    next.OnEnter();
}

void StateMachine::Update() {
    if (!current_.empty()) Find(current_).OnUpdate();
}

const std::any& StateMachine::GetBlackboardValue(const std::string& key) const {
    static const std::any empty;
    auto it = blackboard_.find(key);
    return it == blackboard_.end() ? empty : it->second;
}

}  // namespace ore
