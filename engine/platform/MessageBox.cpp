/*
 * Logs each message box, then passes it to one shared backend on the main thread. showMessageBox
 * runs present directly or queues it, and present looks up the backend installed at that moment,
 * not at the time of the request. One mutex guards the backend pointer and another the recorded
 * list. wrapMessageText only shapes text and shares no state with the rest.
 */
#include "engine/platform/MessageBox.h"

#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"

#include <sstream>

namespace engine {

namespace {

std::mutex s_backendMutex;
std::shared_ptr<MessageBoxBackend> s_backend;

// Every box is logged, whatever shows it.
void present(const std::string& title, const std::string& text)
{
    log("message box \"%s\": %s", title.c_str(), text.c_str());
    // The lookup's lock is released before show runs, and the temporary shared pointer keeps the
    // backend alive if it is replaced meanwhile.
    getMessageBoxBackend()->show(title, text);
}

} // namespace

void RecordingMessageBoxBackend::show(const std::string& title, const std::string& text)
{
    std::lock_guard lock(_mutex);
    _shown.push_back({title, text, isMainThread()});
}

std::vector<ShownMessageBox> RecordingMessageBoxBackend::shown() const
{
    std::lock_guard lock(_mutex);
    return _shown;
}

void setMessageBoxBackend(std::shared_ptr<MessageBoxBackend> backend)
{
    std::lock_guard lock(s_backendMutex);
    s_backend = backend ? std::move(backend) : std::make_shared<RecordingMessageBoxBackend>();
}

std::shared_ptr<MessageBoxBackend> getMessageBoxBackend()
{
    std::lock_guard lock(s_backendMutex);
    if (!s_backend) {
        s_backend = std::make_shared<RecordingMessageBoxBackend>();
    }
    return s_backend;
}

void showMessageBox(const std::string& title, const std::string& text)
{
    if (isMainThread()) {
        present(title, text);
        return;
    }
    // The strings are copied because the caller's may be gone when the queue runs this.
    MainThreadQueue::getInstance().post([title, text] { present(title, text); });
}

std::string wrapMessageText(const std::string& text, std::size_t columns)
{
    std::string wrapped;
    std::istringstream paragraphs(text);
    std::string paragraph;
    bool firstParagraph = true;
    while (std::getline(paragraphs, paragraph)) {
        if (!firstParagraph) {
            wrapped += '\n';
        }
        firstParagraph = false;
        std::istringstream words(paragraph);
        std::string word;
        std::size_t lineLength = 0;
        while (words >> word) {
            // The 1 is the joining space: with 10 columns, "hello big" takes 9 and "world" would
            // make it 15, so it starts a new line.
            if (lineLength > 0 && lineLength + 1 + word.size() > columns) {
                wrapped += '\n';
                lineLength = 0;
            } else if (lineLength > 0) {
                wrapped += ' ';
                ++lineLength;
            }
            wrapped += word;
            lineLength += word.size();
        }
    }
    return wrapped;
}

} // namespace engine
