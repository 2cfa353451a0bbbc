// orefall-contentcheck <package dir>: validates the sheets and level assets of a package folder and prints
// one line per issue. Exit status 0 when the content passes, 1 when it has issues, 2 on wrong usage.
#include "tools/contentcheck/ContentCheck.hpp"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <package dir>\n", argv[0]);
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "%s: not a folder\n", argv[1]);
        return 2;
    }
    const auto issues = ore::contentcheck::CheckDirectory(dir);
    for (const auto& issue : issues.All()) std::printf("%s\n", issue.ToString().c_str());
    if (issues.Empty()) {
        std::printf("content of %s passes\n", argv[1]);
        return 0;
    }
    std::printf("%zu issue(s) in %s\n", issues.Size(), argv[1]);
    return 1;
}
