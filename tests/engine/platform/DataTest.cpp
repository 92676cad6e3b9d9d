/*
 * Checks who owns the bytes in a Data object as they are copied, moved, handed in and taken out.
 * Copying gives each object its own buffer, while moving, fastSet and takeBuffer pass one buffer
 * along. A size of zero counts as null.
 */
#include "engine/platform/Data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

using engine::Data;

// Allocates with malloc because fastSet hands the buffer to Data, and takeBuffer's result is
// released with free. There is no closing NUL, so callers pass the length themselves.
unsigned char* mallocCopy(const char* text)
{
    const std::size_t n = std::strlen(text);
    auto* p = static_cast<unsigned char*>(std::malloc(n));
    std::memcpy(p, text, n);
    return p;
}

TEST(Data, StartsNullAndCopiesOwnBytes)
{
    Data data;
    EXPECT_TRUE(data.isNull());
    const unsigned char bytes[] = {1, 2, 3};
    data.copy(bytes, 3);
    ASSERT_EQ(data.getSize(), 3u);
    EXPECT_NE(data.getBytes(), bytes);
    EXPECT_EQ(std::memcmp(data.getBytes(), bytes, 3), 0);

    Data copied = data;
    EXPECT_NE(copied.getBytes(), data.getBytes());
    EXPECT_EQ(copied.getSize(), 3u);

    Data moved = std::move(copied);
    EXPECT_TRUE(copied.isNull());
    EXPECT_EQ(moved.getSize(), 3u);

    // A null source clears the object, whatever size is given with it.
    data.copy(nullptr, 5);
    EXPECT_TRUE(data.isNull());
    EXPECT_EQ(data.getSize(), 0u);
}

TEST(Data, FastSetTakesTheBufferAndTakeBufferGivesItBack)
{
    Data data;
    unsigned char* buffer = mallocCopy("abcd");
    data.fastSet(buffer, 4);
    EXPECT_EQ(data.getBytes(), buffer);
    data.fastSet(mallocCopy("xy"), 2); // frees the first buffer
    EXPECT_EQ(data.getSize(), 2u);

    std::size_t size = 0;
    // Ownership moves to the caller, which must free the buffer; the object is null afterwards.
    unsigned char* taken = data.takeBuffer(&size);
    EXPECT_EQ(size, 2u);
    EXPECT_EQ(taken[0], 'x');
    EXPECT_TRUE(data.isNull());
    std::free(taken);

    Data empty;
    EXPECT_EQ(empty.takeBuffer(nullptr), nullptr);
}

TEST(Data, ClearAndSizeZeroAreNull)
{
    Data data;
    // A size of zero reads as null even when a buffer is passed.
    data.fastSet(mallocCopy("ab"), 0);
    EXPECT_TRUE(data.isNull());
    data.fastSet(mallocCopy("ab"), 2);
    EXPECT_FALSE(data.isNull());
    data.clear();
    EXPECT_TRUE(data.isNull());
    EXPECT_EQ(data.getBytes(), nullptr);
}

} // namespace
