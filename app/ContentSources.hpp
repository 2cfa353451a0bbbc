#pragma once
// Where the design data comes from in the program: Benrow reads its sheets from the default package, through
// the resource loader's text load ("DefaultPackage"), from the first table access on. Main thread only.
namespace ore::app {

void InstallContentSources();

}  // namespace ore::app
