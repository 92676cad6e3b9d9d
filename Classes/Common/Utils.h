// CUtils: string splitting on delimiter sets, scaling of positions authored for 480 x 800 to the design
// resolution, a few geometric helpers, and the copy of a packaged file to the writable directory.
#pragma once

#include "engine/base/Types.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CUtils {
public:
    // Appends the tokens of str separated by runs of any character of delims, non-empty ones only (an empty str
    // appends none); maxSplits 0 means no limit.
    void split(const std::string& str, std::vector<std::string>& out, const std::string& delims,
               unsigned int maxSplits = 0) const;
    int SplitPairStringToVector(const std::string& str, std::vector<std::pair<int, int>>& out, const char* itemSep,
                                const char* pairSep) const;
    int SplitPairStringToVector(const std::string& str, std::map<std::string, std::string>& out, const char* itemSep,
                                const char* pairSep) const;

    engine::Vec2 GetFixedPosion(float x, float y) const;
    float GetFixedX(float x) const;
    float GetFixedY(float y) const;
    float GetXRate() const;
    float GetYRate() const;
    float GetDesignWidth() const;
    float GetDesignHeight() const;

    void createDir(const char* name) const;
    void getXYdisFromVec(float& outX, float& outY, const engine::Vec2& v) const;
    float getDegreeByRadian(float, float) const { return 0.0f; }
    bool isContainRect(const engine::Rect& a, const engine::Vec2& c, float r, const engine::Rect& b) const;

    enum class CopyResult { Copied, NothingRead, NotWritten };
    // Copies a packaged file (read through the reading rule) to dst through a temporary file renamed over dst,
    // so dst is either the old file or the whole new one. When nothing was read or dst could not be written, a
    // log line says so and dst is left as it was.
    CopyResult copyDataFile(const char* src, const char* dst) const;
};

CUtils* Utils();

// The whole number a piece of text begins with, as atoi reads it (0 when it begins with none).
int PieceToInt(std::string_view piece);

// Calls each(piece) for every non-empty piece of text between delimiter characters, in order, as split keeps
// them; it makes no list, for texts read in a battle frame.
template <class Each>
void ForEachPiece(std::string_view text, char delimiter, Each each)
{
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(delimiter, start), text.size());
        if (end > start)
            each(text.substr(start, end - start));
        start = end + 1;
    }
}
