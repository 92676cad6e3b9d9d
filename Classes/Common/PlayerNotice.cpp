/*
 * Shows a message box once, an atomic exchange admitting one caller.
 */
#include "Common/PlayerNotice.h"

#include "engine/platform/MessageBox.h"

void PlayerNotice::Tell(const std::string& text)
{
    if (!_told.exchange(true)) {
        engine::showMessageBox(kTitle, text);
    }
}
