// The three promotion stores the app-info client fills and the promotion screens read: the exit
// dialog's apps (AG), the native-style card's (NAV) and the more-games panel's (MG). Each holds an
// array that is absent until the first list of the run is prepared; a slot stays empty until its
// download finishes. Every recreation bumps the store's generation, so a download started for an
// older array is dropped instead of filling a slot of the new one.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/SingletonGuard.h"
#include "platform/sys/Log.h"

struct Sprite;

struct AGAppItemInfo {
    std::shared_ptr<Sprite> spriteSS;
    std::string strName, strPack;
};
struct NAVAppItemInfo {
    std::shared_ptr<Sprite> spriteSS;
    std::string strName, strPack;
};
struct MGAppItemInfo {
    std::shared_ptr<Sprite> spriteIcon;
    std::string strName, strDescription, strPack;
};

template <class Self, class Item>
class AssetsStorage : public Component {
public:
    static inline Ref<Self> Instance;

    std::optional<std::vector<Item>> m_pStructItem;
    int generation = 0;

    int Count() const { return m_pStructItem ? static_cast<int>(m_pStructItem->size()) : 0; }
    // Nothing for an index outside the array (or no array).
    const Item* Slot(int slot) const {
        if (slot < 0 || slot >= Count()) return nullptr;
        return &(*m_pStructItem)[static_cast<std::size_t>(slot)];
    }

    void CreateArrayStructItems(int n) {
        m_pStructItem.emplace(static_cast<std::size_t>(std::max(n, 0)));
        ++generation;
    }
    // False, and nothing changes, for a slot outside the array.
    bool Fill(int slot, Item item) {
        if (slot < 0 || slot >= Count()) {
            Log::Warning("Promotion slot " + std::to_string(slot) + " is outside its store");
            return false;
        }
        (*m_pStructItem)[static_cast<std::size_t>(slot)] = std::move(item);
        return true;
    }

protected:
    void Awake() override { SingletonGuard(Instance, static_cast<Self*>(this)); }
};

class AGAssetsStorage : public AssetsStorage<AGAssetsStorage, AGAppItemInfo> {
public:
    void CreateArrayStructItems(int n);
    bool SetDataForStruct(int slot, std::shared_ptr<Sprite> picture, std::string name, std::string package) {
        return Fill(slot, {std::move(picture), std::move(name), std::move(package)});
    }
};

class NAVAssetsStorage : public AssetsStorage<NAVAssetsStorage, NAVAppItemInfo> {
public:
    void CreateArrayStructItems(int n);
    bool SetDataForStruct(int slot, std::shared_ptr<Sprite> picture, std::string name, std::string package) {
        return Fill(slot, {std::move(picture), std::move(name), std::move(package)});
    }
};

class MGAssetsStorage : public AssetsStorage<MGAssetsStorage, MGAppItemInfo> {
public:
    bool SetDataForStruct(int slot, std::shared_ptr<Sprite> picture, std::string name, std::string description,
                          std::string package) {
        return Fill(slot, {std::move(picture), std::move(name), std::move(description), std::move(package)});
    }
};
