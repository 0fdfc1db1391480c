/*
 * Builds a tagged pack in memory and saves it whole, and reads one back field by field. The writer
 * starts with a 12-byte header, which the reader's Header has to consume before the records are
 * read in the order they were written. The first failed read clears ok_ for good, so a caller can
 * read a run of fields and test ok() once at the end.
 */
#include "platform/sys/PackFile.h"

#include "platform/sys/Files.h"

#include <fstream>

namespace {
// Written as a number, read back as one: a pack from a machine of the other byte order fails.
constexpr std::uint32_t kByteOrder = 0x01020304u;
constexpr std::size_t kTagLength = 8;
}  // namespace

// The tag is cut or padded with spaces to 8 bytes; with the 4-byte order number after it, the
// first record starts at byte 12.
PackWriter::PackWriter(std::string_view tag) {
    std::string t(tag.substr(0, kTagLength));
    t.resize(kTagLength, ' ');
    Raw(t.data(), t.size());
    U32(kByteOrder);
}

bool PackWriter::Save(const std::filesystem::path& file, std::string& error) const {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (!Files::WriteAtomic(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
        error = "can not write " + file.string();
        return false;
    }
    return true;
}

bool PackReader::Header(std::string_view tag) {
    std::string t(tag.substr(0, kTagLength));
    t.resize(kTagLength, ' ');
    char got[kTagLength];
    if (!Raw(got, kTagLength) || std::string_view(got, kTagLength) != t || U32() != kByteOrder) ok_ = false;
    return ok_;
}

bool PackReader::Raw(void* out, std::size_t n) {
    // pos_ never passes the size, so this subtraction can not wrap, as pos_ + n could. With 10
    // bytes and pos_ at 8, asking for 4 fails (4 > 2) and leaves out untouched, which is why U32
    // then gives 0.
    if (!ok_ || n > bytes_.size() - pos_) {
        ok_ = false;
        return false;
    }
    if (n) std::memcpy(out, bytes_.data() + pos_, n);
    pos_ += n;
    return true;
}

bool PackReader::Skip(std::size_t n) {
    if (!ok_ || n > bytes_.size() - pos_) return ok_ = false;
    pos_ += n;
    return true;
}

std::string PackReader::Str(std::size_t maxLength) {
    std::uint32_t n = U32();
    // Tested before the string is built, so a damaged length can not cause a huge allocation.
    if (!ok_ || n > maxLength || n > left()) {
        ok_ = false;
        return {};
    }
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
    pos_ += n;
    return s;
}

namespace PackFile {

bool ReadInto(const std::filesystem::path& file, std::uint64_t offset, void* out, std::uint64_t length) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    in.seekg(static_cast<std::streamoff>(offset));
    if (!in) return false;
    in.read(static_cast<char*>(out), static_cast<std::streamsize>(length));
    return in && static_cast<std::uint64_t>(in.gcount()) == length;
}

std::optional<std::vector<std::uint8_t>> ReadRange(const std::filesystem::path& file, std::uint64_t offset,
                                                   std::uint64_t length) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    // The offset test comes first to keep size - offset from wrapping; both run before the buffer
    // is allocated.
    if (ec || offset > size || length > size - offset) return std::nullopt;
    std::vector<std::uint8_t> bytes(length);
    if (!ReadInto(file, offset, bytes.data(), length)) return std::nullopt;
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadTagged(const std::filesystem::path& file, std::string_view tag,
                                                    std::uint64_t length, std::uint64_t& fileSize, std::string& error) {
    std::error_code ec;
    fileSize = std::filesystem::file_size(file, ec);
    if (ec) {
        error = "missing";
        return std::nullopt;
    }
    auto bytes = ReadRange(file, 0, length ? length : fileSize);
    if (!bytes) {
        error = "shorter than its header";
        return std::nullopt;
    }
    if (PackReader r(*bytes); !r.Header(tag)) {
        error = "not a " + std::string(tag) + " pack of this build";
        return std::nullopt;
    }
    // The header is still in these bytes: r was only a check, so the caller's own reader must call
    // Header again.
    return bytes;
}

}  // namespace PackFile
