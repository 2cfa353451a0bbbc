#pragma once
// Registers the animation components under their document names ("Animator", "FeedbackPlayer",
// "ParticlePlayer"). The start-up calls it once before any template is loaded; calling it again is harmless.
namespace plat {

void RegisterAnimComponents();

}  // namespace plat
