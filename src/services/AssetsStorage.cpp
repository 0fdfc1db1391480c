#include "services/AssetsStorage.h"

void AGAssetsStorage::CreateArrayStructItems(int n) {
    Log::Debug("Create AG: " + std::to_string(n));
    AssetsStorage::CreateArrayStructItems(n);
}

void NAVAssetsStorage::CreateArrayStructItems(int n) {
    Log::Debug("Create NAV: " + std::to_string(n));
    AssetsStorage::CreateArrayStructItems(n);
}
