// Writes the picture fuzz target's seeds into the folder given: small PNG files of each colour
// layout the image library writes and JPEG files at two qualities, made here so that no picture
// file needs to be kept in the repository.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

SDL_Surface* Gradient(int w, int h, Uint32 format) {
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Uint8* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            p[0] = Uint8(x * 255 / w), p[1] = Uint8(y * 255 / h), p[2] = Uint8((x + y) * 7), p[3] = Uint8(255 - x * 3);
        }
    if (format == SDL_PIXELFORMAT_RGBA32) return rgba;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(rgba, format, 0);
    SDL_FreeSurface(rgba);
    return converted;
}

bool Png(const std::filesystem::path& file, int w, int h, Uint32 format) {
    SDL_Surface* s = Gradient(w, h, format);
    bool ok = s && IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

bool Jpeg(const std::filesystem::path& file, int w, int h, int quality) {
    SDL_Surface* s = Gradient(w, h, SDL_PIXELFORMAT_RGB24);
    bool ok = s && IMG_SaveJPG(s, file.string().c_str(), quality) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::filesystem::create_directories(folder);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    bool ok = Png(folder / "rgba.png", 16, 12, SDL_PIXELFORMAT_RGBA32) &&
              Png(folder / "rgb.png", 9, 5, SDL_PIXELFORMAT_RGB24) &&
              Png(folder / "one-pixel.png", 1, 1, SDL_PIXELFORMAT_RGBA32) &&
              Jpeg(folder / "low.jpg", 24, 16, 10) && Jpeg(folder / "high.jpg", 33, 17, 90);
    IMG_Quit();
    if (!ok) std::fprintf(stderr, "could not write the picture seeds: %s\n", IMG_GetError());
    return ok ? 0 : 1;
}
