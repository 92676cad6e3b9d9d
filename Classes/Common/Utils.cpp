/*
 * Gathers small helpers behind one shared object without state: splitting texts, scaling positions
 * to the design resolution, a few geometry tests, and making folders and copying files. Utils()
 * returns the address of that static object, which the caller must not delete. Both pair splitters
 * run on walkPairs and differ only in how they store a pair. The scaling functions read the
 * director's window size at each call, so their results follow a change of resolution.
 */
#include "Common/Utils.h"

#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileReplace.h"
#include "engine/platform/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {
CUtils s_utils;
}

CUtils* Utils()
{
    return &s_utils;
}

// Each character of delims separates by itself, and pieces are added to out without clearing it. A
// maxSplits of 0 sets no limit; with 1, "a,b,c" gives "a" and "b,c".
void CUtils::split(const std::string& str, std::vector<std::string>& out, const std::string& delims,
                   unsigned int maxSplits) const
{
    // Only non-empty pieces are appended: an empty text has none, as a run of delimiters has none.
    if (str.empty()) {
        return;
    }
    std::size_t start = 0;
    unsigned int count = 0;
    while (true) {
        // Without delimiters nothing is found, and the whole text becomes one piece.
        const std::size_t pos = delims.empty() || start >= str.size() ? std::string::npos
                                                                      : str.find_first_of(delims, start);
        if (pos != start) {
            if (pos == std::string::npos || (maxSplits > 0 && count == maxSplits)) {
                out.push_back(str.substr(start));
                return;
            }
            out.push_back(str.substr(start, pos - start));
        }
        if (pos == std::string::npos) {
            return;
        }
        start = str.find_first_not_of(delims, pos);
        // Counts runs of delimiters, not pieces: a leading run uses up a split, so ",a,b" with
        // maxSplits 1 gives the single piece "a,b".
        ++count;
        if (start == std::string::npos) {
            return;
        }
    }
}

namespace {

// Walks the items of str separated by itemSep and calls take(before, after) for each item holding a pairSep
// character. False when there is nothing to walk.
template <class Take>
bool walkPairs(const std::string& str, const char* itemSep, const char* pairSep, Take take)
{
    if (str.empty() || itemSep == nullptr || pairSep == nullptr || *itemSep == 0 || *pairSep == 0 ||
        str.find(pairSep) == std::string::npos) {
        return false;
    }
    const std::size_t sepLength = std::strlen(itemSep);
    std::size_t start = 0;
    while (true) {
        const std::size_t found = str.find(itemSep, start);
        const std::size_t end = found == std::string::npos ? str.size() : found;
        const std::string item = str.substr(start, end - start);
        // Only the first separator cuts the item: "1:2:3" cut at ":" gives "1" and "2:3".
        const std::size_t p = item.find_first_of(pairSep);
        if (!item.empty() && p != std::string::npos) {
            take(item.substr(0, p), item.substr(p + 1));
        }
        if (found == std::string::npos) {
            return true;
        }
        // After a trailing separator start equals the text's length, which find and substr both
        // accept; the empty item is skipped and the walk ends.
        start = end + sepLength;
    }
}

} // namespace

// With ";" and ":" the text "1:2;3;4:5" gives (1, 2) and (4, 5) and returns 2, as "3" holds no
// pair. A part that does not begin with a number counts as 0.
int CUtils::SplitPairStringToVector(const std::string& str, std::vector<std::pair<int, int>>& out,
                                    const char* itemSep, const char* pairSep) const
{
    out.clear();
    walkPairs(str, itemSep, pairSep, [&](const std::string& a, const std::string& b) {
        out.emplace_back(std::atoi(a.c_str()), std::atoi(b.c_str()));
    });
    return static_cast<int>(out.size());
}

int CUtils::SplitPairStringToVector(const std::string& str, std::map<std::string, std::string>& out,
                                    const char* itemSep, const char* pairSep) const
{
    out.clear();
    // A repeated key keeps its last value and counts once: "a=1;a=2" returns 1.
    walkPairs(str, itemSep, pairSep, [&](const std::string& a, const std::string& b) { out[a] = b; });
    return static_cast<int>(out.size());
}

float CUtils::GetDesignWidth() const
{
    return engine::Director::getInstance()->getWinSize().width;
}

float CUtils::GetDesignHeight() const
{
    return engine::Director::getInstance()->getWinSize().height;
}

float CUtils::GetXRate() const
{
    return GetDesignWidth() / 480.0f;
}

float CUtils::GetYRate() const
{
    return GetDesignHeight() / 800.0f;
}

// Coordinates are laid out for 480 by 800, and each axis scales on its own: at a design width of
// 720, x 100 becomes 150.
float CUtils::GetFixedX(float x) const
{
    return x * GetXRate();
}

float CUtils::GetFixedY(float y) const
{
    return y * GetYRate();
}

engine::Vec2 CUtils::GetFixedPosion(float x, float y) const
{
    return engine::Vec2(GetFixedX(x), GetFixedY(y));
}

void CUtils::createDir(const char* name) const
{
    const std::string path = engine::FileUtils::getInstance()->getWritablePath() + (name != nullptr ? name : "");
    if (access(path.c_str(), F_OK) != 0) {
        // Makes the last folder of the path only; its parent must already exist.
        mkdir(path.c_str(), 0775);
    }
}

// Gives the share of the direction along each axis, without sign: (3, -4) yields 0.6 and 0.8.
void CUtils::getXYdisFromVec(float& outX, float& outY, const engine::Vec2& v) const
{
    const engine::Vec2 n = v.getNormalized();
    outX = std::fabs(n.dot(engine::Vec2(1, 0)));
    outY = std::fabs(n.dot(engine::Vec2(0, 1)));
}

bool CUtils::isContainRect(const engine::Rect& a, const engine::Vec2& c, float r, const engine::Rect& b) const
{
    const engine::Vec2 corners[4] = {
        {b.origin.x, b.origin.y},
        {b.origin.x + b.size.width, b.origin.y},
        {b.origin.x + b.size.width, b.origin.y + b.size.height},
        {b.origin.x, b.origin.y + b.size.height},
    };
    bool result = false;
    // Both products are positive only when c lies outside b's span in x and in y, that is,
    // diagonally off a corner. For b from (0, 0) to (10, 10), c (13, 14) and r 6, the corner (10,
    // 10) is at squared distance 25, below 36, so it counts.
    if ((corners[1].x - c.x) * (corners[3].x - c.x) > 0 && (corners[1].y - c.y) * (corners[3].y - c.y) > 0) {
        for (const engine::Vec2& p : corners) {
            if ((p.x - c.x) * (p.x - c.x) + (p.y - c.y) * (p.y - c.y) < r * r) {
                result = true;
                break;
            }
        }
    }
    if (a.intersectsRect(b)) {
        return true;
    }
    // A centre exactly on a corner makes the products above zero, which skips the distance test,
    // so it is checked here.
    for (const engine::Vec2& p : corners) {
        if (p == c) {
            return true;
        }
    }
    return result;
}

// The source is looked up through FileUtils, while dst is used as the path it is.
CUtils::CopyResult CUtils::copyDataFile(const char* src, const char* dst) const
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(src);
    engine::log("%s", full.c_str());
    long size = 0;
    unsigned char* data = files->getFileData(src, "r", &size);
    engine::log("file:%s, len%d", dst, static_cast<int>(size));
    if (data == nullptr || size <= 0) {
        std::free(data);
        engine::log("copy of %s: nothing to copy; %s left as it was", src, dst);
        return CopyResult::NothingRead;
    }
    // The view does not copy the bytes, so data may be freed only after this call.
    const engine::ReplaceResult result =
        engine::replaceFile(dst, std::string_view(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size)));
    std::free(data);
    if (result == engine::ReplaceResult::NotOpened) {
        engine::log("file not found!");
    } else if (result == engine::ReplaceResult::NotWritten) {
        engine::log("copy of %s to %s failed", src, dst);
    }
    // Callers see one result for both write failures; only the log tells them apart.
    return result == engine::ReplaceResult::Replaced ? CopyResult::Copied : CopyResult::NotWritten;
}

// A view need not end in a NUL, which atoi requires, so up to 31 characters are copied and
// terminated. An empty piece gives 0.
int PieceToInt(std::string_view piece)
{
    char number[32];
    const std::size_t length = piece.copy(number, sizeof number - 1);
    number[length] = '\0';
    return std::atoi(number);
}
