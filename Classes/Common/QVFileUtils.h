// QVFileUtils: turns short resource names into resource paths, names UI layouts for the design resolution,
// loads sprite sheets, and reads and writes the small enciphered files of the writable directory.
#pragma once

#include <string>

class QVFileUtils {
public:
    static void GetEffectFullPath(std::string& path);
    static void GetTexturePath(std::string& path);
    static void GetAnimationFullPath(std::string& path);
    static void GetActionFullPath(std::string& path);
    static void GetMapFullPath(std::string& path);
    static void GetMapBgFullPath(std::string& path);
    static void GetShooterFullPath(std::string& path);
    static void GetParticleFullPath(std::string& path);
    static void GetBloodBarFullPath(std::string& path);
    // The app's own files directory (the writable directory) in front.
    static void GetTexturePathTavrin(std::string& path);

    // "Texture/" + name + design width + design height + ".ExportJson"; empty without a design resolution.
    static void Get_UI_Json_FullPath(std::string& name);
    static void AddSpriteFrameCache(const std::string& plist, const std::string& texture);

    // The most bytes such a file may hold; a longer one is not read at all.
    static constexpr long kMaxFileLength = 64 * 1024;
    // The file writable directory + name, deciphered, up to its first NUL. False when it cannot be opened or
    // read, is longer than kMaxFileLength, or holds bytes that decipher to nothing (logged); text is then empty.
    // Only a regular file is read: a link, a named pipe, a folder or anything else is not opened (a pipe never
    // blocks the reader) and counts as unreadable. exists tells a missing file from an unreadable one.
    static bool GetFileByName(const std::string& name, std::string& text, bool* exists = nullptr);
    // Enciphers text into writable directory + name through a temporary file renamed over it; false (with the
    // line "save file error.") when it cannot be written, and the old file is then untouched.
    static bool SaveFile(const std::string& name, const std::string& text);
    // XOR with the record key, from key position start; the same call deciphers.
    static void encrypt(char* buffer, std::size_t length, std::size_t start = 0);
};
