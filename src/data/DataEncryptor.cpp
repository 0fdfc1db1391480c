/*
 * Turns save text into enciphered Base64 and back, with one process-wide key that is read from the
 * settings on first use and then cached. Encrypt, Decrypt and HasUsableKey all get it through
 * currentKey, which validates it under a mutex; ReloadKey only marks the cache as out of date.
 */
#include "data/DataEncryptor.h"

#include "platform/sys/Crypto.h"
#include "platform/sys/Log.h"
#include "platform/sys/Settings.h"

#include <algorithm>
#include <mutex>

namespace {

struct Key {
    std::mutex mutex;
    bool loaded = false;
    bool usable = false;
    unsigned generation = 0;
    std::string strKeyNumber;
};

Key& key() {
    static Key k;
    return k;
}

// The key's UTF-8 bytes are the AES key, so 32 digits make AES-256.
std::optional<std::string> currentKey() {
    Key& k = key();
    std::lock_guard lock(k.mutex);
    if (!k.loaded) {
        // Set before the check, so a bad setting is logged once and not again until ReloadKey.
        k.loaded = true;
        k.strKeyNumber = Settings::GetString("save_cipher_key");
        k.usable = k.strKeyNumber.size() == 32 &&
                   std::all_of(k.strKeyNumber.begin(), k.strKeyNumber.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!k.usable) Log::Error("Setting save_cipher_key must be 32 decimal digits; saves can not be enciphered");
    }
    if (!k.usable) return std::nullopt;
    // Returns a copy, so callers work with the key after the lock is released.
    return k.strKeyNumber;
}

}  // namespace

std::optional<std::string> DataEncryptor::Encrypt(std::string_view text) {
    auto k = currentKey();
    if (!k) return std::nullopt;
    auto cipher = Crypto::Aes256EcbEncrypt(*k, text);
    if (!cipher) {
        Log::Error("Save cipher failed to encipher");
        return std::nullopt;
    }
    return Crypto::Base64Encode(*cipher);
}

std::optional<std::string> DataEncryptor::Decrypt(std::string_view text) {
    auto bytes = Crypto::Base64Decode(text);
    // Decoding comes before the key lookup, so plain text is returned even when no key is usable.
    if (!bytes) return std::string(text);
    auto k = currentKey();
    if (!k) return std::nullopt;
    return Crypto::Aes256EcbDecrypt(*k, *bytes);
}

std::string DataEncryptor::GetEncryptedString(std::string_view text) {
    auto e = Encrypt(text);
    if (!e) return "";
    // Base64 can contain '/', which would split a folder name in a path.
    std::replace(e->begin(), e->end(), '/', '#');
    return *e;
}

bool DataEncryptor::HasUsableKey() { return currentKey().has_value(); }

void DataEncryptor::ReloadKey() {
    std::lock_guard lock(key().mutex);
    key().loaded = false;
    // Counts every reload, even when the setting turns out unchanged.
    ++key().generation;
}

unsigned DataEncryptor::keyGeneration() {
    std::lock_guard lock(key().mutex);
    return key().generation;
}
