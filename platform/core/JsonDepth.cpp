/*
 * Finds the deepest nesting of a JSON text in one loop, without recursion, so even extreme depth
 * costs no stack, and throws when that depth is past the caller's limit.
 */
#include "platform/core/JsonDepth.hpp"

#include <algorithm>
#include <string>

namespace plat {

size_t JsonNestingDepth(std::string_view text) {
    size_t depth = 0, deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skipping the byte after a backslash keeps an escaped quote from ending the string
            // early.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                deepest = std::max(deepest, ++depth);
                break;
            case ']':
            case '}':
                // An unmatched closer is ignored; below zero the unsigned count would wrap to a
                // huge depth.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

void CheckJsonDepth(std::string_view text, size_t maxDepth) {
    const size_t depth = JsonNestingDepth(text);
    if (depth > maxDepth) {
        throw JsonDepthError("the JSON text is nested " + std::to_string(depth) + " levels deep (at most " +
                             std::to_string(maxDepth) + ")");
    }
}

}  // namespace plat
