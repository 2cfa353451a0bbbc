/*
 * Binds each animation component type to the name string that the component registry knows it by,
 * so documents using these names rely on the strings.
 */
#include "platform/anim/AnimComponents.hpp"

#include "platform/anim/Animator.hpp"
#include "platform/anim/FeedbackPlayer.hpp"
#include "platform/anim/ParticlePlayer.hpp"

namespace plat {

void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<FeedbackPlayer>("FeedbackPlayer");
    ComponentRegistry::Register<ParticlePlayer>("ParticlePlayer");
}

}  // namespace plat
