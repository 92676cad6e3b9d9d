/*
 * Builds resource paths by putting a folder in front of a short name, and keeps small
 * XOR-enciphered files in the writable directory. The path helpers change the string they are
 * given, so calling one twice adds its folder twice. GetFileByName and SaveFile both go through
 * encrypt with the record key of GameSettings, so a file reads back only under the key it was
 * saved with.
 */
#include "Common/QVFileUtils.h"

#include "Common/GameSettings.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileReplace.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/SpriteFrameCache.h"

#include <cerrno>
#include <cstdio>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

void QVFileUtils::GetEffectFullPath(std::string& path) { path = "particle/" + path; }
void QVFileUtils::GetTexturePath(std::string& path) { path = "Texture/Res/" + path; }
void QVFileUtils::GetAnimationFullPath(std::string& path) { path = "animation/" + path; }
void QVFileUtils::GetActionFullPath(std::string& path) { path = "action/" + path; }
void QVFileUtils::GetMapFullPath(std::string& path) { path = "Map/" + path; }
void QVFileUtils::GetMapBgFullPath(std::string& path) { path = "Texture/Res/scene/" + path; }
void QVFileUtils::GetShooterFullPath(std::string& path) { path = "shooters/" + path; }
void QVFileUtils::GetParticleFullPath(std::string& path) { path = "Texture/Res/particleAtlas0/" + path; }
void QVFileUtils::GetBloodBarFullPath(std::string& path) { path = "Texture/Res/ui/play/" + path; }

void QVFileUtils::GetTexturePathTavrin(std::string& path)
{
    path = engine::FileUtils::getInstance()->getWritablePath() + path;
}

// With a design resolution of 480 by 800 the name "Main" becomes "Texture/Main480800.ExportJson".
// An empty name stays empty.
void QVFileUtils::Get_UI_Json_FullPath(std::string& name)
{
    if (name.empty()) {
        return;
    }
    const engine::Size design = engine::Director::getInstance()->getWinSize();
    if (design.width <= 0 || design.height <= 0) {
        name.clear();
        return;
    }
    std::ostringstream out;
    out << "Texture/" << name << design.width << design.height << ".ExportJson";
    name = out.str();
}

void QVFileUtils::AddSpriteFrameCache(const std::string& plist, const std::string& texture)
{
    // Copies are needed because GetTexturePath rewrites its argument.
    std::string plistPath = plist;
    std::string texturePath = texture;
    GetTexturePath(plistPath);
    GetTexturePath(texturePath);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plistPath, texturePath);
}

void QVFileUtils::encrypt(char* buffer, std::size_t length, std::size_t start)
{
    const std::string& key = GameSettings::recordKey();
    if (key.empty()) {
        return;
    }
    for (std::size_t i = 0; i < length; ++i) {
        // With a 4-character key and start 3, the first byte meets key[3] and the second key[0]. A
        // text handled in pieces therefore comes out the same as in one go if each piece passes
        // its offset as start. The empty key is turned away above because the remainder by zero is
        // undefined.
        buffer[i] = static_cast<char>(buffer[i] ^ key[(start + i) % key.size()]);
    }
}

bool QVFileUtils::GetFileByName(const std::string& name, std::string& text, bool* exists)
{
    text.clear();
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    engine::log("path = %s", path.c_str());
    // Not blocking, and not through a link: a named pipe in the file's place would hold the reader in its open
    // for ever, and a link would send the next save's rename over the link instead of its target.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    // Kept at once, since later calls may overwrite errno. It means something only when fd is
    // negative.
    const int openError = errno;
    struct stat info {};
    const bool regular = fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    // From here a successful fdopen owns the descriptor and fclose closes it; if there is no
    // stream, the descriptor must be closed by hand below.
    std::FILE* file = regular ? ::fdopen(fd, "rb") : nullptr;
    if (exists != nullptr) {
        *exists = fd >= 0 || openError != ENOENT;
    }
    if (file == nullptr) {
        if (fd >= 0) {
            ::close(fd);
        }
        if ((fd >= 0 && !regular) || (fd < 0 && openError == ELOOP)) {
            engine::log("%s is not a regular file; it is not read", path.c_str());
        }
        engine::log("open file error.");
        return false;
    }
    std::vector<char> buffer;
    long length = -1;
    if (std::fseek(file, 0, SEEK_END) == 0) {
        length = std::ftell(file);
    }
    engine::log("count the file content len = %ld", length);
    // Tested before the buffer is allocated, so an oversized file costs no memory: 65536 bytes
    // pass, 65537 do not.
    if (length > kMaxFileLength) {
        std::fclose(file);
        engine::log("%s is longer than %ld bytes; it is not read", path.c_str(), kMaxFileLength);
        return false;
    }
    bool ok = length >= 0 && std::fseek(file, 0, SEEK_SET) == 0;
    if (ok) {
        // The extra zero byte ends the content, which the log line and the assignment to text
        // below both read as a C string.
        buffer.assign(static_cast<std::size_t>(length) + 1, 0);
        const std::size_t got = std::fread(buffer.data(), 1, static_cast<std::size_t>(length), file);
        engine::log("has read Length = %zu", got);
        ok = got == static_cast<std::size_t>(length);
    }
    std::fclose(file);
    if (!ok) {
        engine::log("read file error.");
        return false;
    }
    // Runs before the deciphering, so the log shows the bytes as they are stored, up to the first
    // zero among them.
    engine::log("has read content = %s", buffer.data());
    encrypt(buffer.data(), static_cast<std::size_t>(length));
    // A file of length 0 is a success with an empty text; only a file that has bytes and still
    // yields an empty text fails here.
    if (length > 0 && buffer[0] == 0) {
        engine::log("%s deciphers to nothing", path.c_str());
        return false;
    }
    text = buffer.data();
    return true;
}

bool QVFileUtils::SaveFile(const std::string& name, const std::string& text)
{
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + name;
    engine::log("save file path = %s", path.c_str());
    // The cipher works in place, so it is given a copy and the caller's text stays readable. A NUL
    // inside the text is written too, but reading back stops there.
    std::string buffer = text;
    encrypt(buffer.data(), buffer.size());
    if (engine::replaceFile(path, buffer) != engine::ReplaceResult::Replaced) {
        engine::log("save file error.");
        return false;
    }
    return true;
}
