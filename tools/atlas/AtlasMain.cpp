// orefall-atlas: rasterises the SVG art into atlases (see AtlasBuilder.hpp and content/art/README.md).
//   orefall-atlas <art-folder> <output-folder>
#include "tools/atlas/AtlasBuilder.hpp"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: orefall-atlas <art-folder> <output-folder>\n", stderr);
        return 2;
    }
    try {
        ore::tools::AtlasBuildOptions options;
        options.artDir = argv[1];
        options.outDir = argv[2];
        for (const auto& name : ore::tools::BuildAtlases(options))
            std::printf("orefall-atlas: %s\n", name.c_str());
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orefall-atlas: %s\n", e.what());
        return 1;
    }
}
