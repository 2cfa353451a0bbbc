#include "platform/arch/Architecture.hpp"

namespace plat {

Architecture& Model::GetArchitecture() const {
    if (architecture_ == nullptr) throw std::logic_error("Model used before it was registered");
    return *architecture_;
}

Architecture& detail::CommandBase::GetArchitecture() const {
    if (architecture_ == nullptr) throw std::logic_error("Command used outside SendCommand");
    return *architecture_;
}

void Architecture::Start() {
    if (started_ || starting_) return;
    starting_ = true;
    // The start runs once: after an exception the architecture counts as started, and models that were not
    // initialised yet initialise when first asked for.
    struct Done {
        Architecture& a;
        ~Done() {
            a.starting_ = false;
            a.started_ = true;
        }
    } done{*this};
    Init();
    // By index: an OnInit may reach later models, which then initialise early.
    for (size_t i = 0; i < order_.size(); ++i) InitModel(*order_[i]);
}

void Architecture::InitModel(Model& model) {
    if (model.state_ != Model::State::Registered) return;
    model.state_ = Model::State::Initialising;
    try {
        model.OnInit();
    } catch (const std::exception& e) {
        model.state_ = Model::State::Failed;
        model.failure_ = e.what();
        throw;
    } catch (...) {
        model.state_ = Model::State::Failed;
        model.failure_ = "an exception that is not a std::exception";
        throw;
    }
    model.state_ = Model::State::Ready;
}

}  // namespace plat
