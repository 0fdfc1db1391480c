// The binary packs the build writes for the game to load (generated art and sounds): a tag, a
// byte-order check, then little records of numbers, strings and raw bytes. The reader checks every
// length against what is left, so a cut or damaged file is a failed read, never a read past its end.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PackWriter {
public:
    explicit PackWriter(std::string_view tag);  // 8 characters

    void U32(std::uint32_t v) { Raw(&v, sizeof v); }
    void F32(float v) { Raw(&v, sizeof v); }
    void Str(std::string_view s) {
        U32(static_cast<std::uint32_t>(s.size()));
        Raw(s.data(), s.size());
    }
    void Raw(const void* data, std::size_t n) {
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), p, p + n);
    }
    // Overwrites a number written earlier at byte `at` (an offset known only later).
    void PatchU32(std::size_t at, std::uint32_t v) { std::memcpy(bytes.data() + at, &v, sizeof v); }
    std::size_t size() const { return bytes.size(); }

    // Written to a temporary file beside `file` and renamed over it, so a reader never sees half a pack.
    bool Save(const std::filesystem::path& file, std::string& error) const;

    std::vector<std::uint8_t> bytes;
};

class PackReader {
public:
    explicit PackReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // True when the bytes start with `tag` written by this machine's byte order; consumes them.
    bool Header(std::string_view tag);
    std::uint32_t U32() {
        std::uint32_t v = 0;
        Raw(&v, sizeof v);
        return v;
    }
    float F32() {
        float v = 0;
        Raw(&v, sizeof v);
        return v;
    }
    // A string of at most `maxLength` bytes; longer ones fail the read.
    std::string Str(std::size_t maxLength);
    bool Raw(void* out, std::size_t n);
    bool Skip(std::size_t n);

    bool ok() const { return ok_; }
    std::size_t position() const { return pos_; }
    std::size_t left() const { return ok_ ? bytes_.size() - pos_ : 0; }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

namespace PackFile {
// Bytes [offset, offset + length) of a file; nothing when the file is missing or shorter.
std::optional<std::vector<std::uint8_t>> ReadRange(const std::filesystem::path& file, std::uint64_t offset,
                                                   std::uint64_t length);
// The first `length` bytes of a pack (all of it when 0) whose tag is `tag`; nothing, with the
// reason, when the file is missing, shorter or not such a pack. `fileSize` gets the file's size.
std::optional<std::vector<std::uint8_t>> ReadTagged(const std::filesystem::path& file, std::string_view tag,
                                                    std::uint64_t length, std::uint64_t& fileSize, std::string& error);
// Reads straight into `out` (no copy through a buffer); false when the file holds fewer bytes.
bool ReadInto(const std::filesystem::path& file, std::uint64_t offset, void* out, std::uint64_t length);
}  // namespace PackFile
