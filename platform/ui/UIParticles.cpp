/*
 * Works out where the sparks of a burst are and paints them, without keeping any state for them
 * between frames. Draw asks Current, which reads the clock of the ParticlePlayer on the same
 * object and hands it to At, and At derives each particle from its index and the time alone.
 * Asking twice for one time therefore gives the same picture, and the play can be sampled at any
 * moment.
 */
#include "platform/ui/UIParticles.hpp"

#include "platform/anim/ParticlePlayer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// A fixed pseudo-random value in 0..1 for a particle index and a channel.
float Jitter(int i, int channel) {
    const float x = std::sin(float(i) * 12.9898f + float(channel) * 78.233f) * 43758.547f;
    // Subtracting the floor, not truncating, keeps the result positive for a negative sine too.
    return x - std::floor(x);
}

}  // namespace

const ParticlePlayer* UIParticles::player() const {
    return gameObject()->GetComponent<ParticlePlayer>();
}

std::vector<UIParticles::Particle> UIParticles::At(double t, double duration) const {
    std::vector<Particle> out;
    if (count <= 0 || duration <= 0) return out;
    const float p = float(std::clamp(t / duration, 0.0, 1.0));
    // Halfway through (p = 0.5) a particle has already covered 0.75 of its way.
    const float travel = 1 - (1 - p) * (1 - p);  // fast out, slowing down
    // With fadeFrom 0.4, p = 0.7 gives a fade of 0.5. A fadeFrom of 1 or more never fades, which
    // also avoids dividing by zero.
    const float fade = fadeFrom < 1 ? std::clamp((p - fadeFrom) / (1 - fadeFrom), 0.0f, 1.0f) : 0.0f;
    out.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        // The jitter is at most 0.3 of the spacing either way (13.5 of 45 degrees for 8
        // particles), so neighbours never swap places.
        const float angle = 6.2831853f * (float(i) + (Jitter(i, 0) - 0.5f) * 0.6f) / float(count);
        const float reach = spread * (0.6f + 0.4f * Jitter(i, 1)) * travel;
        Particle q;
        q.offset = {std::cos(angle) * reach, std::sin(angle) * reach};
        q.scale = startScale + (endScale - startScale) * p;
        q.degrees = (Jitter(i, 2) * 360.0f) + spin * float(t) * (Jitter(i, 3) < 0.5f ? -1.0f : 1.0f);
        q.alpha = 1 - fade;
        out.push_back(q);
    }
    return out;
}

std::vector<UIParticles::Particle> UIParticles::Current() const {
    const ParticlePlayer* pp = player();
    if (!pp || !pp->IsPlaying()) return {};
    // The lower bound keeps fmod below from dividing by zero when a looping player has no
    // duration.
    const double duration = pp->loop ? std::max(0.01f, pp->duration) : pp->duration;
    return At(pp->loop ? std::fmod(pp->time(), duration) : pp->time(), duration);
}

void UIParticles::Draw(Renderer& renderer, const RectF& rect, Color tint) {
    const std::vector<Particle> particles = Current();
    if (particles.empty()) return;
    const std::optional<Sprite> sprite = spriteName.empty() ? std::nullopt : Image::ResolveSprite(spriteName);
    const TextureId tex = sprite ? AtlasTexture(renderer, sprite->atlas) : 0;
    const glm::vec2 centre{rect.x + rect.w / 2, rect.y + rect.h / 2};
    for (const Particle& q : particles) {
        const float w = rect.w * q.scale, h = rect.h * q.scale;
        // Both offsets scale by the width, so the ring stays round in a rectangle that is not
        // square.
        const RectF dest{centre.x + q.offset.x * rect.w - w / 2, centre.y + q.offset.y * rect.w - h / 2, w,
                         h};
        Color c = tint;
        c.a *= q.alpha;
        if (c.a <= 0) continue;
        if (!tex) {
            renderer.DrawPlaceholder(dest, spriteName);
            continue;
        }
        const RectF source{float(sprite->rect.x), float(sprite->rect.y), float(sprite->rect.w),
                           float(sprite->rect.h)};
        renderer.DrawTexture(tex, source, dest, c, q.degrees);
    }
}

}  // namespace plat
