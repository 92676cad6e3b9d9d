// Shared by the network tests: running the main-thread queue until something arrived, the files a download
// left, and zip archives made from name and content pairs.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace net_test {

// Runs the main-thread queue until done() holds or ten seconds have passed; done()'s last answer.
bool pumpMainThreadUntil(const std::function<bool()>& done);

// Every regular file under a folder, as paths relative to it, sorted; none when the folder is missing.
std::vector<std::string> filesUnder(const std::filesystem::path& folder);
// The same of every folder under it.
std::vector<std::string> foldersUnder(const std::filesystem::path& folder);

// The bytes of a zip archive holding the entries as named (names are stored as given, unsafe ones included);
// the entries named in links are marked as Unix symbolic links whose target is their content.
std::string makeZip(const std::vector<std::pair<std::string, std::string>>& entries,
                    const std::set<std::string>& links = {});

// Entries for an archive of chains empty folders each depth deep ("c0/f/f/.../"), one entry a chain.
std::vector<std::pair<std::string, std::string>> emptyFolderChains(int chains, int depth);

// The archive with one byte of the stored data of its entry number index changed, so that entry fails to read.
std::string damageZipEntry(std::string zip, std::size_t index);

// The archive with the unpacked size of its entry number index declared as size, in its local header and in the
// central directory alike, while its data still unpacks to what it holds.
std::string lieAboutZipEntrySize(std::string zip, std::size_t index, std::uint32_t size);

} // namespace net_test
