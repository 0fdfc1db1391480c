// The desktop stand-in for the store's in-app review: the request gives a flow token (or nothing
// when the store refuses), and launching it shows nothing here but is logged and counted.
#pragma once

#include <optional>
#include <string>

class StoreReview {
public:
    struct Info {
        std::string token;
    };
    static std::optional<Info> RequestReviewFlow();
    static void LaunchReviewFlow(const Info& info);

    static void SetAvailable(bool available);
    static int Launches();
    static void Reset();
};
