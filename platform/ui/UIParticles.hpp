#pragma once
// UIParticles: draws the particles of the ParticlePlayer on its object, as copies of one sprite thrown out
// from the centre of its rectangle while the player plays: `count` particles leave in a ring (each turned a
// little off the even spacing and given its own speed, the same every time), travel up to `spread` rectangle
// widths, slowing down, spin at `spin` degrees per second, grow or shrink from `startScale` to `endScale` of
// the rectangle and fade out over the last `fadeFrom`..1 of the player's duration. Nothing is drawn while the
// player does not play (a burst that removes itself when it ends sets the player's destroyOnEnd).
// Document fields: the graphic's ("color", "raycastTarget"), "sprite" (an atlas sprite key, as an Image's),
// "count" (8), "spread" (2), "spin" (180), "startScale" (1), "endScale" (0.4), "fadeFrom" (0.4).
#include "platform/ui/Graphic.hpp"

#include <glm/vec2.hpp>

#include <optional>
#include <string>
#include <vector>

namespace plat {

class ParticlePlayer;

class UIParticles : public Graphic {
public:
    std::string spriteName;
    int count = 8;
    float spread = 2;
    float spin = 180;
    float startScale = 1;
    float endScale = 0.4f;
    float fadeFrom = 0.4f;

    static void DescribeFields(FieldList<UIParticles>& f) {
        DescribeGraphicFields(f);
        f.Field("sprite", &UIParticles::spriteName)
            .Field("count", &UIParticles::count)
            .Field("spread", &UIParticles::spread)
            .Field("spin", &UIParticles::spin)
            .Field("startScale", &UIParticles::startScale)
            .Field("endScale", &UIParticles::endScale)
            .Field("fadeFrom", &UIParticles::fadeFrom);
    }

    struct Particle {
        glm::vec2 offset;  // from the rectangle's centre, in rectangle widths
        float scale = 1;   // of the rectangle
        float degrees = 0;
        float alpha = 1;
    };
    // Where the particles are at `t` of a `duration`-second play.
    std::vector<Particle> At(double t, double duration) const;
    // The particles now (none while the player does not play, or without one).
    std::vector<Particle> Current() const;

    void Draw(Renderer& renderer, const RectF& rect, Color tint) override;

private:
    const ParticlePlayer* player() const;
};

}  // namespace plat
