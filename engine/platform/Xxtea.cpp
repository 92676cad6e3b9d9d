/*
 * Turns bytes into 32-bit words, runs the XXTEA rounds over the whole message as one block, and
 * turns the words back into a malloc buffer. Encrypting adds a word holding the plain length, and
 * decrypting uses that word both to trim the padding and to reject data that does not fit. Both
 * directions share the mixing function and the key preparation, and must agree on round count, sum
 * and word order.
 */
#include "engine/platform/Xxtea.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <vector>

namespace engine {

namespace {

constexpr std::uint32_t kDelta = 0x9E3779B9u;

using Key = std::uint32_t[4];

std::uint32_t mix(std::uint32_t sum, std::uint32_t y, std::uint32_t z, std::size_t p, std::uint32_t e,
                  const Key& key)
{
    return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// A block of fewer than two words is left as it is, as the cipher defines.
void encipher(std::vector<std::uint32_t>& v, const Key& key)
{
    const std::size_t n = v.size();
    if (n < 2) {
        return;
    }
    // Short blocks get more rounds: 2 words take 6 + 26 = 32, 3 words take 23, and from 53 words
    // on it is 6.
    unsigned rounds = 6 + 52 / static_cast<unsigned>(n);
    std::uint32_t sum = 0;
    std::uint32_t z = v[n - 1];
    while (rounds-- > 0) {
        sum += kDelta;
        const std::uint32_t e = (sum >> 2) & 3;
        for (std::size_t p = 0; p < n; ++p) {
            // The right neighbour wraps round, so the last word mixes with word 0, which this
            // round has already changed. decipher depends on exactly this order.
            const std::uint32_t y = v[(p + 1) % n];
            v[p] += mix(sum, y, z, p, e, key);
            z = v[p];
        }
    }
}

void decipher(std::vector<std::uint32_t>& v, const Key& key)
{
    const std::size_t n = v.size();
    if (n < 2) {
        return;
    }
    unsigned rounds = 6 + 52 / static_cast<unsigned>(n);
    // Starts from the sum that encipher ended on; the product wraps modulo 2^32 just as the
    // repeated additions did.
    std::uint32_t sum = rounds * kDelta;
    std::uint32_t y = v[0];
    while (rounds-- > 0) {
        const std::uint32_t e = (sum >> 2) & 3;
        // Walks the words backwards, so each is restored with the same neighbours it was mixed
        // with. The test decrements p after comparing, which lets the unsigned index reach 0 and
        // stop.
        for (std::size_t p = n; p-- > 0;) {
            const std::uint32_t z = v[(p + n - 1) % n];
            v[p] -= mix(sum, y, z, p, e, key);
            y = v[p];
        }
        sum -= kDelta;
    }
}

// Little-endian words of the bytes, a partial last word padded with zeros.
std::vector<std::uint32_t> toWords(const unsigned char* data, std::size_t length, std::size_t wordCount)
{
    std::vector<std::uint32_t> words(wordCount, 0);
    for (std::size_t i = 0; i < length; ++i) {
        words[i / 4] |= static_cast<std::uint32_t>(data[i]) << (8 * (i % 4));
    }
    return words;
}

// A missing key is the key of zeros.
void toKey(const unsigned char* bytes, std::size_t length, Key& key)
{
    unsigned char padded[16] = {};
    if (bytes != nullptr) {
        std::memcpy(padded, bytes, length < 16 ? length : 16);
    }
    for (std::size_t i = 0; i < 4; ++i) {
        key[i] = toWords(padded + 4 * i, 4, 1)[0];
    }
}

unsigned char* toBytes(const std::vector<std::uint32_t>& words, std::size_t length, std::size_t* outLength)
{
    // The extra byte holds the terminating NUL, and keeps the request above zero when the length
    // is 0.
    auto* out = static_cast<unsigned char*>(std::malloc(length + 1));
    if (out == nullptr) {
        return nullptr;
    }
    for (std::size_t i = 0; i < length; ++i) {
        out[i] = static_cast<unsigned char>(words[i / 4] >> (8 * (i % 4)));
    }
    out[length] = 0;
    if (outLength != nullptr) {
        *outLength = length;
    }
    return out;
}

} // namespace

unsigned char* xxtea_encrypt(const unsigned char* data, std::size_t length, const unsigned char* key,
                             std::size_t keyLength, std::size_t* outLength)
{
    if (outLength != nullptr) {
        *outLength = 0;
    }
    // The length has to fit the single 32-bit word that stores it.
    if (data == nullptr || length == 0 || length > std::numeric_limits<std::uint32_t>::max()) {
        return nullptr;
    }
    const std::size_t dataWords = (length + 3) / 4;
    std::vector<std::uint32_t> words = toWords(data, length, dataWords + 1);
    // For 5 plain bytes, two data words and this one make 3 words, so the result is 12 bytes long.
    words[dataWords] = static_cast<std::uint32_t>(length);
    Key k;
    toKey(key, keyLength, k);
    encipher(words, k);
    return toBytes(words, words.size() * 4, outLength);
}

unsigned char* xxtea_decrypt(const unsigned char* data, std::size_t length, const unsigned char* key,
                             std::size_t keyLength, std::size_t* outLength)
{
    if (outLength != nullptr) {
        *outLength = 0;
    }
    if (data == nullptr || length == 0) {
        return nullptr;
    }
    const std::size_t n = (length + 3) / 4;
    std::vector<std::uint32_t> words = toWords(data, length, n);
    Key k;
    toKey(key, keyLength, k);
    decipher(words, k);
    // The last word holds the plain length, which must fit the n - 1 words before it.
    const std::size_t plainLength = words[n - 1];
    // The length must lie between 4n - 7 and 4n - 4, the sizes that pad to exactly n - 1 words.
    // With n = 3 that is 5 to 8. A wrong key usually fails here, but this is no integrity check,
    // since a changed message can still carry a fitting length.
    if (plainLength + 7 < 4 * n || plainLength + 4 > 4 * n) {
        return nullptr;
    }
    return toBytes(words, plainLength, outLength);
}

} // namespace engine
