#pragma once
// Image: a sprite (a sub-asset of an atlas) drawn over the rectangle, tinted by the colour.
// Kinds: Simple (stretched; preserveAspect fits it inside), Sliced (the border, in sprite pixels, keeps its
// size and the middle stretches), Tiled (repeated at its pixel size), Filled (a part of it by fillMethod,
// fillOrigin and fillAmount 0..1, e.g. a radial cooldown or a progress bar).
// The serialised "sprite" is the sprite's key ("<atlas location>/<sprite name>"); the UI resolves it through
// the sprite resolver the start-up installs (SetSpriteResolver). A sprite that does not resolve, or has no
// pixels, draws as the placeholder with its name.
#include "platform/assets/AssetObject.hpp"
#include "platform/ui/Graphic.hpp"

#include <functional>
#include <optional>
#include <vector>

namespace plat {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
// fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 0 bottom-left,
// 1 top-left, 2 top-right, 3 bottom-right; Radial180 0 bottom, 1 left, 2 top, 3 right; Radial360 0 bottom,
// 1 right, 2 top, 3 left.

class Image : public Graphic {
public:
    std::string spriteName;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;
    glm::vec4 border{0, 0, 0, 0};  // left, bottom, right, top in sprite pixels (Sliced)

    static void DescribeFields(FieldList<Image>& f) {
        DescribeGraphicFields(f);
        f.Field("sprite", &Image::spriteName)
            .Field("type", &Image::type)
            .Field("fillMethod", &Image::fillMethod)
            .Field("fillOrigin", &Image::fillOrigin)
            .Field("fillAmount", &Image::fillAmount)
            .Field("fillClockwise", &Image::fillClockwise)
            .Field("preserveAspect", &Image::preserveAspect)
            .Field("border", &Image::border);
    }

    using SpriteResolver = std::function<std::optional<Sprite>(const std::string& key)>;
    // Images whose sprite did not resolve look it up again through a new resolver; found sprites stay.
    static void SetSpriteResolver(SpriteResolver resolver);
    // Looks a key up through the installed resolver (nullopt without one); for other sprite users (the
    // world).
    static std::optional<Sprite> ResolveSprite(const std::string& key);
    // Bumped by every new resolver, so a user that failed to resolve can try again.
    static int ResolverGeneration();

    // The sprite now shown (resolved from spriteName on first need), or nullopt.
    const std::optional<Sprite>& sprite();
    void SetSprite(std::optional<Sprite> sprite);
    void SetFillAmount(float amount);

    // The filled part of the unit square (0..1 both ways), as triangles, for the fill settings.
    static std::vector<glm::vec2> FillGeometry(FillMethod method, int origin, float amount, bool clockwise);

    void Draw(Renderer& renderer, const RectF& rect, Color tint) override;

private:
    std::optional<Sprite> sprite_;
    std::string resolvedName_;
    bool resolved_ = false;
    int generation_ = 0;
};

// Atlas pixels as renderer textures, made once per atlas and renderer.
TextureId AtlasTexture(Renderer& renderer, const AssetPtr& atlas);

}  // namespace plat
