#pragma once
// The states a window passes through. A show runs CREATE_* (first time only), ENTER_ANIMATION_BEGIN, VISIBLE,
// ENTER_ANIMATION_END, ACTIVATED; a hide runs PASSIVATED, EXIT_ANIMATION_BEGIN, INVISIBLE,
// EXIT_ANIMATION_END; a dismissal hides a visible window first, then DISMISS_BEGIN, DISMISS_END.
#include <string_view>

namespace plat {

enum class WindowState {
    NONE,
    CREATE_BEGIN,
    CREATE_END,
    ENTER_ANIMATION_BEGIN,
    VISIBLE,
    ENTER_ANIMATION_END,
    ACTIVATED,
    PASSIVATED,
    EXIT_ANIMATION_BEGIN,
    INVISIBLE,
    EXIT_ANIMATION_END,
    DISMISS_BEGIN,
    DISMISS_END,
};

std::string_view WindowStateName(WindowState state);

}  // namespace plat
