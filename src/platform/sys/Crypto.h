// Thin wrappers over OpenSSL for the save-file cipher and the score-service signature.
// Byte strings travel as std::string. Nothing here logs its input or its key.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Crypto {

// AES-256 in ECB mode with PKCS7 padding. The key must be exactly 32 bytes; nothing on a
// wrong key size. Decrypt gives nothing when the input is not a whole number of blocks
// or the padding is wrong.
std::optional<std::string> Aes256EcbEncrypt(std::string_view key, std::string_view plain);
std::optional<std::string> Aes256EcbDecrypt(std::string_view key, std::string_view cipher);

// MD5 as 32 lower-case hex digits.
std::string Md5Hex(std::string_view data);

// Standard alphabet, '=' padding, no line breaks.
std::string Base64Encode(std::string_view bytes);
// Strict: nothing unless the text is canonical standard Base64 (length a multiple of 4,
// alphabet only, at most two '=' at the end).
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace Crypto
