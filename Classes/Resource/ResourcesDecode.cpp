/*
 * Recognises enciphered resources by a signature at their start and turns them into plain bytes,
 * or builds such data from plain bytes. Key and signature are set together and cleared together,
 * and while they are cleared, decoding returns its input as it is. Decoding consumes its input
 * buffer, whereas encoding leaves the caller's data alone and returns a new one.
 */
#include "Resource/ResourcesDecode.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Xxtea.h"

#include <cstdlib>
#include <cstring>

ResourcesDecode* ResourcesDecode::sharedDecode()
{
    // The decoder is not deleted, so it stays usable while other static objects are destroyed at
    // exit.
    static ResourcesDecode* decoder = new ResourcesDecode();
    return decoder;
}

void ResourcesDecode::setXXTeaKey(const char* key, int keyLength, const char* signature, int signatureLength)
{
    if (key == nullptr || keyLength <= 0 || signature == nullptr || signatureLength <= 0) {
        cleanupXXTEAKeyAndSign();
        return;
    }
    // Both are copied by length, so they may contain zero bytes and the caller's memory need not
    // outlive the call.
    _key.assign(key, key + keyLength);
    _signature.assign(signature, signature + signatureLength);
    _enabled = true;
}

void ResourcesDecode::cleanupXXTEAKeyAndSign()
{
    _key.clear();
    _signature.clear();
    _enabled = false;
}

bool ResourcesDecode::isEnciphered(const unsigned char* data, long length) const
{
    const long signatureLength = static_cast<long>(_signature.size());
    // The length test must precede memcmp, which would otherwise read past the end of data shorter
    // than the signature.
    return _enabled && data != nullptr && length >= signatureLength &&
           std::memcmp(data, _signature.data(), _signature.size()) == 0;
}

unsigned char* ResourcesDecode::decodeData(unsigned char* data, long length, long* outLength)
{
    if (!isEnciphered(data, length)) {
        if (outLength != nullptr) {
            *outLength = length;
        }
        return data;
    }
    const std::size_t signatureLength = _signature.size();
    std::size_t plainLength = 0;
    unsigned char* plain = nullptr;
    // Data that is nothing but the signature skips decryption and ends as null with length 0. With
    // a 4-byte signature, 4 bytes give null, while 20 bytes pass 16 to the cipher.
    if (static_cast<std::size_t>(length) > signatureLength) {
        plain = engine::xxtea_decrypt(data + signatureLength, static_cast<std::size_t>(length) - signatureLength,
                                      _key.data(), _key.size(), &plainLength);
    }
    // The input can be freed only now, as decryption reads from it.
    std::free(data);
    if (outLength != nullptr) {
        *outLength = plain != nullptr ? static_cast<long>(plainLength) : 0;
    }
    return plain;
}

unsigned char* ResourcesDecode::getFileData(const char* name, const char* mode, long* outLength)
{
    long size = 0;
    unsigned char* data = engine::FileUtils::getInstance()->getFileData(name != nullptr ? name : "", mode, &size);
    if (data == nullptr) {
        if (outLength != nullptr) {
            *outLength = 0;
        }
        return nullptr;
    }
    // With the game's reading rule installed, most files arrive already decoded and pass through
    // here unchanged unless the plain bytes again start with the signature. Files the rule leaves
    // undecoded get their first decoding here.
    return decodeData(data, size, outLength);
}

unsigned char* ResourcesDecode::encodeData(const unsigned char* data, long length, long* outLength) const
{
    if (!_enabled || data == nullptr || length <= 0) {
        return nullptr;
    }
    std::size_t cipherLength = 0;
    unsigned char* cipher = engine::xxtea_encrypt(data, static_cast<std::size_t>(length), _key.data(), _key.size(),
                                                  &cipherLength);
    if (cipher == nullptr) {
        return nullptr;
    }
    // The layout is signature, cipher bytes, then a NUL that the reported length leaves out. That
    // length is the one to pass to decodeData to get the plain bytes back.
    auto* out = static_cast<unsigned char*>(std::malloc(_signature.size() + cipherLength + 1));
    if (out != nullptr) {
        std::memcpy(out, _signature.data(), _signature.size());
        std::memcpy(out + _signature.size(), cipher, cipherLength);
        out[_signature.size() + cipherLength] = 0;
        if (outLength != nullptr) {
            *outLength = static_cast<long>(_signature.size() + cipherLength);
        }
    }
    // The cipher buffer is released whether or not the output could be allocated; in the latter
    // case the result is null.
    std::free(cipher);
    return out;
}
