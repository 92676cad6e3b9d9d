// Small files for sprite tests: a PNG header (all the null renderer reads) and sprite-sheet property lists.
#pragma once

#include <cstdint>
#include <string>

namespace engine_test {

// The PNG signature and an IHDR chunk of the given size; enough for the null renderer to make a texture.
inline std::string pngHeader(uint32_t width, uint32_t height)
{
    // The length is given to match the other literals here, some of which hold zero bytes that
    // would end a plain C string early.
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    // The chunk length counts only the data: 4 bytes of width, 4 of height and 5 more, 13 or 0x0d
    // in all. It excludes the type and the CRC.
    bytes += std::string("\0\0\0\x0d", 4) + "IHDR";
    for (uint32_t value : {width, height}) {
        // PNG stores integers with the high byte first, so 64 becomes 00 00 00 40 whatever the
        // byte order of the host.
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += char((value >> shift) & 0xff);
        }
    }
    // Bit depth 8 and colour type 6 (RGBA), then compression, filter and interlace, all 0.
    bytes += std::string("\x08\x06\0\0\0", 5);
    bytes += std::string(4, '\0');  // CRC, not checked
    return bytes;
}

// Both arguments are pasted in as raw XML with no escaping, which lets callers join several frames
// with + and lets a test pass deliberately broken entries.
inline std::string plist(const std::string& frames, const std::string& metadata)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\"><dict>\n"
           "<key>frames</key><dict>" + frames + "</dict>\n"
           "<key>metadata</key><dict>" + metadata + "</dict>\n"
           "</dict></plist>\n";
}

// The rotated flag is written as an empty true or false element, not as a string.
inline std::string format2Frame(const std::string& name, const std::string& rect, const std::string& offset,
                                bool rotated, const std::string& sourceSize)
{
    return "<key>" + name + "</key><dict>"
           "<key>frame</key><string>" + rect + "</string>"
           "<key>offset</key><string>" + offset + "</string>"
           "<key>rotated</key><" + (rotated ? "true" : "false") + "/>"
           "<key>sourceColorRect</key><string>{{0,0},{0,0}}</string>"
           "<key>sourceSize</key><string>" + sourceSize + "</string></dict>";
}

// Takes the same parameters as format2Frame, so a test can swap one for the other through a
// function pointer. The spriteSize is a fixed {1,1} that disagrees with rect, so a reader taking
// the size from there would fail the rect checks.
inline std::string format3Frame(const std::string& name, const std::string& rect, const std::string& offset,
                                bool rotated, const std::string& sourceSize)
{
    return "<key>" + name + "</key><dict>"
           "<key>aliases</key><array/>"
           "<key>spriteOffset</key><string>" + offset + "</string>"
           "<key>spriteSize</key><string>{1,1}</string>"
           "<key>spriteSourceSize</key><string>" + sourceSize + "</string>"
           "<key>textureRect</key><string>" + rect + "</string>"
           "<key>textureRotated</key><" + (rotated ? "true" : "false") + "/></dict>";
}

// An untrimmed, unturned 2 x 2 frame (format 2) at the given place.
inline std::string plainFrame(const std::string& name, const std::string& rect = "{{0,0},{2,2}}")
{
    return format2Frame(name, rect, "{0,0}", false, "{2,2}");
}

// An empty textureKey leaves the texture entry out altogether, and textureName is then ignored.
inline std::string metadata(int format, const std::string& textureKey, const std::string& textureName)
{
    std::string text = "<key>format</key><integer>" + std::to_string(format) + "</integer>";
    if (!textureKey.empty()) {
        text += "<key>" + textureKey + "</key><string>" + textureName + "</string>";
    }
    return text;
}

} // namespace engine_test
