// Data: an owned block of bytes from the C allocator, the holder every whole-file read hands back.
#pragma once

#include <cstddef>

namespace engine {

class Data {
public:
    Data() = default;
    Data(const Data& other);
    Data(Data&& other) noexcept;
    Data& operator=(const Data& other);
    Data& operator=(Data&& other) noexcept;
    ~Data();

    unsigned char* getBytes() const { return _bytes; }
    std::size_t getSize() const { return _size; }
    // True when there are no bytes (no buffer, or a buffer of size 0).
    bool isNull() const { return _bytes == nullptr || _size == 0; }

    // Copies size bytes; any NUL terminator behind them is not copied.
    void copy(const unsigned char* bytes, std::size_t size);
    // Takes ownership of a buffer from malloc; the old buffer is freed.
    void fastSet(unsigned char* bytes, std::size_t size);
    void clear();
    // Gives the buffer (to be freed with free) to the caller and leaves this empty. size may be null.
    unsigned char* takeBuffer(std::size_t* size);

private:
    unsigned char* _bytes = nullptr;
    std::size_t _size = 0;
};

} // namespace engine
