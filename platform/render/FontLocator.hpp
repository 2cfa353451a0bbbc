#pragma once
// Finds a font file that covers Chinese as well as Latin text: the bundled WenQuanYi Micro Hei location
// first, then other known CJK fonts, then a search of the font folders fontconfig reads (system, local and
// the user's), preferring CJK-looking names, then any TrueType/OpenType file. Empty when the machine has no
// font.
#include <string>

namespace plat {

std::string FindDefaultFontPath();

}  // namespace plat
