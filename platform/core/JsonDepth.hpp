#pragma once
// Nesting bound for JSON that comes from outside the program (the preferences store, a package, a host, the
// network). The JSON library and our readers walk nested values recursively, so a text nested tens of
// thousands of levels deep would overflow the stack; such a text is refused before it is parsed.
//
// JsonNestingDepth counts the deepest run of open arrays and objects, skipping strings (with their escapes);
// it does not validate the text (the parser still does). CheckJsonDepth throws JsonDepthError when the depth
// is past kMaxJsonDepth. Stateless; any thread.
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace plat {

// Far deeper than any record, sheet, manifest or template we write (a 100-level scene hierarchy stays below
// it).
inline constexpr size_t kMaxJsonDepth = 256;

class JsonDepthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

size_t JsonNestingDepth(std::string_view text);
void CheckJsonDepth(std::string_view text, size_t maxDepth = kMaxJsonDepth);

}  // namespace plat
