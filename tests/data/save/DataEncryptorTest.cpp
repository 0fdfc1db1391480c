/*
 * Pins down the cipher of the save files with round trips, fixed answers, damaged input and a
 * changed key. Cipher text is Base64 around whole 16-byte blocks. The key is shared state: each
 * override of save_cipher_key here is followed by ReloadKey before the next cipher call, and the
 * fixture's TearDown clears the override and loads the key again.
 */
#include "SaveTestSupport.h"

#include "platform/sys/Crypto.h"

using savetest::SaveTest;

class DataEncryptorTest : public SaveTest {};

TEST_F(DataEncryptorTest, RoundTripsAnyText) {
    // Sixteen characters fill a block exactly, and the explicit length of 10 keeps the text behind
    // the zero byte.
    const std::string texts[] = {"", "a", "0123456789abcdef", "<UserData><Coin value=\"5\"/></UserData>",
                                 "Zoë – 草莓 🍓", std::string(5000, 'x'), std::string("nul\0inside", 10)};
    for (const auto& t : texts) {
        auto e = DataEncryptor::Encrypt(t);
        ASSERT_TRUE(e.has_value());
        EXPECT_TRUE(Crypto::Base64Decode(*e).has_value()) << "Base64 outside";
        EXPECT_EQ(DataEncryptor::Decrypt(*e).value_or("<failed>"), t);
    }
}

// Expected values were made independently with the openssl command line under the shipped key.
TEST_F(DataEncryptorTest, KnownAnswersUnderTheShippedKey) {
    EXPECT_EQ(DataEncryptor::Encrypt("Zoë 🍓 <x/>").value_or(""), "V9dKOH8XpzhHzRE5Bof0LQ==");
    // The save folder's name: it must never change, or players lose their saves.
    EXPECT_EQ(DataEncryptor::GetEncryptedString("PLVDataGame"), "wew9Sb1oBk2gV2ucf1qzQg==");
    // A '/' would split the folder name into two path parts, so the name form swaps it while
    // Encrypt keeps it.
    EXPECT_EQ(DataEncryptor::GetEncryptedString("PLVk"), "gAEgHcJ#e7xPSuVOwSZYBQ==") << "'/' becomes '#'";
    EXPECT_EQ(DataEncryptor::Encrypt("PLVk").value_or(""), "gAEgHcJ/e7xPSuVOwSZYBQ==");
    DataEncryptor::ReloadKey();
    EXPECT_EQ(DataEncryptor::GetEncryptedString("PLVDataGame"), "wew9Sb1oBk2gV2ucf1qzQg==") << "same in every run";
}

TEST_F(DataEncryptorTest, TextThatIsNotBase64ComesBackUnchanged) {
    // None of these is Base64: abc has three characters where Base64 comes in fours, and the
    // others hold characters outside its alphabet.
    for (const char* t : {"<UserData/>", "<?xml version=\"1.0\"?><a/>", "abc", "plain text"})
        EXPECT_EQ(DataEncryptor::Decrypt(t).value_or("<failed>"), t);
}

TEST_F(DataEncryptorTest, CipherErrorsAreReported) {
    auto good = *DataEncryptor::Encrypt("some save text");
    auto bytes = *Crypto::Base64Decode(good);
    // The text has 14 bytes and fits one block, so the first entry keeps 15 bytes and the second
    // is sixteen Z alone. Being Base64, they fail instead of coming back unchanged.
    const std::string bad[] = {
        Crypto::Base64Encode(bytes.substr(0, 15)),                         // not whole blocks
        Crypto::Base64Encode(bytes.substr(0, bytes.size() - 16) + std::string(16, 'Z')),  // wrong padding
        "",                                                                // no block at all
    };
    for (const auto& b : bad) EXPECT_FALSE(DataEncryptor::Decrypt(b).has_value()) << b;
}

TEST_F(DataEncryptorTest, KeyFromSettingAndNeverLogged) {
    const std::string key = "11112222333344445555666677778888";
    Settings::Override("save_cipher_key", key);
    DataEncryptor::ReloadKey();
    auto e = DataEncryptor::Encrypt("x").value();
    EXPECT_EQ(Crypto::Aes256EcbDecrypt(key, *Crypto::Base64Decode(e)).value_or(""), "x");
    EXPECT_NE(DataEncryptor::GetEncryptedString("PLVDataGame"), "wew9Sb1oBk2gV2ucf1qzQg==");

    systest::LogCapture log;
    // The second key has the right 32 characters and is still refused, so length is not the only
    // check.
    for (const char* badKey : {"123", "1111222233334444555566667777888x", ""}) {
        Settings::Override("save_cipher_key", badKey);
        DataEncryptor::ReloadKey();
        EXPECT_FALSE(DataEncryptor::HasUsableKey()) << badKey;
        EXPECT_FALSE(DataEncryptor::Encrypt("x").has_value()) << "never falls back to clear text";
        EXPECT_EQ(DataEncryptor::GetEncryptedString("PLVDataGame"), "");
    }
    EXPECT_TRUE(log.Contains("save_cipher_key"));
    EXPECT_FALSE(log.Contains("1111222233334444555566667777888x"));
    EXPECT_FALSE(log.Contains(key));
}
