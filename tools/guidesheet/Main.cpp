/*
 * Hands the arguments after the program name to RunGuideSheetTool and returns its result as the
 * exit code.
 */
#include "tools/guidesheet/GuideSheetTool.hpp"

#include "platform/core/Log.hpp"

#include <iostream>

int main(int argc, char** argv) {
    plat::Log::SetTerminalEnabled(false);  // the tool reports its own faults
    return ore::tools::RunGuideSheetTool(std::vector<std::string>(argv + 1, argv + argc), std::cout,
                                         std::cerr);
}
