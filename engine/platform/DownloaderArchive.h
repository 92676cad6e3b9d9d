// Unpacking a downloaded zip archive into a folder. The whole table of entries is checked before anything is
// written: a name that is absolute, carries a drive or a backslash, or climbs out of the folder with "..", a
// symbolic link, a path nested deeper than kMaxEntryDepth, more entries than the limit or a declared unpacked
// size over the limit refuses the archive. The bytes actually unpacked are counted as they are written too, so an
// archive that lies about its sizes stops at the limit; so is each folder the unpacking creates, at one block,
// since a chain of empty folders takes the disk's room while declaring nothing. An archive that fails while its
// entries are written leaves what was written so far in the folder: the package downloader therefore unpacks
// into a staging folder of its own (PackageInstall.h), never in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Components of an entry's path, its file included; a package's own layout is a handful deep.
constexpr std::size_t kMaxEntryDepth = 32;

struct UnpackLimits {
    std::uint64_t bytes = 0;
    std::uint64_t entries = 0;
};

// True when the entry name stays inside the folder it is unpacked into.
bool isSafeArchiveEntryName(const std::string& name);

// Unpacks every entry under folder (which must exist). False with the reason in error when the archive cannot
// be opened, an entry is refused, a limit is passed, or a file cannot be read or written.
bool unpackArchive(const std::string& archivePath, const std::string& folder, const UnpackLimits& limits,
                   std::string& error);

} // namespace engine
