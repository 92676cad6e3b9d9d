// Thread names, and the stand-in for attaching a native thread to the Java VM (it names the thread and
// counts the threads attached).
#pragma once

#include <string>

namespace engine {

// Names the calling thread; names are cut to 15 bytes, the system's limit.
void setCurrentThreadName(const std::string& name);
std::string getCurrentThreadName();

// Names the thread and counts it as attached (once per thread); always true.
bool attachCurrentThreadToVM(const std::string& name);
// Uncounts the calling thread when it was attached.
void detachCurrentThreadFromVM();
int attachedThreadCount();

} // namespace engine
