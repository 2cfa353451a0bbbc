#pragma once
// A data-binding value converter from a key to a sprite: Convert gives the sprite stored under the key, or
// nullopt for no key or a key it does not hold; ConvertBack is not supported (std::logic_error).
#include "platform/assets/AssetObject.hpp"

#include <map>
#include <optional>
#include <stdexcept>

namespace ore {

template <typename TKey>
class SpriteConverter {
public:
    explicit SpriteConverter(std::map<TKey, plat::Sprite> sprites) : sprites_(std::move(sprites)) {}
    std::optional<plat::Sprite> Convert(const std::optional<TKey>& key) const {
        if (!key) return std::nullopt;
        auto it = sprites_.find(*key);
        if (it == sprites_.end()) return std::nullopt;
        return it->second;
    }
    TKey ConvertBack(const plat::Sprite&) const {
        throw std::logic_error("SpriteConverter cannot convert back");
    }

private:
    std::map<TKey, plat::Sprite> sprites_;
};

}  // namespace ore
