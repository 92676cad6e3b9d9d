/*
 * Tests xxtea_encrypt and xxtea_decrypt against fixed ciphertexts, by round trips, and with input
 * they must refuse. Both return a heap buffer and report its length through the last argument,
 * with null for failure. Buffer takes ownership of the results, while the small helpers convert
 * between strings, byte pointers and hex.
 */
#include "engine/platform/Xxtea.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

// The returned buffers are released with std::free, so unique_ptr's default delete would not fit
// them.
struct FreeDeleter {
    void operator()(unsigned char* p) const { std::free(p); }
};
using Buffer = std::unique_ptr<unsigned char, FreeDeleter>;

// The pointer refers into s and is valid only while that string lives unchanged.
const unsigned char* bytesOf(const std::string& s)
{
    return reinterpret_cast<const unsigned char*>(s.data());
}

std::string toHex(const unsigned char* bytes, std::size_t n)
{
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (std::size_t i = 0; i < n; ++i) {
        // The high half of the byte comes first: 0x3c gives '3', then 'c'.
        hex += digits[bytes[i] >> 4];
        hex += digits[bytes[i] & 15];
    }
    return hex;
}

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    // Two digits make one byte, so "22" becomes 0x22. The i + 1 bound leaves out a lone last
    // digit, and stoi throws when a pair does not start with a hex digit.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::string encrypt(const std::string& plain, const std::string& key)
{
    std::size_t n = 0;
    Buffer out(engine::xxtea_encrypt(bytesOf(plain), plain.size(), bytesOf(key), key.size(), &n));
    // The length comes from n because a cipher may contain zero bytes. A null result becomes an
    // empty string, and out frees the buffer after the copy.
    return out ? std::string(reinterpret_cast<char*>(out.get()), n) : std::string();
}

// Ciphertexts from xxtea_reference.py beside this file, written from the published algorithm.
TEST(Xxtea, MatchesReferenceVectors)
{
    struct Case {
        std::string key;
        std::string plain;
        std::string cipherHex;
    };
    // The cipher is one word longer than the padded plain text: "hello" fills two words, so its
    // cipher has three, which is 12 bytes or 24 hex digits.
    const Case cases[] = {
        {"q316w2097", "hello", "223c3e0c5082a89f828fd95f"},
        {"q316w2097", "0123456789abcdef", "2e585fba564b8093791e2a17445ba20ce51eebdd"},
        {"0123456789abcdefXYZ", "A", "91f040172b25f672"}, // keys are cut to 16 bytes
    };
    for (const Case& c : cases) {
        const std::string cipher = encrypt(c.plain, c.key);
        EXPECT_EQ(toHex(bytesOf(cipher), cipher.size()), c.cipherHex) << c.plain;

        // Decryption starts from the listed bytes, not from the output of encrypt, so an error
        // mirrored in both directions cannot hide.
        const std::string expectedCipher = fromHex(c.cipherHex);
        std::size_t n = 0;
        Buffer plain(engine::xxtea_decrypt(bytesOf(expectedCipher), expectedCipher.size(), bytesOf(c.key),
                                           c.key.size(), &n));
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(plain.get()), n), c.plain);
        // One zero byte must follow the n bytes of plain text, outside the reported length.
        EXPECT_EQ(plain.get()[n], 0);
    }
}

TEST(Xxtea, RoundTripsEveryLengthAcrossWordBoundaries)
{
    const std::string key = "q316w2097";
    for (std::size_t length = 1; length <= 41; ++length) {
        std::string plain;
        for (std::size_t i = 0; i < length; ++i) {
            plain += static_cast<char>((i * 37 + length) & 0xFF);
        }
        const std::string cipher = encrypt(plain, key);
        // Round up to whole words and add one: length 4 gives (1 + 1) * 4 = 8 bytes, length 5
        // gives (2 + 1) * 4 = 12.
        EXPECT_EQ(cipher.size(), ((length + 3) / 4 + 1) * 4) << length;
        std::size_t n = 0;
        Buffer back(engine::xxtea_decrypt(bytesOf(cipher), cipher.size(), bytesOf(key), key.size(), &n));
        ASSERT_NE(back, nullptr) << length;
        EXPECT_EQ(std::string(reinterpret_cast<char*>(back.get()), n), plain) << length;
        EXPECT_EQ(back.get()[n], 0);
    }
}

TEST(Xxtea, RefusesWhatDoesNotDecipher)
{
    const std::string key = "q316w2097";
    const std::string cipher = encrypt("some resource bytes", key);
    std::string damaged = cipher;
    // Flips a single bit in the first word.
    damaged[3] = static_cast<char>(damaged[3] ^ 0x40);
    struct Case {
        const char* what;
        std::string data;
        std::string key;
    };
    // The plain text has 19 bytes and its cipher 24. Cutting 4 leaves 20, still whole words, so
    // the size alone does not give the cut away.
    const Case cases[] = {
        {"wrong key", cipher, "another key"},
        {"damaged data", damaged, key},
        {"cut short", cipher.substr(0, cipher.size() - 4), key},
    };
    for (const Case& c : cases) {
        // Starting from 99 shows that a refused call sets the length to 0 itself.
        std::size_t n = 99;
        EXPECT_EQ(engine::xxtea_decrypt(bytesOf(c.data), c.data.size(), bytesOf(c.key), c.key.size(), &n), nullptr)
            << c.what;
        EXPECT_EQ(n, 0u) << c.what;
    }
}

TEST(Xxtea, EmptyInputGivesNull)
{
    std::size_t n = 5;
    const unsigned char key[] = "k";
    // The data pointer is valid and only the length is 0, so the null result must come from the
    // length.
    EXPECT_EQ(engine::xxtea_encrypt(key, 0, key, 1, &n), nullptr);
    EXPECT_EQ(engine::xxtea_decrypt(key, 0, key, 1, &n), nullptr);
    EXPECT_EQ(n, 0u);
}

TEST(Xxtea, NullKeyIsTheKeyOfZeros)
{
    const std::string plain = "resource bytes";
    const std::string zeros(16, '\0');
    std::size_t n = 0;
    Buffer cipher(engine::xxtea_encrypt(bytesOf(plain), plain.size(), nullptr, 16, &n));
    ASSERT_NE(cipher, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(cipher.get()), n), encrypt(plain, zeros));
    // n goes in by value as the cipher length and comes back as the plain length. The null key is
    // given length 16 above and 0 here, and both must work alike.
    Buffer back(engine::xxtea_decrypt(cipher.get(), n, nullptr, 0, &n));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back.get()), n), plain);
}

// A partial last word is padded with zeros: a cipher missing its trailing zero bytes still deciphers.
TEST(Xxtea, PartialLastWordIsPaddedWithZeros)
{
    const std::string key = "q316w2097";
    std::string cipher;
    std::string plain;
    // Tries "res0", "res1" and so on until a cipher happens to end in a zero byte, roughly one in
    // 256. The empty test keeps back() off an empty string in the first round.
    for (int i = 0; i < 100000 && (cipher.empty() || cipher.back() != '\0'); ++i) {
        plain = "res" + std::to_string(i);
        cipher = encrypt(plain, key);
    }
    ASSERT_EQ(cipher.back(), '\0');
    // For a 4-byte plain text the cipher has 8 bytes and 7 remain, so the last word is one byte
    // short and must be filled up.
    const std::string trimmed = cipher.substr(0, cipher.size() - 1);
    std::size_t n = 0;
    Buffer back(engine::xxtea_decrypt(bytesOf(trimmed), trimmed.size(), bytesOf(key), key.size(), &n));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(back.get()), n), plain);
}

} // namespace
