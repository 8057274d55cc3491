#include "engine/sdl/software/SdlTextureReader.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/sdl/software/SdlSoftwareOutput.h"

using engine::SdlSoftwareOutput;
using engine::SdlTextureReader;

// A software renderer's streaming picture is read where SDL keeps it, and what SDL writes there later is
// what is read: the pixels are SDL's own, not a copy made once. Any other texture has no such place.
TEST(SdlTextureReaderTest, AStreamingPicturesPixelsAreReadWhereSdlKeepsThem) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(renderer, nullptr);
    SDL_Texture* picture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SdlSoftwareOutput::Streaming(), 30, 20);
    std::vector<std::uint32_t> pixels(30 * 20);
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0x80000000u | static_cast<std::uint32_t>(i);
    SDL_UpdateTexture(picture, nullptr, pixels.data(), 30 * 4);
    const std::uint32_t* at = SdlTextureReader::Where(picture, 30);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(std::vector<std::uint32_t>(at, at + pixels.size()), pixels);
    for (std::uint32_t& p : pixels) p ^= 0x00ffffffu;
    SDL_UpdateTexture(picture, nullptr, pixels.data(), 30 * 4);
    EXPECT_EQ(SdlTextureReader::Where(picture, 30), at);
    EXPECT_EQ(std::vector<std::uint32_t>(at, at + pixels.size()), pixels);

    EXPECT_EQ(SdlTextureReader::Where(picture, 29), nullptr);  // rows not of that length
    SDL_Texture* still =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 30, 20);
    SDL_Texture* opaque =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB888, SdlSoftwareOutput::Streaming(), 30, 20);
    EXPECT_EQ(SdlTextureReader::Where(still, 30), nullptr);
    EXPECT_EQ(SdlTextureReader::Where(opaque, 30), nullptr);
    EXPECT_EQ(SdlTextureReader::Where(nullptr, 30), nullptr);
    SDL_DestroyTexture(opaque);
    SDL_DestroyTexture(still);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}
