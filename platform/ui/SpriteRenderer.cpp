#include "platform/ui/SpriteRenderer.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/WorldDraw.hpp"

namespace plat {

const std::optional<Sprite>& SpriteRenderer::sprite() {
    const bool stale =
        resolvedName_ != spriteName || (!sprite_ && generation_ != Image::ResolverGeneration());
    if (stale) {
        resolvedName_ = spriteName;
        generation_ = Image::ResolverGeneration();
        sprite_ = Image::ResolveSprite(spriteName);
    }
    return sprite_;
}

// A scene torn down without its disable pass (an engine going away) still leaves no pointer behind.
SpriteRenderer::~SpriteRenderer() {
    WorldDraw::Untrack(this);
}

void SpriteRenderer::OnEnable() {
    WorldDraw::Track(this);
}
void SpriteRenderer::OnDisable() {
    WorldDraw::Untrack(this);
}

void SpriteRenderer::SetSprite(const std::string& key) {
    spriteName = key;
}

}  // namespace plat
