/*
 * Opens fonts, measures text and renders lines to textures, keeping both the fonts and the lines
 * within limits. Measuring and rendering both get their font from Font, which reuses an open one
 * or opens it and closes the least recently used. GetLine looks in lines_ first and renders on a
 * miss; lru_ holds the same keys in order of use and tells Evict what to drop. Finished textures
 * do not depend on their font staying open.
 */
#include "platform/ui/TextCache.h"

#include "platform/sys/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <iterator>

TextCache& TextCache::Instance() {
    // Never destroyed: at exit the font library's own state may already be gone, and closing a
    // font then frees through it (a crash seen at the end of a long benchmark run).
    static TextCache* cache = new TextCache;
    return *cache;
}

// An already running font library is used as it is. If starting it fails, ttfReady_ stays false,
// Font returns null and text measures as 0.
TextCache::TextCache() {
    if (TTF_WasInit() || TTF_Init() == 0) {
        ttfReady_ = true;
    } else {
        Log::Error(std::string("Can not start the font renderer: ") + TTF_GetError());
    }
}

TextCache::~TextCache() {
    Clear();
    CloseFonts();
}

void TextCache::CloseFonts() {
    for (OpenFont& f : fonts_) TTF_CloseFont(f.font);
    fonts_.clear();
}

// Line keys hold size, weight and text but not the path, so without Clear the old font's pictures
// would still be found. Resetting failed_ lets the new files be tried.
void TextCache::SetFontPaths(std::string regular, std::string bold) {
    Clear();
    CloseFonts();
    failed_[0] = failed_[1] = false;
    regularPath_ = std::move(regular);
    boldPath_ = std::move(bold);
}

void TextCache::CloseOldestFont() {
    auto oldest = std::min_element(fonts_.begin(), fonts_.end(),
                                   [](const OpenFont& a, const OpenFont& b) { return a.lastUse < b.lastUse; });
    if (oldest == fonts_.end()) return;
    TTF_CloseFont(oldest->font);
    fonts_.erase(oldest);
}

void TextCache::SetMaxOpenFonts(std::size_t n) {
    maxOpenFonts_ = std::max<std::size_t>(1, n);
    while (fonts_.size() > maxOpenFonts_) CloseOldestFont();
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    if (!ttfReady_ || pixelSize <= 0) return nullptr;
    // Clamped before the lookup, so requests for 600 and 512 share one open font.
    pixelSize = std::min(pixelSize, 512);
    for (OpenFont& f : fonts_)
        if (f.pixelSize == pixelSize && f.bold == bold) {
            f.lastUse = ++useClock_;
            return f.font;
        }
    if (failed_[bold ? 1 : 0]) return nullptr;
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        // One failure stops further opening for this weight at every size until SetFontPaths.
        // Sizes already open are still found by the loop above.
        failed_[bold ? 1 : 0] = true;
        Log::Warning("Can not load font " + path + ": text is not drawn");
        return nullptr;
    }
    ++fontOpens_;
    // The font handed out stays open at least until the next call.
    while (fonts_.size() >= maxOpenFonts_) CloseOldestFont();
    // Added after room was made, so the new font cannot be the one closed. With a limit of 8 and
    // eight open, the loop leaves seven.
    fonts_.push_back(OpenFont{font, pixelSize, bold, ++useClock_});
    return font;
}

int TextCache::MeasureWidth(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) return 0;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return 0;
    int w = 0, h = 0;
    // The library needs a terminated string, which a string_view does not promise.
    std::string s(text);
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextCache::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Font(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

std::shared_ptr<Texture> TextCache::GetLine(std::string_view text, int pixelSize, bool bold) {
    if (text.empty()) return nullptr;
    // Bold "Play" at 21 pixels becomes "21b|Play". The weight letter ends the digits, so text that
    // starts with a number cannot be mistaken for part of the size.
    std::string key;
    key.reserve(text.size() + 8);
    key.append(std::to_string(pixelSize)).push_back(bold ? 'b' : 'r');
    key.push_back('|');
    key.append(text);
    auto it = lines_.find(key);
    if (it != lines_.end()) {
        ++hits_;
        // Splicing moves the node without invalidating iterators, so the one stored in the entry
        // stays good.
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return it->second.texture;
    }
    ++misses_;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    std::string s(text);
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) {
        Log::Warning(std::string("Can not render text: ") + TTF_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> texture = Texture::FromSurface(surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    // The key goes into the list first because the entry stores an iterator to it.
    lru_.push_front(key);
    lines_[key] = Entry{texture, lru_.begin()};
    // Counted at four bytes a pixel: 200 by 24 adds 19,200. Evict must subtract by the same
    // formula.
    bytes_ += static_cast<std::size_t>(texture->width()) * texture->height() * 4;
    Evict();
    return texture;
}

// The newest line always stays, however big: it is about to be drawn.
void TextCache::Evict() {
    while (lru_.size() > 1 && (lines_.size() > capacity_ || bytes_ > byteBudget_)) {
        auto it = lines_.find(lru_.back());
        if (it != lines_.end()) {
            const Texture& t = *it->second.texture;
            // The minimum keeps the unsigned total from wrapping below zero. A caller still
            // holding the shared pointer keeps its texture after the entry is gone.
            bytes_ -= std::min(bytes_, static_cast<std::size_t>(t.width()) * t.height() * 4);
            lines_.erase(it);
        }
        lru_.pop_back();
    }
}

void TextCache::SetCapacity(std::size_t lines) {
    capacity_ = std::max<std::size_t>(1, lines);
    Evict();
}

void TextCache::SetByteBudget(std::size_t bytes) {
    // A budget of 0 still leaves one line, since Evict stops there.
    byteBudget_ = bytes;
    Evict();
}

// Map, list and byte count have to be reset together. Open fonts and the statistics are kept.
void TextCache::Clear() {
    lines_.clear();
    lru_.clear();
    bytes_ = 0;
}
