/*
 * Manages one malloc buffer and its size: copies are deep, while moves hand the pointer over and
 * leave the source empty. Buffers are released with std::free, so new or delete must not be mixed
 * in.
 */
#include "engine/platform/Data.h"

#include <cstdlib>
#include <cstring>
#include <utility>

namespace engine {

Data::Data(const Data& other)
{
    copy(other._bytes, other._size);
}

Data::Data(Data&& other) noexcept : _bytes(std::exchange(other._bytes, nullptr)), _size(std::exchange(other._size, 0))
{
}

Data& Data::operator=(const Data& other)
{
    if (this != &other) {
        copy(other._bytes, other._size);
    }
    return *this;
}

Data& Data::operator=(Data&& other) noexcept
{
    if (this != &other) {
        clear();
        _bytes = std::exchange(other._bytes, nullptr);
        _size = std::exchange(other._size, 0);
    }
    return *this;
}

Data::~Data()
{
    clear();
}

void Data::copy(const unsigned char* bytes, std::size_t size)
{
    // The old buffer goes first, so bytes must not point into it. If malloc fails, the object
    // stays empty.
    clear();
    if (bytes == nullptr || size == 0) {
        return;
    }
    _bytes = static_cast<unsigned char*>(std::malloc(size));
    if (_bytes != nullptr) {
        std::memcpy(_bytes, bytes, size);
        _size = size;
    }
}

void Data::fastSet(unsigned char* bytes, std::size_t size)
{
    // Passing the buffer already held only changes its size; freeing it here would leave _bytes
    // dangling.
    if (bytes != _bytes) {
        std::free(_bytes);
    }
    _bytes = bytes;
    _size = bytes != nullptr ? size : 0;
}

void Data::clear()
{
    std::free(_bytes);
    _bytes = nullptr;
    _size = 0;
}

unsigned char* Data::takeBuffer(std::size_t* size)
{
    if (size != nullptr) {
        *size = _size;
    }
    _size = 0;
    return std::exchange(_bytes, nullptr);
}

} // namespace engine
