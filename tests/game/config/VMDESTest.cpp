// The configuration cipher: published DES under the standard conventions, the variant's golden vectors from
// the independent reference beside this file (vmdes_reference.py), and round trips.
#include "config/VMDES.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vormis::VMDES;
using vormis::VMDESConventions;

// Takes two digits at a time. A single digit left at the end is dropped, and std::stoi throws if a
// pair does not begin with a hex digit, so the vectors must be well formed.
std::string fromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

std::string toHex(const std::string& bytes)
{
    static const char* digits = "0123456789abcdef";
    std::string hex;
    // The bytes are read as unsigned because a plain char may be negative from 0x80 up, which
    // would index before the digits. 0xe8 gives 14 and 8, hence "e8".
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

// Runs one block through a cipher set up anew, so no key schedule is carried between calls. Key
// and block are passed as bare pointers without a length, so both strings must hold at least 8
// bytes. Leaving out the conventions selects the variant.
std::string run(const std::string& key, const std::string& block, bool decipher, VMDESConventions conventions = {})
{
    VMDES des(conventions);
    des.des_setkey(key.data());
    std::string out(8, '\0');
    des.des_run(out.data(), block.data(), decipher);
    return out;
}

TEST(VMDES, StandardConventionsGiveThePublishedVector)
{
    const std::string key = fromHex("133457799bbcdff1");
    const std::string plain = fromHex("0123456789abcdef");
    // Agreement with the published result under the standard conventions checks the shared rounds
    // and tables apart from what the variant changes.
    const std::string cipher = run(key, plain, false, VMDESConventions::standard());
    EXPECT_EQ(toHex(cipher), "85e813540f0ab405");
    EXPECT_EQ(toHex(run(key, cipher, true, VMDESConventions::standard())), "0123456789abcdef");
}

TEST(VMDES, VariantMatchesTheReferenceVectors)
{
    const struct {
        const char* keyHex;
        const char* plainHex;
        const char* cipherHex;
    } cases[] = {
        {"764d337123384c7a", "7b22636f6e666967", "817cea7fdfc53726"},
        {"133457799bbcdff1", "0123456789abcdef", "d172a2135bdccb97"},
        {"3132333435363738", "0000000000000000", "f9f1d6641682d19d"},
    };
    for (const auto& c : cases) {
        const std::string key = fromHex(c.keyHex);
        EXPECT_EQ(toHex(run(key, fromHex(c.plainHex), false)), c.cipherHex) << c.keyHex;
        EXPECT_EQ(toHex(run(key, fromHex(c.cipherHex), true)), c.plainHex) << c.keyHex;
    }
}

TEST(VMDES, DecipheringGivesEveryBlockBack)
{
    // A fixed seed makes a failure repeatable. The generator relies on unsigned arithmetic
    // wrapping at 32 bits, and the top byte is used because the low bits of such a generator
    // repeat after short periods.
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<char>(seed >> 24);
    };
    for (VMDESConventions conventions : {VMDESConventions(), VMDESConventions::standard()}) {
        for (int i = 0; i < 200; ++i) {
            std::string key(8, '\0'), block(8, '\0');
            for (char& c : key) c = next();
            for (char& c : block) c = next();
            const std::string cipher = run(key, block, false, conventions);
            EXPECT_NE(cipher, block);
            EXPECT_EQ(run(key, cipher, true, conventions), block);
        }
    }
}

TEST(VMDES, InPlaceRunEqualsSeparateBuffers)
{
    VMDES des;
    des.des_setkey("vM3q#8Lz");
    char block[8] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'};
    char out[8];
    // The separate run comes first because the in-place run overwrites its input. For the two to
    // agree, the whole block must be read before any of the output is written.
    des.des_run(out, block, false);
    des.des_run(block, block, false);
    EXPECT_EQ(std::string(block, 8), std::string(out, 8));
}

TEST(VMDES, TheEncipheredFormRoundTrips)
{
    const std::string key = "vM3q#8Lz";
    // The lengths cover less than one block, exactly one, 15 bytes and 125 full blocks. The text
    // has to come back at its own length, with none of the filling that brings it up to whole
    // blocks.
    for (const std::string& text : {std::string("x"), std::string("12345678"), std::string("{\"config\":[{}]}"), std::string(1000, 'q')}) {
        const std::string file = vormis::VM_DES_Encrypt_Str(key, text);
        EXPECT_EQ(file.substr(0, 4), "#VM#");
        EXPECT_EQ((file.size() - 4) % 8, 0u);
        std::string back, error;
        ASSERT_TRUE(vormis::VM_DES_Decrypt_Bytes(key, file, back, error)) << error;
        EXPECT_EQ(back, text);
    }
}

TEST(VMDES, MalformedEncipheredFormsAreRefused)
{
    const std::string good = vormis::VM_DES_Encrypt_Str("vM3q#8Lz", "{\"config\":[{}]}");
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"#VM#", "not a whole number"},
        {good.substr(0, good.size() - 3), "not a whole number"},
        {good + "x", "not a whole number"},
        {"plain text", "marker"},
    };
    for (const auto& c : cases) {
        std::string text = "kept", error;
        EXPECT_FALSE(vormis::VM_DES_Decrypt_Bytes("vM3q#8Lz", c.bytes, text, error));
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
    }
    std::string text, error;
    // The form itself is good here; the five-character key is the reason for refusal, since the
    // cipher needs 8 bytes of key.
    EXPECT_FALSE(vormis::VM_DES_Decrypt_Bytes("short", good, text, error));
}

} // namespace
