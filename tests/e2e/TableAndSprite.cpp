// e2e helper: exits 0 when the screenshots of the real program show (1) a design table read at start-up on
// the screen and (2) a package sprite drawn, else 1 naming what is missing.
//   table-and-sprite SHIPPED SHIPPED_AGAIN CHANGED_SHEET NO_SPRITE
// SHIPPED and SHIPPED_AGAIN are two runs over the shipped content; CHANGED_SHEET ran over a copy whose summon
// table asks another price; NO_SPRITE over a copy whose UI atlas no longer names the buttons' green sprite.
// (1) Pixels that differ between SHIPPED and CHANGED_SHEET but not between the two shipped runs (the clocks
//     on screen differ from run to run) are the table's value reaching the screen: enough of them must exist.
// (2) The buttons' green (the atlas sprite "button_active": green well above red and blue) covers a share of
//     SHIPPED, and next to nothing of NO_SPRITE, where the same buttons fall back to the grey placeholder.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

SDL_Surface* Load(const char* path) {
    SDL_Surface* loaded = IMG_Load(path);
    if (!loaded) {
        std::fprintf(stderr, "cannot read %s: %s\n", path, IMG_GetError());
        std::exit(1);
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return s;
}

const uint8_t* Pixel(const SDL_Surface* s, int x, int y) {
    return static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

bool Same(const uint8_t* a, const uint8_t* b) {
    return std::memcmp(a, b, 3) == 0;
}

double GreenShare(const SDL_Surface* s) {
    long hits = 0, total = 0;
    for (int y = 0; y < s->h; y += 2) {
        for (int x = 0; x < s->w; x += 2) {
            const uint8_t* p = Pixel(s, x, y);
            ++total;
            if (p[1] >= 40 && p[1] * 2 > p[0] * 3 && p[1] * 5 > p[2] * 6) ++hits;
        }
    }
    return total ? static_cast<double>(hits) / static_cast<double>(total) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: table-and-sprite SHIPPED SHIPPED_AGAIN CHANGED_SHEET NO_SPRITE\n");
        return 2;
    }
    SDL_Surface* shipped = Load(argv[1]);
    SDL_Surface* again = Load(argv[2]);
    SDL_Surface* changed = Load(argv[3]);
    SDL_Surface* noSprite = Load(argv[4]);
    for (SDL_Surface* s : {again, changed, noSprite}) {
        if (s->w != shipped->w || s->h != shipped->h) {
            std::fprintf(stderr, "the screenshots differ in size\n");
            return 1;
        }
    }
    int status = 0;
    long byTable = 0, byClock = 0;
    for (int y = 0; y < shipped->h; ++y) {
        for (int x = 0; x < shipped->w; ++x) {
            const uint8_t* a = Pixel(shipped, x, y);
            if (!Same(a, Pixel(again, x, y))) {
                ++byClock;
            } else if (!Same(a, Pixel(changed, x, y))) {
                ++byTable;
            }
        }
    }
    std::printf("pixels changed by the sheet: %ld (by the clock between runs: %ld)\n", byTable, byClock);
    if (byTable < 150) {
        std::fprintf(stderr, "the changed table value did not reach the screen (%ld pixels)\n", byTable);
        status = 1;
    }
    const double drawn = GreenShare(shipped), fallback = GreenShare(noSprite);
    std::printf("buttons' atlas green: %.2f%% of the picture (%.2f%% without the sprite)\n", drawn * 100,
                fallback * 100);
    if (drawn < 0.02 || fallback > 0.005) {
        std::fprintf(stderr, "the package sprite is not what draws the buttons\n");
        status = 1;
    }
    for (SDL_Surface* s : {shipped, again, changed, noSprite}) SDL_FreeSurface(s);
    return status;
}
