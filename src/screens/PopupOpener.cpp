/*
 * Turns a request into an open popup: the request is counted, the template and the canvas are
 * looked up if still missing, and a copy is placed on the canvas and opened. Both are kept once
 * found, so later opens skip the lookup.
 */
#include "screens/PopupOpener.h"

#include "platform/core/GameObject.h"
#include "platform/core/Templates.h"
#include "platform/sys/Log.h"
#include "platform/ui/Canvas.h"
#include "screens/Popup.h"

namespace {

Canvas* FindPopupCanvas() {
    GameObject* go = GameObject::Find(PopupOpener::kCanvasName);
    return go ? go->GetComponent<Canvas>() : nullptr;
}

}  // namespace

void PopupOpener::Start() {
    if (!m_canvas) m_canvas = FindPopupCanvas();
}

void PopupOpener::OpenPopup(bool bIsPlaySound) {
    ++openRequests;
    // An opener that is inactive in the hierarchy still opens its popup, only without the click.
    if (bIsPlaySound && gameObject()->activeInHierarchy()) StartCoroutine(PlayClickAtEndOfFrame());
    if (!popupPrefab && Templates::IsRegistered(popupName)) popupPrefab = Templates::Load(popupName);
    if (!popupPrefab) return;  // a scene without this popup's template
    if (!m_canvas) m_canvas = FindPopupCanvas();
    if (!m_canvas) {
        Log::Warning("No popup canvas \"" + std::string(kCanvasName) + "\" for " + popupPrefab->name);
        return;
    }
    GameObject* copy = Instantiate(popupPrefab.get(), m_canvas->gameObject(), false);
    if (!copy) return;
    copy->SetActive(true);
    if (auto* popup = copy->GetComponent<Popup>()) popup->Open();
}
