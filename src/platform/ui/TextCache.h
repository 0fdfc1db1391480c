// Fonts and rendered lines of text. A line is rasterised once per (text, pixel size, weight) in
// white and tinted when drawn, so a label that changes colour or fades costs no new texture.
// A missing font file gives one log line and then measures and draws as nothing. A font is open
// per pixel size and weight, and only the most recently used few stay open: each holds a FreeType
// face and a shaper font (about 130 KiB), and layout's best fit tries many sizes. (Setting one
// open font to each size in turn crashed in the font library after some thousands of changes.)
#pragma once

#include "platform/render/Texture.h"

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

class TextCache {
public:
    static TextCache& Instance();

    TextCache();
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Pixels; 0 when the font cannot be loaded.
    int MeasureWidth(std::string_view text, int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);
    // White glyphs on clear; nothing for empty text or a missing font.
    std::shared_ptr<Texture> GetLine(std::string_view text, int pixelSize, bool bold);

    // Where the fonts come from; changing a path drops the fonts loaded from the old one.
    void SetFontPaths(std::string regular, std::string bold);
    const std::string& regularPath() const { return regularPath_; }
    const std::string& boldPath() const { return boldPath_; }

    // Lines kept, and the pixel memory they may take; the least recently drawn go first.
    void SetCapacity(std::size_t lines);
    void SetByteBudget(std::size_t bytes);
    std::size_t size() const { return lines_.size(); }
    std::size_t bytes() const { return bytes_; }
    void Clear();

    std::uint64_t hits() const { return hits_; }
    std::uint64_t misses() const { return misses_; }
    // Times a font was opened (a size not open yet, or one closed before to make room).
    std::uint64_t fontOpens() const { return fontOpens_; }
    void ResetStats() { hits_ = misses_ = fontOpens_ = 0; }
    // Fonts open now, at most maxOpenFonts(); the least recently used is closed first.
    int openFonts() const { return static_cast<int>(fonts_.size()); }
    std::size_t maxOpenFonts() const { return maxOpenFonts_; }
    void SetMaxOpenFonts(std::size_t n);

    static constexpr const char* kDefaultRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static constexpr const char* kDefaultBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

private:
    TTF_Font* Font(int pixelSize, bool bold);
    void CloseFonts();
    void CloseOldestFont();

    std::string regularPath_ = kDefaultRegular;
    std::string boldPath_ = kDefaultBold;
    struct OpenFont {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        bool bold = false;
        std::uint64_t lastUse = 0;
    };
    std::vector<OpenFont> fonts_;
    std::size_t maxOpenFonts_ = 8;  // more than one screen uses; the whole game lays out some 50
    std::uint64_t useClock_ = 0;
    bool failed_[2] = {false, false};  // a file that failed to open (regular, bold) is not tried again
    bool ttfReady_ = false;

    struct Entry {
        std::shared_ptr<Texture> texture;
        std::list<std::string>::iterator lru;
    };
    std::unordered_map<std::string, Entry> lines_;
    std::list<std::string> lru_;  // front = most recently used
    void Evict();
    std::size_t capacity_ = 2048;
    std::size_t byteBudget_ = 32u << 20;  // a few screens of distinct labels
    std::size_t bytes_ = 0;
    std::uint64_t hits_ = 0, misses_ = 0, fontOpens_ = 0;
};
