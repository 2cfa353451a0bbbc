// orefall-pack: builds an asset package from a package folder.
//   orefall-pack <package-folder> <output-folder> [--name NAME] [--version VERSION]
//   orefall-pack --list <package-folder> [--name NAME] [--version VERSION]   (prints the manifest, writes
//   nothing)
#include "tools/packager/PackageBuilder.hpp"

#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Returns 2 so that main can pass it straight on; a failed build gives 1 instead.
int Usage() {
    std::fputs(
        "usage: orefall-pack <package-folder> <output-folder> [--name NAME] [--version VERSION]\n"
        "       orefall-pack --list <package-folder> [--name NAME] [--version VERSION]\n",
        stderr);
    return 2;
}

}  // namespace

// Collects options and folders in any order, then checks the folder count and runs the build.
int main(int argc, char** argv) {
    ore::tools::PackageBuildOptions options;
    std::vector<std::string> positional;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--list") {
            options.listOnly = true;
        } else if ((arg == "--name" || arg == "--version") && i + 1 < argc) {
            (arg == "--name" ? options.name : options.version) = argv[++i];
        } else if (!arg.empty() && arg.front() == '-') {
            // Also reached when --name or --version is the last argument, as there is no value
            // left to take. A value itself may start with a dash: "--name -x" sets the name to
            // "-x".
            return Usage();
        } else {
            positional.emplace_back(arg);
        }
    }
    // Checked after the loop, because --list may come after the folder and changes the count from
    // two to one.
    if (positional.size() != (options.listOnly ? 1u : 2u)) return Usage();
    options.source = positional[0];
    if (!options.listOnly) options.output = positional[1];
    try {
        // Called in list mode too; options.listOnly carries the mode, and the returned manifest is
        // then printed.
        auto manifest = ore::tools::BuildPackage(options);
        if (options.listOnly) {
            std::fputs(manifest.ToText().c_str(), stdout);
        } else {
            std::printf("orefall-pack: %s %s, %zu assets -> %s\n", manifest.Package().c_str(),
                        manifest.Version().c_str(), manifest.Entries().size(),
                        options.output.string().c_str());
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "orefall-pack: %s\n", e.what());
        return 1;
    }
}
