/*
 * Checks AES-256 in ECB mode, MD5 and Base64 against known answers and against input that must be
 * refused. The AES functions work on raw bytes held in strings, so two helpers convert from and to
 * hex around them. Refused input comes back as an empty optional, which the tests tell apart from
 * an empty but valid result.
 */
#include <gtest/gtest.h>

#include "platform/sys/Crypto.h"

namespace {

// Takes two digits a byte, so "0a" gives one byte of value 10. An odd last digit is dropped, and
// stoi throws on text that does not start with a hex digit.
std::string FromHex(std::string_view hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out += char(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    return out;
}

// The bytes are read as unsigned so that both halves give an index from 0 to 15. Byte 0x8e gives
// d[8] and d[14], "8e"; as a signed char it would be negative and so would the index.
std::string ToHex(std::string_view bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

}  // namespace

// Published AES-256 block vectors (FIPS-197 appendix C.3 and the ECB-AES256 examples of SP 800-38A).
// With PKCS7 a one-block plain text gains a second, padding-only block; the first block must match.
TEST(Crypto, Aes256EcbKnownAnswers) {
    struct Case { const char* key; const char* plain; const char* cipher; } cases[] = {
        {"000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f", "00112233445566778899aabbccddeeff",
         "8ea2b7ca516745bfeafc49904b496089"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "6bc1bee22e409f96e93d7e117393172a",
         "f3eed1bdb5d2a03c064b5a7e3db181f8"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "ae2d8a571e03ac9c9eb76fac45af8e51",
         "591ccb10d410ed26dc5ba74a31362870"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4", "f69f2445df4f9b17ad2b417be66c3710",
         "23304b7a39f9f3ff067d8d8f9e24ecc7"},
    };
    for (auto& c : cases) {
        auto out = Crypto::Aes256EcbEncrypt(FromHex(c.key), FromHex(c.plain));
        ASSERT_TRUE(out.has_value());
        ASSERT_EQ(out->size(), 32u);
        EXPECT_EQ(ToHex(out->substr(0, 16)), c.cipher);
        // Both blocks go in, and the padding is taken off again: 32 bytes give back 16.
        auto back = Crypto::Aes256EcbDecrypt(FromHex(c.key), *out);
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(ToHex(*back), c.plain);
    }
}

TEST(Crypto, AesRejectsBadKeyLengthAndBadCipherText) {
    const std::string key(32, 'k');
    // Sixteen bytes make a valid key for AES-128, but this function takes 32 and nothing shorter.
    EXPECT_FALSE(Crypto::Aes256EcbEncrypt(std::string(16, 'k'), "text").has_value());
    // Nine bytes of text are padded to one block of 16, so cutting to 15 leaves no whole block.
    auto cipher = *Crypto::Aes256EcbEncrypt(key, "some text");
    EXPECT_FALSE(Crypto::Aes256EcbDecrypt(key, cipher.substr(0, 15)).has_value()) << "not whole blocks";
    // PKCS7 adds at least one byte, so even an empty text encrypts to a full block and empty
    // cipher text can not be valid.
    EXPECT_FALSE(Crypto::Aes256EcbDecrypt(key, "").has_value());
    // Wrong key: the padding check fails (all but certainly for a random key).
    EXPECT_FALSE(Crypto::Aes256EcbDecrypt(std::string(32, 'x'), cipher).has_value());
    // Identical plain blocks give identical cipher blocks: ECB, no vector.
    auto twice = *Crypto::Aes256EcbEncrypt(key, std::string(32, 'a'));
    EXPECT_EQ(twice.substr(0, 16), twice.substr(16, 16));
}

TEST(Crypto, Md5KnownAnswers) {
    // The last text has 80 characters and so runs past the 64-byte block of MD5; the others fit
    // into one block.
    struct Case { const char* in; const char* hex; } cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (auto& c : cases) EXPECT_EQ(Crypto::Md5Hex(c.in), c.hex) << c.in;
}

TEST(Crypto, Base64WithPadding) {
    // Lengths 0 to 6 cover each remainder by three: "f" needs two padding signs, "fo" one and
    // "foo" none.
    struct Case { const char* plain; const char* encoded; } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (auto& c : cases) {
        EXPECT_EQ(Crypto::Base64Encode(c.plain), c.encoded);
        EXPECT_EQ(Crypto::Base64Decode(c.encoded).value_or("<bad>"), c.plain) << c.encoded;
    }
    std::string all;
    // Every byte value once, zero and those above 127 included. The 256 bytes give 344 characters,
    // long enough for an encoder that wraps its lines to show a line break.
    for (int i = 0; i < 256; ++i) all += char(i);
    std::string enc = Crypto::Base64Encode(all);
    EXPECT_EQ(enc.find('\n'), std::string::npos);
    EXPECT_EQ(Crypto::Base64Decode(enc).value_or(""), all);
}

TEST(Crypto, Base64RejectsBadInput) {
    // Decoding is strict: wrong length, padding too long or in the wrong place, white space, and
    // the "-" and "_" of the URL alphabet are all refused, not skipped.
    const char* bad[] = {"Zg=", "Zg", "Z===", "Zm9v!A==", "<root/>", "Zm9v\nYmFy", "Zg==Zg==", "=Zg=", "Zm 9v", "-_-_"};
    for (const char* b : bad) EXPECT_FALSE(Crypto::Base64Decode(b).has_value()) << b;
}
