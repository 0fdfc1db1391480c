/*
 * Looks up the bar's image and two children on enable, so ShowForBooster can hide them in a copy;
 * missing ones are skipped.
 */
#include "screens/TopBarController.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

void TopBarController::OnEnable() {
    imgBG = GetComponent<Image>();
    objWorldName = gameObject()->FindChild("ImgWorldName");
    objStar = gameObject()->FindChild("Star");
}

void TopBarController::ShowForBooster() {
    if (imgBG) imgBG->SetEnabled(false);
    if (objWorldName) objWorldName->SetActive(false);
    if (objStar) objStar->SetActive(false);
}
