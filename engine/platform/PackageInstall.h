// Installing an unpacked package into a storage folder that the game reads from while it runs, so that a kill at
// any moment leaves every file there whole and from one package or the other. A package is fetched and unpacked
// in a work folder beside the storage folder ("<storage>.partial"), a marker is written there once the package is
// whole and fits, and only then are its files renamed into the storage folder one by one. At the next start the
// work folder is resolved: a marked package finishes moving in, anything else (an archive, a half-unpacked
// staging folder) is deleted.
// The archive keeps the server's name, so it lies in a folder of its own where no name can be the marker or the
// staging folder. A package counts as marked only when the work folder holds nothing but the staging folder and
// an empty marker: an older layout kept the archive beside them under the server's name, which could be the
// marker's, and such an archive is never empty.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct PackageWorkFolder {
    std::filesystem::path root;
    // Inside root/"fetch", which is deleted with the archive once it is unpacked.
    std::filesystem::path archive;
    std::filesystem::path staging;
    std::filesystem::path marker;
};

// The work folder of a storage folder, with the archive stored under archiveName.
PackageWorkFolder packageWorkFolder(const std::filesystem::path& storage, const std::string& archiveName = "");

// Finishes or deletes what an interrupted install left beside storage; true when nothing is left. Logs what it did.
bool resolveInterruptedInstall(const std::filesystem::path& storage);

// Checks that every staged file can take its place in storage (no folder where a file goes, no file where a
// folder goes, no symbolic link on the way), then writes the marker and moves the files in. False with the
// reason in error when the check fails (nothing is moved) or a move fails.
bool installStagedPackage(const PackageWorkFolder& work, const std::filesystem::path& storage, std::string& error);

} // namespace engine
