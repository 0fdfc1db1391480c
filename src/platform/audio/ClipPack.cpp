#include "platform/audio/ClipPack.h"

#include "platform/sys/PackFile.h"


namespace ClipPack {

namespace {
constexpr const char* kTag = "SGSOUNDS";
constexpr std::size_t kMaxNameLength = 200;
constexpr std::uint64_t kMaxSamples = std::uint64_t{kMaxSeconds} * AudioClip::kSampleRate * AudioClip::kChannels;
}  // namespace

bool Write(const std::filesystem::path& file, const std::vector<std::shared_ptr<AudioClip>>& clips,
           std::string& error) {
    if (clips.size() > kMaxClips) {
        error = "too many clips";
        return false;
    }
    PackWriter w(kTag);
    w.U32(static_cast<std::uint32_t>(clips.size()));
    for (const auto& c : clips) {
        if (!c || c->name.empty() || c->name.size() > kMaxNameLength || c->samples.size() > kMaxSamples ||
            c->samples.size() % AudioClip::kChannels) {
            error = "a clip without a usable name or length";
            return false;
        }
        w.Str(c->name);
        w.U32(static_cast<std::uint32_t>(c->samples.size()));
        w.Raw(c->samples.data(), c->samples.size() * sizeof(std::int16_t));
    }
    return w.Save(file, error);
}

std::optional<std::vector<std::shared_ptr<AudioClip>>> Read(const std::filesystem::path& file, std::string& error) {
    std::uint64_t size = 0;
    auto bytes = PackFile::ReadTagged(file, kTag, 0, size, error);
    if (!bytes) return std::nullopt;
    PackReader r(*bytes);
    r.Header(kTag);
    const std::uint32_t count = r.U32();
    if (!r.ok() || count > kMaxClips) {
        error = "clip count out of its limits";
        return std::nullopt;
    }
    std::vector<std::shared_ptr<AudioClip>> clips;
    for (std::uint32_t i = 0; i < count; ++i) {
        auto c = std::make_shared<AudioClip>();
        c->name = r.Str(kMaxNameLength);
        const std::uint32_t n = r.U32();
        if (!r.ok() || c->name.empty() || n > kMaxSamples || n % AudioClip::kChannels ||
            std::uint64_t{n} * sizeof(std::int16_t) > r.left()) {
            error = "clip " + std::to_string(i) + " is cut short or out of its limits";
            return std::nullopt;
        }
        c->samples.resize(n);
        r.Raw(c->samples.data(), std::size_t{n} * sizeof(std::int16_t));
        clips.push_back(std::move(c));
    }
    if (r.left() != 0) {
        error = "bytes after the last clip";
        return std::nullopt;
    }
    return clips;
}

}  // namespace ClipPack
