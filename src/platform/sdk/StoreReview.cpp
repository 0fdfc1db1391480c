/*
 * Hands out numbered review tokens while available is true and counts the launches, with the three
 * values shared by all calls until Reset.
 */
#include "platform/sdk/StoreReview.h"

#include "platform/sdk/SdkLog.h"
#include "platform/sys/Log.h"

namespace {
bool available = true;
int launches = 0;
int requests = 0;
}  // namespace

std::optional<StoreReview::Info> StoreReview::RequestReviewFlow() {
    SdkLog::Write("store_review", "request_review_flow", {{"available", available ? "true" : "false"}});
    if (!available) return std::nullopt;
    // The count rises only for granted requests, so tokens run "review-1", "review-2" without gaps
    // from refusals.
    return Info{"review-" + std::to_string(++requests)};
}

void StoreReview::LaunchReviewFlow(const Info& info) {
    ++launches;
    SdkLog::Write("store_review", "launch_review_flow", {{"token", info.token}});
    Log::Info("In-app review flow shown (" + info.token + ")");
}

void StoreReview::SetAvailable(bool value) { available = value; }
int StoreReview::Launches() { return launches; }
void StoreReview::Reset() {
    available = true;
    launches = 0;
    requests = 0;
}
