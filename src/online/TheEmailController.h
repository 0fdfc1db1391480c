// The feedback popup ("FeedbackPopup(Clone)", opened from the map's settings): its send button
// composes a "mailto:" link with a fixed subject and diagnostic lines and hands it to the device,
// which opens the player's mail program. The game itself sends nothing.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"

class TheEmailController : public Component {
public:
    static constexpr const char* kCloneName = "FeedbackPopup(Clone)";

    void OnClickBtn_SendFeedback();
    void OnClickBtn_Close();

    // Opens "mailto:<address>?subject=...&body=..." through the device; false when not handed over.
    static bool SendEmail(const std::string& address, const std::string& subject, const std::string& body);
    // Form encoding with spaces as "%20", so mail programs show spaces and a "+" stays a "+".
    static std::string MyEscapeURL(std::string_view text);

    static std::string Subject();
    // The diagnostic lines; with no server account also the account details and breadcrumbs.
    static std::string Body();
};
