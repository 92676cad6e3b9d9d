// The message box: a titled text shown to the player, asked for from any thread and always shown on the
// main thread, and logged. What shows it is pluggable: the default only records (headless runs, tests); the
// host installs a real dialog.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class MessageBoxBackend {
public:
    virtual ~MessageBoxBackend() = default;
    // Called on the main thread.
    virtual void show(const std::string& title, const std::string& text) = 0;
};

struct ShownMessageBox {
    std::string title;
    std::string text;
    bool onMainThread;
    bool operator==(const ShownMessageBox&) const = default;
};

// Keeps a list of the boxes shown.
class RecordingMessageBoxBackend : public MessageBoxBackend {
public:
    void show(const std::string& title, const std::string& text) override;
    std::vector<ShownMessageBox> shown() const;

private:
    mutable std::mutex _mutex;
    std::vector<ShownMessageBox> _shown;
};

// Null puts a fresh recording backend back.
void setMessageBoxBackend(std::shared_ptr<MessageBoxBackend> backend);
std::shared_ptr<MessageBoxBackend> getMessageBoxBackend();

// On the main thread the box is shown at once; elsewhere it is posted to the main-thread queue.
void showMessageBox(const std::string& title, const std::string& text);

// The text broken at spaces into lines of at most columns characters (a longer word keeps a line of its own),
// for dialogs that do not wrap by themselves. Line breaks already in the text stay.
std::string wrapMessageText(const std::string& text, std::size_t columns);

} // namespace engine
