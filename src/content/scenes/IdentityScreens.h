// The identity popups: the local-versus-cloud conflict "Popups/ConflictPopup", the title
// screen's short notice "Popups/ShowNotificationPopup", the map's profile "Popups/MyInfor" and its
// avatar picker "Popups/ChangeAvataMenu".
#pragma once

class GameObject;
class PopupOpener;

inline constexpr const char* kConflictPopupTemplate = "Popups/ConflictPopup";
inline constexpr const char* kNotificationPopupTemplate = "Popups/ShowNotificationPopup";
inline constexpr const char* kMyInforTemplate = "Popups/MyInfor";
inline constexpr const char* kChangeAvatarTemplate = "Popups/ChangeAvataMenu";

void RegisterIdentityTemplates();

// An opener of one of the templates above, kept under parent.
PopupOpener* AddIdentityPopupOpener(GameObject* parent, const char* templatePath);
