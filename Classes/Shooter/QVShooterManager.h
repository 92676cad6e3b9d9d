// QVShooterManager, reached through ShooterManager(): every bullet-pattern group, read once at start-up from the
// files that "shooters/user/list.txt" and "shooters/list.txt" name, keyed by file name without its last three
// characters.
#pragma once

#include "Shooter/QVShooter.h"

#include <map>
#include <memory>
#include <string>

class QVShooterManager {
public:
    // Reads both list files and every pattern file they name; a group of a later file replaces an earlier one
    // of the same key.
    void ParseShootersData();
    // One list file under "shooters/": each non-empty line names a pattern file in directory.
    void parseShooterFile(const std::string& directory, const std::string& listPath);
    // One pattern file, "shooters/" + directory + fileName, into a new group.
    void parseShooterData(const std::string& directory, const std::string& fileName);
    // Null when no file produced a group of that name.
    QVShooterGroup* GetShooterByName(const std::string& name) const;

    // Reads pattern text into group; fileName is what the records remember as their source.
    static void ParseShooterText(const std::string& text, const std::string& fileName, QVShooterGroup& group);

private:
    std::map<std::string, std::unique_ptr<QVShooterGroup>> m_groups;
};

QVShooterManager* ShooterManager();
