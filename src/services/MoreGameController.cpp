/*
 * Fills and shows the panel of other apps, and sends a tapped row to its store page. An opening
 * clears the old rows, sizes the content for the stored list, makes a row per entry from
 * prefMGItem and then switches the panel's parts on. A row keeps the package it was given with its
 * texts, and a tap passes that package to StorePage::Open. Closing just switches the parts off, so
 * the rows stay until the content is next cleared.
 */
#include "services/MoreGameController.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/core/SingletonGuard.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AssetsStorage.h"
#include "services/DataManager.h"
#include "services/StorePage.h"

Ref<MoreGameController> MoreGameController::Instance;

void MGItemManager::SetItemInfo(int, std::shared_ptr<Sprite> icon, const std::string& name,
                                const std::string& description, const std::string& package) {
    if (icon && m_ImgIcon) m_ImgIcon->sprite = std::move(icon);
    if (m_txName) m_txName->text = name.empty() ? kLoading : name;
    if (m_txDescription) m_txDescription->text = description;
    m_strPackage = package;
}

void MGItemManager::OnClickItem() { StorePage::Open(m_strPackage); }

void MoreGameController::Awake() { SingletonGuard(Instance, this); }

void MoreGameController::Start() {
    // Only the registered instance hides the parts; another copy leaves them alone.
    if (Instance.get() == this) DisableMoreGame();
}

std::string MoreGameController::NumberText(float value) {
    char buffer[32];
    // to_chars writes no terminating zero, so result.ptr marks where the text ends.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

void MoreGameController::EnableMoreGame() { OpenMoreGame(); }

void MoreGameController::ClearContent() {
    rows_.clear();
    if (!m_pRectContent) return;
    GameObject* content = m_pRectContent->gameObject();
    // Counting down keeps the remaining indexes valid even if a destroyed child leaves the list at
    // once.
    for (int i = content->childCount() - 1; i >= 0; --i) Destroy(content->GetChild(i));
}

void MoreGameController::OpenMoreGame() {
    ClearContent();
    if (m_txVersion) m_txVersion->text = "Version " + NumberText(DataManager::GetClientVersion());
    const std::vector<Json::json> entries = DataManager::StoredEntries();
    const int n = static_cast<int>(entries.size());
    // Three rows give 3 * 170 + 110 = 620.
    if (m_pRectContent) m_pRectContent->sizeDelta = Vec2{0, n * kRowHeight + kExtraHeight};
    MGAssetsStorage* store = MGAssetsStorage::Instance.get();
    for (int i = 0; i < n && prefMGItem && m_pRectContent; ++i) {
        GameObject* row = Instantiate(prefMGItem.get(), m_pRectContent->gameObject());
        row->SetActive(true);
        // The extra half row aims at the middle of the row: row 0 sits at -(20 + 85) = -105, row 1
        // at -275.
        if (auto* rect = row->GetComponent<RectTransform>())
            rect->SetAnchoredPosition(Vec2{0, -(kTopMargin + kRowHeight * (static_cast<float>(i) + 0.5f))});
        auto* item = row->GetComponent<MGItemManager>();
        // A prefab without MGItemManager still leaves its row in the content but not in rows_,
        // which is then shorter than the list.
        if (!item) continue;
        rows_.emplace_back(item);
        if (const MGAppItemInfo* slot = store ? store->Slot(i) : nullptr) {
            item->SetItemInfo(i, slot->spriteIcon, slot->strName, slot->strDescription, slot->strPack);
        } else {
            // No store slot for this row in this run: the stored list's texts and the template's icon.
            const Json::json& entry = entries[static_cast<std::size_t>(i)];
            item->SetItemInfo(i, nullptr, Json::GetString(entry, "name"), Json::GetString(entry, "description"),
                              Json::GetString(entry, "package"));
        }
    }
    for (const Ref<GameObject>& part : arrObjComponent)
        if (part) part->SetActive(true);
}

void MoreGameController::DisableMoreGame() {
    for (const Ref<GameObject>& part : arrObjComponent)
        if (part) part->SetActive(false);
}

bool MoreGameController::IsOpen() const {
    for (const Ref<GameObject>& part : arrObjComponent)
        if (part && part->activeSelf()) return true;
    return false;
}
