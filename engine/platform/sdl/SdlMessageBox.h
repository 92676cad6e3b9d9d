// The desktop message box: a real dialog through SDL, also logged.
#pragma once

#include "engine/platform/MessageBox.h"

namespace engine {

class SdlMessageBoxBackend : public MessageBoxBackend {
public:
    void show(const std::string& title, const std::string& text) override;
};

} // namespace engine
