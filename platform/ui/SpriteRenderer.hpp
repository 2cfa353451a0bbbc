#pragma once
// SpriteRenderer: draws a sprite of an atlas in the world at its object's position (WorldDraw.hpp).
// - Billboard: an upright picture facing the camera, `size` world units wide and high, the pivot (0..1 of the
//   picture, default bottom centre) at the object's position.
// - Flat: lying on the ground plane (width along x, height along z), the pivot at the position.
// Object scale multiplies the size. "sprite" is the sprite's key ("<atlas location>/<sprite name>"), resolved
// through the UI's sprite resolver (Image::SetSpriteResolver); a key that does not resolve draws as the named
// placeholder. sortingOrder breaks ties of equal depth and orders flat sprites among themselves.
#include "platform/assets/AssetObject.hpp"
#include "platform/render/Color.hpp"
#include "platform/scene/Component.hpp"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace plat {

enum class SpriteMode { Billboard = 0, Flat = 1 };

class SpriteRenderer : public Component {
public:
    std::string spriteName;
    SpriteMode mode = SpriteMode::Billboard;
    glm::vec2 size{1, 1};
    glm::vec2 pivot{0.5f, 0};
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false;

    static void DescribeFields(FieldList<SpriteRenderer>& f) {
        f.Field("sprite", &SpriteRenderer::spriteName)
            .Field("mode", &SpriteRenderer::mode)
            .Field("size", &SpriteRenderer::size)
            .Field("pivot", &SpriteRenderer::pivot)
            .Field("color", &SpriteRenderer::color)
            .Field("sortingOrder", &SpriteRenderer::sortingOrder)
            .Field("flipX", &SpriteRenderer::flipX);
    }

    ~SpriteRenderer() override;

    // The sprite now shown (resolved on first need, looked up again after a new resolver), or nullopt.
    const std::optional<Sprite>& sprite();
    void SetSprite(const std::string& key);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::optional<Sprite> sprite_;
    std::string resolvedName_;
    int generation_ = -1;
};

}  // namespace plat
