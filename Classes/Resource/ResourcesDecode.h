// ResourcesDecode: the process's resource decoder. Data that begins with the signature is enciphered with
// XXTEA under the resource key; everything else passes through unchanged.
#pragma once

#include <vector>

class ResourcesDecode {
public:
    static ResourcesDecode* sharedDecode();

    // Null or zero-length arguments disable deciphering.
    void setXXTeaKey(const char* key, int keyLength, const char* signature, int signatureLength);
    void cleanupXXTEAKeyAndSign();
    bool enabled() const { return _enabled; }

    // Takes ownership of data (from malloc): returns data itself when it is not enciphered, otherwise a new
    // deciphered buffer (followed by one NUL) after freeing data, or null (outLength 0) when deciphering fails
    // or nothing follows the signature. outLength may be null.
    unsigned char* decodeData(unsigned char* data, long length, long* outLength);
    // The whole file through the reading rule, then decodeData once more.
    unsigned char* getFileData(const char* name, const char* mode, long* outLength);

    // The signature in front of data enciphered with the key (malloc'd, freed by the caller); null when the
    // decoder is disabled or enciphering fails. The pack tool makes enciphered entries with it.
    unsigned char* encodeData(const unsigned char* data, long length, long* outLength) const;

private:
    ResourcesDecode() = default;
    bool isEnciphered(const unsigned char* data, long length) const;

    bool _enabled = false;
    std::vector<unsigned char> _key;
    std::vector<unsigned char> _signature;
};
