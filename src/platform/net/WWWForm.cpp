/*
 * Collects form fields and joins them into one escaped body on request, keeping repeated names as
 * separate pairs.
 */
#include "platform/net/WWWForm.h"

#include "platform/sys/Url.h"

void WWWForm::AddField(std::string_view name, std::string_view value) {
    fields_.emplace_back(std::string(name), std::string(value));
}

void WWWForm::AddField(std::string_view name, long long value) {
    fields_.emplace_back(std::string(name), std::to_string(value));
}

std::string WWWForm::Escape(std::string_view text) { return Url::EscapeForm(text); }

std::string WWWForm::Encode() const {
    std::string body;
    for (const auto& [name, value] : fields_) {
        // Each pair writes at least "=", so the body is empty only before the first one.
        if (!body.empty()) body += '&';
        body += Escape(name);
        body += '=';
        body += Escape(value);
    }
    return body;
}
