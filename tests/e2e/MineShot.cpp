// e2e helper: exits 0 when the PNG shows the mine: enough pixels of the cell tiles' wood and of the ores'
// rock, each at least its share of the picture, else 1 naming what is missing.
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
    int status = 0;
    auto* px = static_cast<const uint8_t*>(s->pixels);
    for (const Wanted& w : wanted) {
        long hits = 0, total = 0;
        for (int y = 0; y < s->h; y += 2) {
            for (int x = 0; x < s->w; x += 2) {
                const uint8_t* p = px + y * s->pitch + x * 4;
                ++total;
                if (std::abs(p[0] - w.r) <= 8 && std::abs(p[1] - w.g) <= 8 && std::abs(p[2] - w.b) <= 8)
                    ++hits;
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
