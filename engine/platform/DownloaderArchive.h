// Unpacking a downloaded zip archive into a folder. Every entry name is checked before anything is written: a
// name that is absolute, carries a drive or a backslash, or climbs out of the folder with ".." refuses the whole
// archive, so a bad archive writes nothing at all.
#pragma once

#include <string>

namespace engine {

// True when the entry name stays inside the folder it is unpacked into.
bool isSafeArchiveEntryName(const std::string& name);

// Unpacks every entry under folder (which must exist). False with the reason in error when the archive cannot
// be opened, an entry name is refused, or a file cannot be read or written.
bool unpackArchive(const std::string& archivePath, const std::string& folder, std::string& error);

} // namespace engine
