#pragma once
#include <string>

#include "engine/render/Picture.h"

struct SDL_Surface;

namespace engine {

// Pictures on the disk: reads a PNG (or any picture SDL_image knows) into a Picture, so tests can look
// at a screenshot without SDL of their own, and writes a surface as a PNG.
class SdlPictureFile {
  public:
    // False (and a log line) when the file cannot be read as a picture.
    static bool Load(const std::string& path, Picture& picture);
    // Encodes the surface as a PNG in memory and writes it out, checking every write and the close:
    // a full disk or a failing device is an error (`error` says what failed), never a silent
    // empty file. A partial file is removed again.
    static bool SavePng(SDL_Surface* surface, const std::string& path, std::string& error);
};

}  // namespace engine
