// Texts the game keeps in the GBK code page (a few message-box texts and font names) turned into UTF-8 where they
// are shown or logged.
#pragma once

#include <string>

// The UTF-8 form of a GBK text; a text that is not valid GBK comes back as it is, with a log line.
std::string GbkToUtf8(const std::string& gbk);
