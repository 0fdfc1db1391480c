/*
 * Saves a list of clips as one tagged pack and loads them back, all together or one at a time. The
 * file holds a short head, then each clip's name and sample count, then the samples back to back.
 * No offsets are stored: ReadIndex adds them up from the lengths, and both Read and ReadClip fetch
 * samples through its entries.
 */
#include "platform/audio/ClipPack.h"

#include "platform/sys/PackFile.h"


namespace ClipPack {

namespace {
// Renamed when the samples went from stereo to mono, so a pack of the old layout is refused.
constexpr const char* kTag = "SGSOUNDM";
constexpr std::size_t kMaxNameLength = 200;
// 120 x 44100 x 1 = 5,292,000 samples, so a clip's length fits the pack's 32-bit field.
constexpr std::uint64_t kMaxSamples = std::uint64_t{kMaxSeconds} * AudioClip::kSampleRate * AudioClip::kChannels;
}  // namespace

// The names and lengths come first, so the samples are read straight into their clips.
bool Write(const std::filesystem::path& file, const std::vector<std::shared_ptr<AudioClip>>& clips,
           std::string& error) {
    if (clips.size() > kMaxClips) {
        error = "too many clips";
        return false;
    }
    PackWriter w(kTag);
    w.U32(static_cast<std::uint32_t>(clips.size()));
    const std::size_t headerBytesAt = w.size();
    w.U32(0);
    for (const auto& c : clips) {
        // ReadIndex applies the same limits to names and lengths, so a clip it would refuse is not
        // saved. One bad clip, null included, fails the whole call before Save. A clip with no
        // samples is accepted.
        if (!c || c->name.empty() || c->name.size() > kMaxNameLength || c->samples.size() > kMaxSamples ||
            c->samples.size() % AudioClip::kChannels) {
            error = "a clip without a usable name or length";
            return false;
        }
        w.Str(c->name);
        w.U32(static_cast<std::uint32_t>(c->samples.size()));
    }
    // Fills the zero written above with the byte length of the names and sample counts; the 4
    // leaves out the field itself.
    w.PatchU32(headerBytesAt, static_cast<std::uint32_t>(w.size() - headerBytesAt - 4));
    // Must keep the order of the loop above, since ReadIndex finds a clip by summing the lengths
    // before it.
    for (const auto& c : clips) w.Raw(c->samples.data(), c->samples.size() * sizeof(std::int16_t));
    return w.Save(file, error);
}

namespace {
constexpr std::size_t kHead = 8 + 4 + 4 + 4;

std::shared_ptr<AudioClip> ReadSamples(const std::filesystem::path& file, const Entry& entry, std::string& error) {
    auto c = std::make_shared<AudioClip>();
    c->name = entry.name;
    c->samples.resize(entry.samples);
    const std::uint64_t bytes = std::uint64_t{entry.samples} * sizeof(std::int16_t);
    if (bytes && !PackFile::ReadInto(file, entry.offset, c->samples.data(), bytes)) {
        error = "samples of " + c->name + " cut short";
        return nullptr;
    }
    return c;
}
}  // namespace

std::optional<std::vector<Entry>> ReadIndex(const std::filesystem::path& file, std::string& error) {
    std::uint64_t size = 0;
    auto head = PackFile::ReadTagged(file, kTag, kHead, size, error);
    if (!head) return std::nullopt;
    PackReader r(*head);
    r.Header(kTag);
    const std::uint32_t count = r.U32(), headerBytes = r.U32();
    // Checked before the read below, so a damaged length can ask for at most 1024 x 208 = 212,992
    // bytes.
    if (!r.ok() || count > kMaxClips || headerBytes > count * (8 + kMaxNameLength)) {
        error = "clip count out of its limits";
        return std::nullopt;
    }
    auto header = PackFile::ReadRange(file, kHead, headerBytes);
    if (!header) {
        error = "names cut short";
        return std::nullopt;
    }
    PackReader hr(*header);
    std::vector<Entry> entries;
    // With 60 header bytes and clips of 100 and 50 samples, the first starts at 80, the second at
    // 280, and the file must end at 380.
    std::uint64_t offset = kHead + headerBytes;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name = hr.Str(kMaxNameLength);
        const std::uint32_t n = hr.U32();
        if (!hr.ok() || name.empty() || n > kMaxSamples || n % AudioClip::kChannels) {
            error = "clip " + std::to_string(i) + " is out of its limits";
            return std::nullopt;
        }
        entries.push_back(Entry{std::move(name), offset, n, size});
        offset += std::uint64_t{n} * sizeof(std::int16_t);
    }
    if (hr.left() != 0 || size != offset) {
        error = "samples cut short or followed by other bytes";
        return std::nullopt;
    }
    return entries;
}

std::shared_ptr<AudioClip> ReadClip(const std::filesystem::path& file, const Entry& entry, std::string& error) {
    std::uint64_t size = 0;
    if (!PackFile::ReadTagged(file, kTag, kHead, size, error)) return nullptr;
    // The entry's offset belongs to the pack it was worked out from, so another size is refused
    // before any sample is read.
    if (size != entry.packSize) {
        error = "the pack changed since its index was read";
        return nullptr;
    }
    return ReadSamples(file, entry, error);
}

std::optional<std::vector<std::shared_ptr<AudioClip>>> Read(const std::filesystem::path& file, std::string& error) {
    auto entries = ReadIndex(file, error);
    if (!entries) return std::nullopt;
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (const Entry& e : *entries) {
        auto c = ReadSamples(file, e, error);
        if (!c) return std::nullopt;
        clips.push_back(std::move(c));
    }
    return clips;
}

}  // namespace ClipPack
