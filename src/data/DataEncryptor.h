// The save-file cipher: AES-256-ECB with PKCS7 over the text's UTF-8 bytes, Base64 on the
// outside, keyed by the 32-digit setting "save_cipher_key". The format is fixed by the
// save files already on players' devices, so it must not change.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class DataEncryptor {
public:
    // Base64 of the cipher text; nothing when no usable key is configured (a save is then
    // refused rather than written in clear).
    static std::optional<std::string> Encrypt(std::string_view text);
    // Text that is not Base64 comes back unchanged, so a plain XML save still reads.
    // Nothing on a cipher error (not whole blocks, wrong padding) or without a usable key.
    static std::optional<std::string> Decrypt(std::string_view text);
    // Encrypt with '/' turned into '#': a stable folder name. "" when there is no key.
    static std::string GetEncryptedString(std::string_view text);

    // True when the configured key has the required form (32 decimal digits).
    static bool HasUsableKey();
    // The key is read once; tests that change the setting read it again.
    static void ReloadKey();
    // Counts the reloads, so what was enciphered under an older key is known to be stale.
    static unsigned keyGeneration();
};
