// e2e helper: exits 0 when the PNG exists, has the expected size and is not one flat colour (at least a few
// distinct colours and some bright text pixels), else 1 with the reason.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <set>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: png-not-blank FILE [WIDTH HEIGHT]\n");
        return 2;
    }
    SDL_Surface* loaded = IMG_Load(argv[1]);
    if (!loaded) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (argc >= 4 && (s->w != std::atoi(argv[2]) || s->h != std::atoi(argv[3]))) {
        std::fprintf(stderr, "size %dx%d, expected %sx%s\n", s->w, s->h, argv[2], argv[3]);
        return 1;
    }
    std::set<uint32_t> colours;
    long bright = 0;
    auto* px = static_cast<const uint8_t*>(s->pixels);
    for (int y = 0; y < s->h; y += 2) {
        for (int x = 0; x < s->w; x += 2) {
            const uint8_t* p = px + y * s->pitch + x * 4;
            colours.insert(p[0] << 16 | p[1] << 8 | p[2]);
            if (p[0] > 200 && p[1] > 200 && p[2] > 200) ++bright;
        }
    }
    SDL_FreeSurface(s);
    if (colours.size() < 3 || bright < 100) {
        std::fprintf(stderr, "blank picture: %zu colours, %ld bright pixels\n", colours.size(), bright);
        return 1;
    }
    std::printf("%zu colours, %ld bright pixels\n", colours.size(), bright);
    return 0;
}
