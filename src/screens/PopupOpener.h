// Holds one popup template and opens a copy of it on the popup canvas "CanvasUIPopup". It never
// looks for a copy already open: callers that want one copy at a time test by name first.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Canvas;

class PopupOpener : public Component {
public:
    // The template. Left empty, it is built from `popupName` at the first open, so a screen's
    // popups (and their pictures) are read only when they are shown.
    Ref<GameObject> popupPrefab;
    Ref<Canvas> m_canvas;
    std::string popupName;  // the template's path name; the open copy is named after the template object
    int openRequests = 0;   // every OpenPopup call, opened or not

    // Opens one copy; with bIsPlaySound the click sounds at the end of the frame. Without a
    // template (none given, and none registered under `popupName`) the request is only counted.
    virtual void OpenPopup(bool bIsPlaySound);

    void Start() override;

    static constexpr const char* kCanvasName = "CanvasUIPopup";
};
