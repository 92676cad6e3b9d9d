// CUpdateLayer: the version-update screen. It fetches the version file from the update server stored under
// "SERVER_FOR_UPDATE", downloads and unpacks the packages newer than the installed version one after the other
// into the downloads directory, stores each installed version under "VERSION", and tells its delegate once
// whether anything was installed: true a second after the last package, false when there was nothing to do or
// a step failed (a failure's text shows for a second first). The packages of one update may together add to the
// downloads directory what a single package announced as all of them may unpack to, so the margin of a package's
// bound is given once per update, not once per package.
#pragma once

#include "Platform/VersionJson.h"

#include "engine/platform/Downloader.h"
#include "engine/scene/Layer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class HttpClient;
class HttpResponse;
class Label;
} // namespace engine

class CUpdateVersionDelegate {
public:
    virtual void updateVersionEnd(bool ok) = 0;

protected:
    ~CUpdateVersionDelegate() = default;
};

class CUpdateLayer : public engine::Layer, public engine::DownloaderDelegate {
public:
    static constexpr const char* kServerKey = "SERVER_FOR_UPDATE";
    static constexpr const char* kVersionKey = "VERSION";
    // How long the last status stays before the delegate hears the outcome.
    static constexpr float kEndDelaySeconds = 1.0f;

    static CUpdateLayer* Create();
    CUpdateLayer() = default;
    ~CUpdateLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float) override {}

    void onError(engine::DownloaderErrorCode code) override;
    void onProgress(int percent) override;
    // A package of unknown size shows how much of it has come, so that a slow one is seen to move.
    void onBytesReceived(std::int64_t bytes) override;
    void onSuccess() override;

    void setCallBackDelegate(CUpdateVersionDelegate* delegate) { m_pDelegate = delegate; }
    void setVersion(const char* version) { m_strTargetVersion = version != nullptr ? version : ""; }
    // Tells the delegate, the first time only.
    void checkDelegateCallBack(bool ok);

    const std::string& getDownloadDir() const { return m_strDownloadDir; }
    engine::Label* getPercentLabel() const { return m_pPercentLabel; }
    engine::Label* getStatusLabel() const { return m_pStatusLabel; }

    // Milliseconds since the epoch.
    static int64_t getCurrentTime();
    // The url of a file on the update server, with the cache-defeating "r" parameter.
    static std::string serverUrl(const std::string& server, const std::string& file);
    // A count of bytes as the screen shows it: "812 B", "512 KB", "3.4 MB".
    static std::string bytesText(std::int64_t bytes);

private:
    void initDownloadDir();
    void requestVersionInfo();
    void requestVersionInfoCallBack(engine::HttpClient* client, engine::HttpResponse* response);
    void startDownload();
    void downloadVersion();
    // Shows the text, then tells the delegate ok after the end delay.
    void finish(const std::string& text, bool ok);

    engine::Label* m_pPercentLabel = nullptr;
    engine::Label* m_pStatusLabel = nullptr;
    std::string m_strDownloadDir;
    std::string m_strTargetVersion;
    std::unique_ptr<engine::Downloader> m_pDownloader;
    CVersionJson m_versionJson;
    std::vector<CVersionData> m_vecUpdateList;
    std::size_t m_nPackageIndex = 0;
    // What the packages of this update may add to the downloads directory together, and what it took before.
    std::int64_t m_nUpdateBudget = 0;
    std::int64_t m_nDiskUseAtStart = 0;
    CUpdateVersionDelegate* m_pDelegate = nullptr;
    bool m_bTold = false;
    bool m_bFinishing = false;
};
