/*
 * Builds the label once at start from the installed version text, split at its dashes, and does
 * nothing when the object has no Text.
 */
#include "services/VersionShow.h"

#include "data/Configure.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

void VersionShow::Start() {
    Text* label = gameObject()->GetComponent<Text>();
    if (!label) return;
    const std::string installed = Configure::instance ? Configure::instance->strAppVersion_AND : "";
    // A version without "-" has an empty code.
    std::size_t dash = installed.find('-');
    // With no dash, the npos length takes the whole text as the name.
    std::string name = installed.substr(0, dash);
    std::string code;
    if (dash != std::string::npos) {
        code = installed.substr(dash + 1);
        code = code.substr(0, code.find('-'));
    }
    label->text = "Version " + name + " - " + code;
}
