// XXTEA, the corrected block TEA, over bytes.
//
// Encrypting appends the plain length as a little-endian 32-bit word to the plain bytes padded with zeros
// to whole words, and enciphers the words. Decrypting takes the bytes as little-endian words (a partial last
// word padded with zeros), deciphers them and checks the length in the last word. Keys are padded with zeros
// (or cut) to 16 bytes; a null key is the key of zeros.
#pragma once

#include <cstddef>

namespace engine {

// Both return a buffer from malloc (freed by the caller) followed by one NUL not counted in outLength, or
// null: for empty input, and when decrypting finds a length that does not fit the data.
unsigned char* xxtea_encrypt(const unsigned char* data, std::size_t length, const unsigned char* key,
                             std::size_t keyLength, std::size_t* outLength);
unsigned char* xxtea_decrypt(const unsigned char* data, std::size_t length, const unsigned char* key,
                             std::size_t keyLength, std::size_t* outLength);

} // namespace engine
