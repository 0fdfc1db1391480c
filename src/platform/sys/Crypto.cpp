/*
 * Wraps OpenSSL's cipher, digest and Base64 calls so that callers pass and receive plain byte
 * strings. Both cipher directions share one helper, and failures there or in Base64 decoding come
 * back as an empty optional. Output buffers are allocated at an upper bound and then cut to the
 * length OpenSSL reports.
 */
#include "platform/sys/Crypto.h"

#include <openssl/evp.h>

#include <memory>

namespace Crypto {
namespace {

// Lets unique_ptr free the context on each early return in aes.
struct CtxFree {
    void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

std::optional<std::string> aes(std::string_view key, std::string_view in, bool encrypt) {
    if (key.size() != 32) return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, CtxFree> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    auto k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1)
        return std::nullopt;
    // Room for the padding block and for what OpenSSL may write beyond the input length. Padding
    // adds 1 to 16 bytes: 5 bytes encrypt to 16, and 16 bytes to 32.
    std::string out(in.size() + 32, '\0');
    int len1 = 0, len2 = 0;
    auto o = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_CipherUpdate(ctx.get(), o, &len1, reinterpret_cast<const unsigned char*>(in.data()), int(in.size())) != 1)
        return std::nullopt;
    // Writes the last block after the len1 bytes already produced. When decrypting, this is where
    // wrong padding makes the call fail.
    if (EVP_CipherFinal_ex(ctx.get(), o + len1, &len2) != 1) return std::nullopt;
    out.resize(size_t(len1 + len2));
    return out;
}

bool isBase64Char(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

}  // namespace

std::optional<std::string> Aes256EcbEncrypt(std::string_view key, std::string_view plain) { return aes(key, plain, true); }

std::optional<std::string> Aes256EcbDecrypt(std::string_view key, std::string_view cipher) {
    // Padding makes even an empty plain text one full block, so valid cipher text is at least 16
    // bytes long.
    if (cipher.empty() || cipher.size() % 16 != 0) return std::nullopt;
    return aes(key, cipher, false);
}

std::string Md5Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    EVP_Digest(data.data(), data.size(), digest, &len, EVP_md5(), nullptr);
    static const char* hex = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < len; ++i) {
        // High four bits first: byte 0xA3 becomes "a3".
        out += hex[digest[i] >> 4];
        out += hex[digest[i] & 0x0F];
    }
    return out;
}

std::string Base64Encode(std::string_view bytes) {
    // Four characters for each started group of three bytes, plus one for the terminating NUL that
    // EVP_EncodeBlock writes. For 4 bytes that is 8 + 1; the returned count leaves the NUL out, so
    // the resize drops it.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(bytes.data()), int(bytes.size()));
    out.resize(size_t(n));
    return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    size_t pad = 0;
    if (!text.empty() && text.back() == '=') ++pad;
    if (text.size() >= 2 && text[text.size() - 2] == '=') ++pad;
    // Checked here because EVP_DecodeBlock itself skips some surrounding white space. An '='
    // before the final padding also fails: in "ab=c" pad is 1, so the '=' at index 2 is still
    // tested.
    for (size_t i = 0; i < text.size() - pad; ++i)
        if (!isBase64Char(text[i])) return std::nullopt;
    if (text.empty()) return std::string();
    // Three bytes for each four characters. "TQ==" decodes to 3 bytes with pad 2, so the final
    // resize leaves 1.
    std::string out(text.size() / 4 * 3, '\0');
    int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                            reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock counts the padding as zero bytes.
    out.resize(size_t(n) - pad);
    return out;
}

}  // namespace Crypto
