/*
 * Hands out numbered review tokens while available, and logs and counts each launch.
 */
#include "platform/sdk/StoreReview.h"

#include "platform/sys/Log.h"

namespace {
bool available = true;
int launches = 0;
int requests = 0;
}  // namespace

std::optional<StoreReview::Info> StoreReview::RequestReviewFlow() {
    if (!available) return std::nullopt;
    // Incremented before use, so the first token is "review-1"; a refused request uses up no
    // number.
    return Info{"review-" + std::to_string(++requests)};
}

void StoreReview::LaunchReviewFlow(const Info& info) {
    ++launches;
    Log::Info("In-app review flow shown (" + info.token + ")");
}

void StoreReview::SetAvailable(bool value) { available = value; }
int StoreReview::Launches() { return launches; }
void StoreReview::Reset() {
    available = true;
    launches = 0;
    requests = 0;
}
