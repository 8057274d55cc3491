// The yardstick for the game's start-up: a bare SDL2 program as anyone would write it. It opens a 540×960
// window with an accelerated renderer (vsync asked), loads six PNGs and a TTF font, draws them and quits
// after one frame, or keeps drawing them every frame for --seconds S, 60 frames a second (it waits for the
// next sixtieth itself too, as the game does: SDL's software renderer says it has vsync and waits for none).
//
//   bare_sdl --pngs DIR --font FILE [--seconds S]
//   bare_sdl --make-pngs SPRITES_DIR OUT_DIR    (setup: six of the game's sprites as PNGs, not timed)
//
// With ICEBERRY_FIRST_PRESENT_FILE set, the wall-clock time right after the first frame was presented is
// written to that file (seconds since the epoch), the same hook the game has; so is the allocation
// counter's frame mark after every present (tools/alloc_counter/count.sh --bare counts its allocations).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {
const char* const names[6] = {"background", "tile_ice", "penguin_run0", "coin_gold", "bomb", "fish"};
const int sizes[6][2] = {{540, 960}, {156, 53}, {96, 96}, {39, 39}, {45, 45}, {54, 36}};

int MakePngs(const std::string& sprites, const std::string& out) {
    for (int i = 0; i < 6; ++i) {
        std::string svg = sprites + "/" + names[i] + ".svg";
        SDL_RWops* rw = SDL_RWFromFile(svg.c_str(), "rb");
        SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, sizes[i][0], sizes[i][1]) : nullptr;
        if (rw) SDL_RWclose(rw);
        std::string png = out + "/" + names[i] + ".png";
        if (!s || IMG_SavePNG(s, png.c_str()) != 0) {
            std::fprintf(stderr, "bare_sdl: cannot make %s from %s: %s\n", png.c_str(), svg.c_str(),
                         SDL_GetError());
            return 1;
        }
        SDL_FreeSurface(s);
    }
    return 0;
}

void StampFirstPresent() {
    const char* path = std::getenv("ICEBERRY_FIRST_PRESENT_FILE");
    if (!path || !*path) return;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    if (FILE* f = std::fopen(path, "w")) {
        std::fprintf(f, "%lld.%06ld\n", static_cast<long long>(now.tv_sec), now.tv_nsec / 1000);
        std::fclose(f);
    }
}
}  // namespace

int main(int argc, char** argv) {
    std::string pngs, font;
    double seconds = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--make-pngs" && i + 2 < argc) return MakePngs(argv[i + 1], argv[i + 2]);
        if (a == "--pngs" && i + 1 < argc) {
            pngs = argv[++i];
        } else if (a == "--font" && i + 1 < argc) {
            font = argv[++i];
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: bare_sdl --pngs DIR --font FILE [--seconds S]\n");
            return 2;
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, SDL_WINDOW_SHOWN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
               : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    SDL_Texture* textures[6] = {};
    for (int i = 0; i < 6; ++i) {
        std::string path = pngs + "/" + names[i] + ".png";
        textures[i] = IMG_LoadTexture(renderer, path.c_str());
        if (!textures[i]) {
            std::fprintf(stderr, "bare_sdl: %s: %s\n", path.c_str(), IMG_GetError());
            return 1;
        }
    }
    TTF_Init();
    TTF_Font* ttf = TTF_OpenFont(font.c_str(), 48);
    if (!ttf) {
        std::fprintf(stderr, "bare_sdl: %s: %s\n", font.c_str(), TTF_GetError());
        return 1;
    }
    SDL_Surface* words = TTF_RenderUTF8_Blended(ttf, "Iceberry 135", SDL_Color{255, 255, 255, 255});
    SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, words);
    SDL_FreeSurface(words);

    using FrameMark = void (*)();
    const auto frameMark = reinterpret_cast<FrameMark>(dlsym(RTLD_DEFAULT, "iceberry_alloc_frame_mark"));
    Uint64 start = SDL_GetTicks64();
    bool first = true, running = true;
    int frame = 0;
    while (running) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 12, 18, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, textures[0], nullptr, nullptr);
        for (int i = 1; i < 6; ++i) {
            int x = (frame * (i + 1) + i * 80) % 540;
            SDL_Rect at{x, 200 + i * 120, sizes[i][0], sizes[i][1]};
            SDL_RenderCopy(renderer, textures[i], nullptr, &at);
        }
        SDL_Rect at{150, 80, 0, 0};
        SDL_QueryTexture(text, nullptr, nullptr, &at.w, &at.h);
        SDL_RenderCopy(renderer, text, nullptr, &at);
        SDL_RenderPresent(renderer);
        if (frameMark) frameMark();
        if (first) StampFirstPresent();
        first = false;
        ++frame;
        const Uint64 due = start + static_cast<Uint64>(frame) * 1000 / 60, now = SDL_GetTicks64();
        if (due > now) SDL_Delay(static_cast<Uint32>(due - now));
        if (static_cast<double>(SDL_GetTicks64() - start) >= seconds * 1000) running = false;
    }
    SDL_DestroyTexture(text);
    TTF_CloseFont(ttf);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
