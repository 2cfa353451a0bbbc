// e2e helper: exits 0 when the PNG shows the mine: enough pixels of the cell tiles' wood and of the ores'
// rock, each at least its share of the picture (seen directly or through the tutorial's dim), else 1 naming
// what is missing.
//   mine-shot FILE
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

namespace {

struct Wanted {
    const char* what;
    int r, g, b;
    double share;  // of the sampled pixels
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: mine-shot FILE\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // Colours of content/art/UnitAtlas (palette.txt): the tiles' wood, the ores' rock.
    const Wanted wanted[] = {
        {"cell tiles (wood)", 0x8a, 0x6a, 0x45, 0.02},
        {"ores (rock)", 0x6e, 0x60, 0x7f, 0.002},
    };
    // The first minutes run under the tutorial's dim (its mask colour, 72% opaque): a colour seen through it
    // counts.
    auto dim = [](int c, double mask) { return static_cast<int>(c * 0.28 + mask * 255 * 0.72 + 0.5); };
    auto near = [](const uint8_t* p, int r, int g, int b) {
        return std::abs(p[0] - r) <= 8 && std::abs(p[1] - g) <= 8 && std::abs(p[2] - b) <= 8;
    };
    int status = 0;
    auto* px = static_cast<const uint8_t*>(s->pixels);
    for (const Wanted& w : wanted) {
        long hits = 0, total = 0;
        for (int y = 0; y < s->h; y += 2) {
            for (int x = 0; x < s->w; x += 2) {
                const uint8_t* p = px + y * s->pitch + x * 4;
                ++total;
                if (near(p, w.r, w.g, w.b) || near(p, dim(w.r, 0.02), dim(w.g, 0.03), dim(w.b, 0.08))) ++hits;
            }
        }
        const double share = total ? static_cast<double>(hits) / static_cast<double>(total) : 0;
        std::printf("%s: %.2f%% of the picture\n", w.what, share * 100);
        if (share < w.share) {
            std::fprintf(stderr, "too little %s: %.3f%% (want %.3f%%)\n", w.what, share * 100, w.share * 100);
            status = 1;
        }
    }
    SDL_FreeSurface(s);
    return status;
}
