#pragma once
// RectMask2D: clips the drawing and the raycast hits of everything below its object to its rectangle
// (scroll views, lists).
#include "platform/scene/Component.hpp"

namespace plat {

class RectMask2D : public Component {};

}  // namespace plat
