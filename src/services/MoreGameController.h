// The more-games panel: one row per app of the stored list, with icon, name and description from
// the more-games store. Rows the store cannot give yet (no list prepared in this run) take their
// texts from the stored list and keep the row template's icon.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Image;
class RectTransform;
struct Sprite;
class Text;

class MGItemManager : public Component {
public:
    static constexpr const char* kLoading = "App Name Loading...";

    Ref<Image> m_ImgIcon;
    Ref<Text> m_txName, m_txDescription;

    void SetItemInfo(int slot, std::shared_ptr<Sprite> icon, const std::string& name, const std::string& description,
                     const std::string& package);
    void OnClickItem();
    const std::string& package() const { return m_strPackage; }

private:
    std::string m_strPackage;
};

class MoreGameController : public Component {
public:
    static Ref<MoreGameController> Instance;
    // The list is n rows of 170 plus 110 to spare; the rows start just below the top.
    static constexpr float kRowHeight = 170, kExtraHeight = 110, kTopMargin = 20;

    Ref<Text> m_txVersion;
    Ref<GameObject> prefMGItem;
    Ref<RectTransform> m_pRectContent;
    std::vector<Ref<GameObject>> arrObjComponent;

    void EnableMoreGame();
    void OpenMoreGame();
    void DisableMoreGame();
    void ClearContent();
    bool IsOpen() const;
    // The rows made by the last opening, in list order.
    const std::vector<Ref<MGItemManager>>& rows() const { return rows_; }

    // A float in its shortest ordinary text form ("2.9", "3").
    static std::string NumberText(float value);

    void Awake() override;
    void Start() override;

private:
    std::vector<Ref<MGItemManager>> rows_;
};
