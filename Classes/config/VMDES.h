// VMDES: the block cipher of the configuration file. It runs on the standard DES tables and round structure,
// with three bit conventions of its own (bits least significant first within each byte, S-box outputs least
// significant bit first, no swap of the halves before the final permutation). Each convention is a switch, so the
// same code also runs as standard DES, which is how it is checked against published vectors.
#pragma once

#include <cstdint>
#include <string>

namespace vormis {

struct VMDESConventions {
    // Bit k of a block is bit (k-1) mod 8 of byte (k-1) div 8, counted from the least significant bit.
    bool lowBitFirst = true;
    // The four bits an S-box gives are taken least significant first.
    bool sboxLowBitFirst = true;
    // The halves are swapped before the final permutation.
    bool swapBeforeFinal = false;

    static VMDESConventions standard() { return {false, false, true}; }
};

class VMDES {
public:
    explicit VMDES(VMDESConventions conventions = {}) : _conventions(conventions) {}

    // The sixteen round keys from the first eight bytes of key.
    void des_setkey(const char* key);
    // Eight bytes from in to out (which may be the same block).
    void des_run(char* out, const char* in, bool decipher);

private:
    void bytetobit(bool* bits, const char* bytes, int bitCount) const;
    void bittobyte(char* bytes, const bool* bits, int bitCount) const;
    static void transform(bool* out, const bool* in, const uint8_t* table, int count);
    void f_func(bool* half, const bool* roundKey);
    void s_func(bool* out, const bool* in) const;
    static void des_xor(bool* a, const bool* b, int count);
    static void rotatel(bool* bits, int count, int shift);

    VMDESConventions _conventions;
    bool _roundKeys[16][48] = {};
    // Working storage of one block, kept per cipher so that ciphers on different threads never share it.
    bool _block[64] = {};
    bool _expanded[48] = {};
    bool _sboxOut[32] = {};
    bool _scratch[64] = {};
};

// The eight bytes at source[index] onward into block; block's eight bytes to target[index] onward.
void VM_DES_SetBlock(char* block, const unsigned char* source, int index);
void VM_DES_SetAnswer(const char* block, char* target, int index);

// The "#VM#" form: the marker, then the text (padded with NUL bytes to whole blocks) enciphered block by block.
std::string VM_DES_Encrypt_Str(const std::string& key, const std::string& text);
// The deciphered body of an enciphered file's bytes (marker included), up to its first NUL byte. False, with
// why in error, when the bytes lack the marker or the body is empty or not a whole number of blocks.
bool VM_DES_Decrypt_Bytes(const std::string& key, const std::string& bytes, std::string& text, std::string& error);
// The file at path (through the engine's file utilities) deciphered; empty, with a log line, when it cannot be
// read or is not a well-formed enciphered file.
std::string VM_DES_Decrypt_To_Str(const char* key, const std::string& path);

inline constexpr const char* kVMMarker = "#VM#";
inline constexpr int kVMBlockSize = 8;

} // namespace vormis
