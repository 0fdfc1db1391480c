/*
 * Packs sprites into one file and loads them back one at a time. The file holds a tagged head,
 * then an index of names with offsets and lengths, then one record per sprite: fixed-size metadata
 * followed by four bytes a pixel. Writing fills the index with zeros first and patches it as the
 * records are laid down. Reading goes in two steps: ReadIndex checks the head and index without
 * touching pixels, and ReadSprite then uses one of its entries to fetch a single record.
 */
#include "platform/render/SpritePack.h"

#include "platform/sys/PackFile.h"

#include <cmath>
#include <set>

namespace SpritePack {

namespace {

constexpr const char* kTag = "SGSPRITE";
constexpr std::uint32_t kMaxIndexBytes = 1u << 20;
// width, height, filter, rect (4), pivot (2), pixels per unit, borders (4)
constexpr std::size_t kMetaBytes = 14 * 4;

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

// The whole list is checked before any bytes are built, and Save comes last, so a refused list
// never reaches the file.
bool Write(const std::filesystem::path& file, const std::vector<std::shared_ptr<Sprite>>& sprites,
           std::string& error) {
    std::set<const Texture*> seen;
    for (const auto& s : sprites) {
        if (!s || !s->texture || s->name.empty() || s->name.size() > kMaxNameLength) {
            error = "a sprite without a texture or a usable name";
            return false;
        }
        // One texture a sprite: a loaded sprite gets a texture of its own, so a shared one would split.
        if (!seen.insert(s->texture.get()).second || s->texture->name != s->name) {
            error = "sprite " + s->name + " shares its texture or names it differently";
            return false;
        }
    }
    if (sprites.size() > kMaxSprites) {
        error = "too many sprites";
        return false;
    }
    PackWriter w(kTag);
    w.U32(static_cast<std::uint32_t>(sprites.size()));
    const std::size_t indexBytesAt = w.size();
    w.U32(0);
    std::vector<std::size_t> offsetAt;
    for (const auto& s : sprites) {
        w.Str(s->name);
        // Remembers where this entry's offset and length sit; both stay 0 until the record is
        // written and its place is known.
        offsetAt.push_back(w.size());
        w.U32(0);
        w.U32(0);
    }
    // Counts the entries only, so the 4 bytes of the length field itself are taken off.
    w.PatchU32(indexBytesAt, static_cast<std::uint32_t>(w.size() - indexBytesAt - 4));
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const Sprite& s = *sprites[i];
        const Texture& t = *s.texture;
        const std::size_t start = w.size();
        w.U32(static_cast<std::uint32_t>(t.width()));
        w.U32(static_cast<std::uint32_t>(t.height()));
        w.U32(t.filterMode == FilterMode::Point ? 1u : 0u);
        for (int v : {s.rect.x, s.rect.y, s.rect.width, s.rect.height}) w.U32(static_cast<std::uint32_t>(v));
        for (float v : {s.pivotX, s.pivotY, s.pixelsPerUnit, s.borderLeft, s.borderBottom, s.borderRight, s.borderTop})
            w.F32(v);
        w.Raw(t.pixels(), static_cast<std::size_t>(t.width()) * t.height() * 4);
        w.PatchU32(offsetAt[i], static_cast<std::uint32_t>(start));
        w.PatchU32(offsetAt[i] + 4, static_cast<std::uint32_t>(w.size() - start));
    }
    return w.Save(file, error);
}

std::optional<Index> ReadIndex(const std::filesystem::path& file, std::string& error) {
    // Tag, the 4 bytes Header reads after it, sprite count and index length: 20 bytes, so the
    // index starts at byte 20.
    constexpr std::size_t kHead = 8 + 4 + 4 + 4;
    std::uint64_t fileSize = 0;
    auto head = PackFile::ReadTagged(file, kTag, kHead, fileSize, error);
    if (!head) return std::nullopt;
    PackReader r(*head);
    r.Header(kTag);
    const std::uint32_t count = r.U32(), indexBytes = r.U32();
    if (count > kMaxSprites || indexBytes > kMaxIndexBytes) {
        error = "index out of its limits";
        return std::nullopt;
    }
    auto indexBytesRead = PackFile::ReadRange(file, kHead, indexBytes);
    if (!indexBytesRead) {
        error = "index cut short";
        return std::nullopt;
    }
    PackReader ir(*indexBytesRead);
    Index index{file, {}};
    index.entries.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry e;
        e.name = ir.Str(kMaxNameLength);
        e.offset = ir.U32();
        e.length = ir.U32();
        // Offsets count from the start of the file, so a record can't begin inside the head or
        // index. Testing the offset against the file size first keeps the subtraction from
        // wrapping: in a 1000-byte file, offset 900 allows a length of at most 100.
        if (!ir.ok() || e.name.empty() || e.offset < kHead + indexBytes || e.length < kMetaBytes ||
            e.offset > fileSize || e.length > fileSize - e.offset) {
            error = "index entry " + std::to_string(i) + " is broken or lies outside the file";
            return std::nullopt;
        }
        index.entries.push_back(std::move(e));
    }
    return index;
}

// Reopens the file by the path kept in the index, so the file must still be the one that was
// indexed.
std::shared_ptr<Sprite> ReadSprite(const Index& index, const Entry& entry, std::string& error) {
    auto metaBytes = PackFile::ReadRange(index.file, entry.offset, kMetaBytes);
    if (!metaBytes) {
        error = "record of " + entry.name + " cut short";
        return nullptr;
    }
    PackReader r(*metaBytes);
    const std::uint32_t w = r.U32(), h = r.U32(), filter = r.U32();
    // 64 bits keep position plus size from overflowing. A negative value stored by Write comes
    // back as a huge one (-1 as 4294967295) and fails the bounds test.
    std::int64_t rect[4];
    for (std::int64_t& v : rect) v = r.U32();
    float f[7];
    for (float& v : f) v = r.F32();
    // The length must match exactly: a 2 by 3 texture needs 56 + 24 = 80 bytes. These limits are
    // checked before the texture is allocated, so a broken size can't ask for huge memory.
    bool ok = r.ok() && w >= 1 && h >= 1 && w <= kMaxSide && h <= kMaxSide && filter <= 1 &&
              entry.length == kMetaBytes + std::uint64_t{w} * h * 4 && rect[0] + rect[2] <= w && rect[1] + rect[3] <= h &&
              f[2] > 0;
    for (float v : f) ok = ok && Finite(v);
    if (!ok) {
        error = "record of " + entry.name + " out of its limits";
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(static_cast<int>(w), static_cast<int>(h));
    if (!PackFile::ReadInto(index.file, entry.offset + kMetaBytes, texture->pixels(), std::uint64_t{w} * h * 4)) {
        error = "pixels of " + entry.name + " cut short";
        return nullptr;
    }
    texture->Changed();
    texture->filterMode = filter ? FilterMode::Point : FilterMode::Bilinear;
    // Texture and sprite both take the entry's name, which is why Write insists that the two
    // agree.
    texture->name = entry.name;
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = std::move(texture);
    sprite->rect = RectInt{static_cast<int>(rect[0]), static_cast<int>(rect[1]), static_cast<int>(rect[2]),
                           static_cast<int>(rect[3])};
    sprite->pivotX = f[0];
    sprite->pivotY = f[1];
    sprite->pixelsPerUnit = f[2];
    sprite->borderLeft = f[3];
    sprite->borderBottom = f[4];
    sprite->borderRight = f[5];
    sprite->borderTop = f[6];
    sprite->name = entry.name;
    return sprite;
}

}  // namespace SpritePack
