/*
 * Measures with HarfBuzz how characters sit next to each other, for laying out text later without
 * shaping it. Pairs sizes a face that Open keeps per file, then shapes each character alone and
 * before every other, in 1/64 pixel units.
 */
#include "engine/sdl/SdlGlyphShaper.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>

namespace engine {

SdlGlyphShaper::~SdlGlyphShaper() {
    // Users go before what they use: HarfBuzz's font does not own the FreeType face, and the face
    // needs its library.
    if (buffer) hb_buffer_destroy(buffer);
    for (Face& f : faces) {
        if (f.font) hb_font_destroy(f.font);
        if (f.face) FT_Done_Face(f.face);
    }
    if (library) FT_Done_FreeType(library);
}

SdlGlyphShaper::Face* SdlGlyphShaper::Open(const std::string& file) {
    for (Face& f : faces)
        if (f.file == file) return f.face ? &f : nullptr;
    if (!library && FT_Init_FreeType(&library) != 0) library = nullptr;
    Face f;
    f.file = file;
    if (library && FT_New_Face(library, file.c_str(), 0, &f.face) == 0) {
        f.font = hb_ft_font_create(f.face, nullptr);
        // SDL_ttf's own flags for light hinting: other flags give other advances.
        hb_ft_font_set_load_flags(f.font, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT);
    } else {
        f.face = nullptr;
    }
    // A file that fails is kept with a null face, so asking for it again does not open it again.
    faces.push_back(f);
    return faces.back().face ? &faces.back() : nullptr;
}

bool SdlGlyphShaper::Pairs(const std::string& file, int pixelSize, std::string_view characters,
                           std::vector<Pair>& pairs) {
    Face* f = Open(file);
    if (!f || FT_Set_Char_Size(f->face, 0, pixelSize * 64, 0, 0) != 0) return false;
    // HarfBuzz must be told after each size change, or it would go on shaping at the previous
    // scale.
    hb_ft_font_changed(f->font);
    if (!buffer) buffer = hb_buffer_create();
    const size_t n = characters.size();
    // One row per character, its last column for the character alone: with 19 characters, the
    // second one's pairs start at 20 and its lone entry is 39.
    pairs.assign(n * (n + 1), {});
    for (size_t a = 0; a < n; ++a)
        for (size_t b = 0; b <= n; ++b) {
            const char text[2] = {characters[a], b < n ? characters[b] : '\0'};
            hb_buffer_reset(buffer);
            hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
            hb_buffer_add_utf8(buffer, text, b < n ? 2 : 1, 0, -1);
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(f->font, buffer, nullptr, 0);
            unsigned int count = 0;
            const hb_glyph_position_t* at = hb_buffer_get_glyph_positions(buffer, &count);
            // Pairs is then only partly filled, so it must not be used after false.
            if (count != (b < n ? 2u : 1u)) return false;  // a ligature: not laid out glyph by glyph
            pairs[a * (n + 1) + b] = {at[0].x_advance, count > 1 ? at[1].x_offset : 0};
        }
    return true;
}

}  // namespace engine
