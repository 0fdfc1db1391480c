// The identity popups: the local-versus-cloud conflict "Popups/ConflictPopup" and the title
// screen's short notice "Popups/ShowNotificationPopup".
#pragma once

class GameObject;
class PopupOpener;

inline constexpr const char* kConflictPopupTemplate = "Popups/ConflictPopup";
inline constexpr const char* kNotificationPopupTemplate = "Popups/ShowNotificationPopup";

void RegisterIdentityTemplates();

// An opener of one of the templates above, kept under parent.
PopupOpener* AddIdentityPopupOpener(GameObject* parent, const char* templatePath);
