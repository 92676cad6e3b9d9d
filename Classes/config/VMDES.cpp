/*
 * Enciphers and deciphers text in eight-byte blocks, holding each bit of a block in its own bool
 * so that the tables can be applied by index. des_setkey must run before des_run, which reads the
 * sixteen round keys it leaves in the object. A block is unpacked into _block, permuted, taken
 * through sixteen rounds of f_func, permuted back and packed. The VM_DES functions around the
 * cipher add or check the marker, cut the text into blocks and handle the padding; no block
 * depends on another.
 */
#include "config/VMDES.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

#include <cstring>

namespace vormis {

namespace {

// The tables of the Data Encryption Standard, positions counted from 1.
const uint8_t kIP[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                         62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                         57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                         61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
// Undoes kIP: kIP puts bit 58 in place 1, and entry 58 here is 1, which brings it back.
const uint8_t kIPInverse[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
const uint8_t kE[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                        12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                        22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
const uint8_t kP[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                        2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
// Bits 8, 16 and so on up to 64 do not occur, so one bit of each key byte has no effect: the
// highest when lowBitFirst is set, the lowest otherwise.
const uint8_t kPC1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                          35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                          46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
const uint8_t kPC2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                          26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                          51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// The shifts add up to 28, the length of a half, so after the sixteenth round both halves stand
// where they began.
const int kShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
const uint8_t kS[8][4][16] = {
    {{14, 4, 13, 1, 2, 15, 11, 8, 3, 10, 6, 12, 5, 9, 0, 7},
     {0, 15, 7, 4, 14, 2, 13, 1, 10, 6, 12, 11, 9, 5, 3, 8},
     {4, 1, 14, 8, 13, 6, 2, 11, 15, 12, 9, 7, 3, 10, 5, 0},
     {15, 12, 8, 2, 4, 9, 1, 7, 5, 11, 3, 14, 10, 0, 6, 13}},
    {{15, 1, 8, 14, 6, 11, 3, 4, 9, 7, 2, 13, 12, 0, 5, 10},
     {3, 13, 4, 7, 15, 2, 8, 14, 12, 0, 1, 10, 6, 9, 11, 5},
     {0, 14, 7, 11, 10, 4, 13, 1, 5, 8, 12, 6, 9, 3, 2, 15},
     {13, 8, 10, 1, 3, 15, 4, 2, 11, 6, 7, 12, 0, 5, 14, 9}},
    {{10, 0, 9, 14, 6, 3, 15, 5, 1, 13, 12, 7, 11, 4, 2, 8},
     {13, 7, 0, 9, 3, 4, 6, 10, 2, 8, 5, 14, 12, 11, 15, 1},
     {13, 6, 4, 9, 8, 15, 3, 0, 11, 1, 2, 12, 5, 10, 14, 7},
     {1, 10, 13, 0, 6, 9, 8, 7, 4, 15, 14, 3, 11, 5, 2, 12}},
    {{7, 13, 14, 3, 0, 6, 9, 10, 1, 2, 8, 5, 11, 12, 4, 15},
     {13, 8, 11, 5, 6, 15, 0, 3, 4, 7, 2, 12, 1, 10, 14, 9},
     {10, 6, 9, 0, 12, 11, 7, 13, 15, 1, 3, 14, 5, 2, 8, 4},
     {3, 15, 0, 6, 10, 1, 13, 8, 9, 4, 5, 11, 12, 7, 2, 14}},
    {{2, 12, 4, 1, 7, 10, 11, 6, 8, 5, 3, 15, 13, 0, 14, 9},
     {14, 11, 2, 12, 4, 7, 13, 1, 5, 0, 15, 10, 3, 9, 8, 6},
     {4, 2, 1, 11, 10, 13, 7, 8, 15, 9, 12, 5, 6, 3, 0, 14},
     {11, 8, 12, 7, 1, 14, 2, 13, 6, 15, 0, 9, 10, 4, 5, 3}},
    {{12, 1, 10, 15, 9, 2, 6, 8, 0, 13, 3, 4, 14, 7, 5, 11},
     {10, 15, 4, 2, 7, 12, 9, 5, 6, 1, 13, 14, 0, 11, 3, 8},
     {9, 14, 15, 5, 2, 8, 12, 3, 7, 0, 4, 10, 1, 13, 11, 6},
     {4, 3, 2, 12, 9, 5, 15, 10, 11, 14, 1, 7, 6, 0, 8, 13}},
    {{4, 11, 2, 14, 15, 0, 8, 13, 3, 12, 9, 7, 5, 10, 6, 1},
     {13, 0, 11, 7, 4, 9, 1, 10, 14, 3, 5, 12, 2, 15, 8, 6},
     {1, 4, 11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5, 9, 2},
     {6, 11, 13, 8, 1, 4, 10, 7, 9, 5, 0, 15, 14, 2, 3, 12}},
    {{13, 2, 8, 4, 6, 15, 11, 1, 10, 9, 3, 14, 5, 0, 12, 7},
     {1, 15, 13, 8, 10, 3, 7, 4, 12, 5, 6, 11, 0, 14, 9, 2},
     {7, 11, 4, 1, 9, 12, 14, 2, 0, 6, 10, 13, 15, 3, 5, 8},
     {2, 1, 14, 7, 4, 10, 8, 13, 15, 12, 9, 0, 3, 5, 6, 11}},
};

} // namespace

// With lowBitFirst a byte of 0x01 sets the first of its eight bools, otherwise the last.
void VMDES::bytetobit(bool* bits, const char* bytes, int bitCount) const
{
    for (int k = 0; k < bitCount; ++k) {
        const int shift = _conventions.lowBitFirst ? k % 8 : 7 - k % 8;
        bits[k] = (static_cast<unsigned char>(bytes[k / 8]) >> shift) & 1;
    }
}

void VMDES::bittobyte(char* bytes, const bool* bits, int bitCount) const
{
    std::memset(bytes, 0, static_cast<std::size_t>(bitCount / 8));
    for (int k = 0; k < bitCount; ++k) {
        const int shift = _conventions.lowBitFirst ? k % 8 : 7 - k % 8;
        bytes[k / 8] = static_cast<char>(static_cast<unsigned char>(bytes[k / 8]) | (bits[k] << shift));
    }
}

void VMDES::transform(bool* out, const bool* in, const uint8_t* table, int count)
{
    // The result is built aside because des_run permutes _block onto itself; writing straight to
    // out would overwrite bits still to be read. The buffer limits count to 64.
    bool permuted[64];
    for (int i = 0; i < count; ++i) {
        permuted[i] = in[table[i] - 1];
    }
    std::memcpy(out, permuted, static_cast<std::size_t>(count) * sizeof(bool));
}

void VMDES::des_xor(bool* a, const bool* b, int count)
{
    for (int i = 0; i < count; ++i) {
        a[i] = a[i] != b[i];
    }
}

void VMDES::rotatel(bool* bits, int count, int shift)
{
    bool rotated[28];
    for (int i = 0; i < count; ++i) {
        rotated[i] = bits[(i + shift) % count];
    }
    std::memcpy(bits, rotated, static_cast<std::size_t>(count) * sizeof(bool));
}

void VMDES::s_func(bool* out, const bool* in) const
{
    for (int j = 0; j < 8; ++j) {
        const bool* x = in + 6 * j;
        // The outer two bits choose the row and the inner four the column, first bit highest
        // whatever the conventions. 011011 gives row 1 and column 13, where the first box holds 5;
        // that is written as 1010 with sboxLowBitFirst and as 0101 without.
        const int row = 2 * x[0] + x[5];
        const int column = 8 * x[1] + 4 * x[2] + 2 * x[3] + x[4];
        const int value = kS[j][row][column];
        for (int b = 0; b < 4; ++b) {
            out[4 * j + b] = (value >> (_conventions.sboxLowBitFirst ? b : 3 - b)) & 1;
        }
    }
}

// Replaces half with its result, so des_run passes a copy of the half it still needs. The 32 bits
// are widened to 48 to match the round key, and the boxes bring them back to 32.
void VMDES::f_func(bool* half, const bool* roundKey)
{
    transform(_expanded, half, kE, 48);
    des_xor(_expanded, roundKey, 48);
    s_func(_sboxOut, _expanded);
    transform(half, _sboxOut, kP, 32);
}

// Reads eight bytes without knowing the length, so key must have at least that many.
void VMDES::des_setkey(const char* key)
{
    bool keyBits[64];
    bytetobit(keyBits, key, 64);
    bool cd[56];
    transform(cd, keyBits, kPC1, 56);
    for (int i = 0; i < 16; ++i) {
        // The two halves turn separately, and cd keeps its rotation from one round to the next, so
        // the order of the rounds matters.
        rotatel(cd, 28, kShifts[i]);
        rotatel(cd + 28, 28, kShifts[i]);
        transform(_roundKeys[i], cd, kPC2, 48);
    }
}

void VMDES::des_run(char* out, const char* in, bool decipher)
{
    bytetobit(_block, in, 64);
    transform(_block, _block, kIP, 64);
    bool* left = _block;
    bool* right = _block + 32;
    bool* f = _scratch;
    for (int round = 0; round < 16; ++round) {
        if (!decipher) {
            // L, R become R, L xor f(R, K).
            std::memcpy(f, right, 32 * sizeof(bool));
            f_func(f, _roundKeys[round]);
            des_xor(f, left, 32);
            std::memcpy(left, right, 32 * sizeof(bool));
            std::memcpy(right, f, 32 * sizeof(bool));
        } else if (_conventions.swapBeforeFinal) {
            // Standard order: the same rounds with the keys reversed.
            std::memcpy(f, right, 32 * sizeof(bool));
            // The swap at the end of enciphering exchanged the halves, which is why the forward
            // round also undoes it once the keys run from 15 down to 0.
            f_func(f, _roundKeys[15 - round]);
            des_xor(f, left, 32);
            std::memcpy(left, right, 32 * sizeof(bool));
            std::memcpy(right, f, 32 * sizeof(bool));
        } else {
            // L, R become R xor f(L, K), L: the enciphering round run backwards.
            std::memcpy(f, left, 32 * sizeof(bool));
            // Enciphering left the old right half in left, and the old left xor f(old right) in
            // right. Applying f to left with the same key and xoring with right therefore brings
            // the old left back; the keys go from the last to the first.
            f_func(f, _roundKeys[15 - round]);
            des_xor(f, right, 32);
            std::memcpy(right, left, 32 * sizeof(bool));
            std::memcpy(left, f, 32 * sizeof(bool));
        }
    }
    // f is free after the last round and serves as the temporary for the swap.
    if (_conventions.swapBeforeFinal) {
        std::memcpy(f, left, 32 * sizeof(bool));
        std::memcpy(left, right, 32 * sizeof(bool));
        std::memcpy(right, f, 32 * sizeof(bool));
    }
    transform(_block, _block, kIPInverse, 64);
    bittobyte(out, _block, 64);
}

void VM_DES_SetBlock(char* block, const unsigned char* source, int index)
{
    std::memcpy(block, source + index, kVMBlockSize);
}

void VM_DES_SetAnswer(const char* block, char* target, int index)
{
    std::memcpy(target + index, block, kVMBlockSize);
}

std::string VM_DES_Encrypt_Str(const std::string& key, const std::string& text)
{
    std::string body = text;
    // Rounds the length up to whole blocks: 13 bytes become 16, 8 stay 8, and an empty text gets
    // no block, leaving the marker alone.
    body.resize((text.size() + kVMBlockSize - 1) / kVMBlockSize * kVMBlockSize, '\0');
    VMDES des;
    des.des_setkey(key.c_str());
    for (std::size_t pos = 0; pos < body.size(); pos += kVMBlockSize) {
        des.des_run(body.data() + pos, body.data() + pos, false);
    }
    return kVMMarker + body;
}

// Writes text just on success. True means that the form and the key length were right; whether the
// key was the one used for enciphering is not tested.
bool VM_DES_Decrypt_Bytes(const std::string& key, const std::string& bytes, std::string& text, std::string& error)
{
    const std::size_t markerLength = std::strlen(kVMMarker);
    if (bytes.compare(0, markerLength, kVMMarker) != 0) {
        error = "it does not start with the marker";
        return false;
    }
    const std::size_t n = bytes.size() - markerLength;
    if (n == 0 || n % kVMBlockSize != 0) {
        error = "its enciphered body of " + std::to_string(n) + " bytes is not a whole number of " +
                std::to_string(kVMBlockSize) + "-byte blocks";
        return false;
    }
    if (key.size() < static_cast<std::size_t>(kVMBlockSize)) {
        error = "the key is shorter than " + std::to_string(kVMBlockSize) + " characters";
        return false;
    }
    std::string buffer(n, '\0');
    VMDES des;
    des.des_setkey(key.c_str());
    char block[kVMBlockSize];
    const auto* source = reinterpret_cast<const unsigned char*>(bytes.data() + markerLength);
    for (std::size_t pos = 0; pos < n; pos += kVMBlockSize) {
        VM_DES_SetBlock(block, source, static_cast<int>(pos));
        des.des_run(block, block, true);
        VM_DES_SetAnswer(block, buffer.data(), static_cast<int>(pos));
    }
    // c_str ends at the first NUL, which drops the padding; a text with a NUL of its own is cut
    // there too.
    text.assign(buffer.c_str());
    return true;
}

std::string VM_DES_Decrypt_To_Str(const char* key, const std::string& path)
{
    const engine::Data data = engine::FileUtils::getInstance()->getDataFromFile(path);
    // Built with an explicit length, because enciphered bytes can include NUL.
    const std::string bytes(reinterpret_cast<const char*>(data.getBytes()), static_cast<std::size_t>(data.getSize()));
    std::string text;
    std::string error;
    // A null key becomes an empty one, so it fails the length check instead of being dereferenced.
    if (!VM_DES_Decrypt_Bytes(key != nullptr ? key : "", bytes, text, error)) {
        engine::log("%s: cannot be deciphered: %s", path.c_str(), error.c_str());
        return {};
    }
    return text;
}

} // namespace vormis
