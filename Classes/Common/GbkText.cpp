/*
 * Converts a whole GBK text to UTF-8 in one iconv call and, if no converter can be opened or the
 * conversion fails, returns the input unchanged.
 */
#include "Common/GbkText.h"

#include "engine/base/Log.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

std::string GbkToUtf8(const std::string& gbk)
{
    iconv_t converter = iconv_open("UTF-8", "GBK");
    if (converter == reinterpret_cast<iconv_t>(-1)) {
        engine::log("GBK text: no converter on this system; the text is shown as it is");
        return gbk;
    }
    // A GBK character takes at least one byte and its UTF-8 form at most three per byte.
    std::vector<char> out(gbk.size() * 3 + 1);
    char* in = const_cast<char*>(gbk.data());
    std::size_t inLeft = gbk.size();
    char* outPtr = out.data();
    std::size_t outLeft = out.size();
    const std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
    iconv_close(converter);
    // A failure part way drops whatever was already converted, so callers get either all UTF-8 or
    // the original bytes.
    if (result == static_cast<std::size_t>(-1)) {
        engine::log("GBK text: not valid GBK (error %d); the text is shown as it is", errno);
        return gbk;
    }
    return std::string(out.data(), static_cast<std::size_t>(outPtr - out.data()));
}
