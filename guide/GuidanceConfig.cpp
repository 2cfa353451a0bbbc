/*
 * Gives the names under which the area and follow enums are written out.
 */
#include "guide/GuidanceConfig.hpp"

namespace ore::Lintor {

const char* AreaTypeName(AreaType type) {
    return type == AreaType::World ? "World" : "UI";
}
const char* FollowTypeName(FollowType type) {
    return type == FollowType::Fixed ? "Fixed" : "Follow";
}

}  // namespace ore::Lintor
