// The commands of the qvpack tool, each on the game's own pack library. A command returns an empty string on
// success and otherwise the one line that says what went wrong.
#pragma once

#include <string>
#include <vector>

namespace qvpack {

// Every file under dir, as the entry "data\" + its relative path; files whose relative path (with '/')
// matches one of the globs are enciphered with the resource key and signature.
std::string create(const std::string& pack, const std::string& dir, const std::vector<std::string>& encipherGlobs);
// One line per live entry: name, content size, stored size, flags (tab-separated).
std::string list(const std::string& pack, std::vector<std::string>& lines);
// Every live entry under dir by its name without the leading "data\", deciphered when it carries the signature.
std::string extract(const std::string& pack, const std::string& dir);
std::string add(const std::string& pack, const std::string& file, const std::string& name);
std::string remove(const std::string& pack, const std::string& name);
std::string defrag(const std::string& pack);

// The command line: argv without the program name. Output lines go to out; the exit code is returned.
int run(const std::vector<std::string>& args, std::vector<std::string>& out, std::string& error);

} // namespace qvpack
