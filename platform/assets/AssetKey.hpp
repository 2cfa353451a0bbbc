#pragma once
// The one test every asset key passes before it is looked up: locations, aliases and file names inside a
// package, and built-in resource paths. A key is relative text over [A-Za-z0-9_./-]; "..", a leading "/",
// backslashes and NUL are refused. Keys are only ever looked up in a manifest or resource index, never joined
// onto a folder as they stand, so a refused key is simply a missing asset.
#include <string_view>

namespace plat {

bool IsValidAssetKey(std::string_view key);

}  // namespace plat
