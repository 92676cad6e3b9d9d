#include "Platform/UpdateLayer.h"

#include "Common/QVFileUtils.h"
#include "Platform/JniHelper.h"

#include "engine/actions/ActionInstant.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Clock.h"
#include "engine/base/Director.h"
#include "engine/base/Log.h"
#include "engine/platform/FileReplace.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/PackageInstall.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TextureCache.h"

#include <sys/stat.h>

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

constexpr int kConnectTimeoutSeconds = 3;
// A version file is a few hundred bytes: a server that takes longer than this is not going to send it.
constexpr int kVersionFileTotalSeconds = 20;

// The file name a package is stored under: the last part of its path, without a query or fragment.
std::string archiveName(const std::string& updateFile)
{
    // The query goes first, since a slash inside it would otherwise be taken for the last one of
    // the path: "pkg/a.zip?from=x/y" gives "a.zip". With no slash the whole path is the name.
    const std::string path = updateFile.substr(0, updateFile.find_first_of("?#"));
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the folder takes on disk: the blocks of everything in it, each file and folder one block at least (so
// that a flood of empty files costs something too).
std::int64_t diskUse(const std::string& folder)
{
    constexpr std::int64_t kBlockBytes = 4096;
    std::int64_t bytes = 0;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) == 0) {
            bytes += std::max<std::int64_t>(std::int64_t(info.st_blocks) * 512, kBlockBytes);
        }
    }
    return bytes;
}

// The unpacked bytes the whole update may take: those of one package announced as all of them together, so the
// margin is given once per update, not once per package. A package announced as nothing leaves only the ceiling.
std::int64_t updateBudget(const std::vector<CVersionData>& packages)
{
    const engine::DownloadLimits limits;
    std::int64_t announced = 0;
    for (const CVersionData& package : packages) {
        if (package.update_size <= 0) {
            return limits.unpackedLimitFor(0);
        }
        announced = std::min(announced + package.update_size, limits.bodyCeilingBytes);
    }
    return limits.unpackedLimitFor(announced);
}

} // namespace

CUpdateLayer* CUpdateLayer::Create()
{
    return engine::createAndInit<CUpdateLayer>();
}

CUpdateLayer::~CUpdateLayer() = default;

bool CUpdateLayer::init()
{
    if (!engine::Layer::init()) {
        return false;
    }
    initDownloadDir();
    return true;
}

void CUpdateLayer::initDownloadDir()
{
    engine::log("initDownloadDir");
    m_strDownloadDir = engine::FileUtils::getInstance()->getWritablePath() + "download";
    engine::resolveInterruptedInstall(m_strDownloadDir);
    engine::log("initDownloadDir end");
}

void CUpdateLayer::onEnter()
{
    engine::Layer::onEnter();
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    std::string logo = "ui/TextAtlas/logo.png";
    QVFileUtils::GetTexturePath(logo);
    // A missing logo is skipped and the update goes on without it.
    if (engine::Sprite* sprite = engine::Sprite::create(logo)) {
        sprite->setPosition(engine::Vec2(size.width / 2, size.height / 2 + 225));
        sprite->setScale(0.9f);
        addChild(sprite);
    }
    m_pPercentLabel = engine::Label::createWithSystemFont("1%", "Arial", 24);
    m_pPercentLabel->setPosition(engine::Vec2(size.width / 2, size.height * 0.46f));
    // Hidden until startDownload finds a package to fetch, as there is no progress to show before
    // that.
    m_pPercentLabel->setVisible(false);
    addChild(m_pPercentLabel);
    m_pStatusLabel = engine::Label::createWithSystemFont("loading ...", "Arial", 24);
    m_pStatusLabel->setPosition(engine::Vec2(size.width / 2, size.height * 0.46f - 50));
    addChild(m_pStatusLabel);
    // Comes last, so both labels that the later steps write to are already in place.
    requestVersionInfo();
}

void CUpdateLayer::onExit()
{
    engine::Layer::onExit();
    engine::Director::getInstance()->getTextureCache()->removeUnusedTextures();
}

int64_t CUpdateLayer::getCurrentTime()
{
    const int64_t now = engine::Clock::nowMilliseconds();
    engine::log("getCurrentTime=%" PRId64, now);
    return now;
}

std::string CUpdateLayer::serverUrl(const std::string& server, const std::string& file)
{
    // The time is added as a query parameter: "a.zip" gets "?r=" and "a.zip?k=1" gets "&r=". The
    // changing value makes each address new, so an HTTP cache does not answer with an old copy.
    const char* separator = file.find('?') == std::string::npos ? "?r=" : "&r=";
    // No slash is put between server and file, so one of them has to bring it.
    return server + file + separator + std::to_string(getCurrentTime());
}

void CUpdateLayer::requestVersionInfo()
{
    const std::string server = engine::UserDefault::getInstance()->getStringForKey(kServerKey);
    const std::string url = serverUrl(server, CVersionJson::kFileName);
    engine::log("%s", url.c_str());
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    // The screen stays alive until its reply has been handled, wherever the scene has gone meanwhile.
    request->setResponseCallback(
        [self = engine::RefPtr<CUpdateLayer>(this)](engine::HttpClient* client, engine::HttpResponse* response) {
            self->requestVersionInfoCallBack(client, response);
        });
    engine::HttpClient* client = engine::HttpClient::getInstance();
    client->setTimeoutForConnect(kConnectTimeoutSeconds);
    client->setTotalTimeout(kVersionFileTotalSeconds);
    client->setMaxBodyBytes(CVersionJson::kMostBytes);
    client->send(request);
}

void CUpdateLayer::requestVersionInfoCallBack(engine::HttpClient*, engine::HttpResponse* response)
{
    if (response == nullptr) {
        checkDelegateCallBack(false);
        return;
    }
    if (!response->isSucceed()) {
        engine::log("Error: no version file get!");
        checkDelegateCallBack(false);
        return;
    }
    const std::string path = m_strDownloadDir + "/" + CVersionJson::kFileName;
    engine::log("path: %s", path.c_str());
    engine::FileUtils::getInstance()->createDirectory(m_strDownloadDir);
    const std::vector<char>& bytes = *response->getResponseData();
    if (engine::replaceFile(path, std::string_view(bytes.data(), bytes.size())) != engine::ReplaceResult::Replaced) {
        engine::log("%s: the version file cannot be written", path.c_str());
        checkDelegateCallBack(false);
        return;
    }
    m_versionJson.reloadFile(path);
    startDownload();
}

void CUpdateLayer::startDownload()
{
    std::string current = engine::UserDefault::getInstance()->getStringForKey(kVersionKey);
    if (current.empty()) {
        current = CJniHelper::getInstance()->getVersionName();
    }
    m_vecUpdateList = m_versionJson.getUpdateList(current, m_strTargetVersion);
    if (m_vecUpdateList.empty()) {
        checkDelegateCallBack(false);
        return;
    }
    m_nPackageIndex = 0;
    m_nUpdateBudget = updateBudget(m_vecUpdateList);
    m_nDiskUseAtStart = diskUse(m_strDownloadDir);
    if (m_pPercentLabel != nullptr) {
        m_pPercentLabel->setVisible(true);
    }
    downloadVersion();
}

void CUpdateLayer::downloadVersion()
{
    m_pDownloader.reset();
    onProgress(0);
    const CVersionData& entry = m_vecUpdateList[m_nPackageIndex];
    const std::string server = engine::UserDefault::getInstance()->getStringForKey(kServerKey);
    m_pDownloader = std::make_unique<engine::Downloader>(serverUrl(server, entry.update_file), m_strDownloadDir);
    m_pDownloader->setArchiveFileName(archiveName(entry.update_file));
    m_pDownloader->setAnnouncedSize(entry.update_size);
    // The packages before this one have used part of what the update may take; this one may have the rest.
    const std::int64_t used = std::max<std::int64_t>(diskUse(m_strDownloadDir) - m_nDiskUseAtStart, 0);
    const std::int64_t left = std::max<std::int64_t>(m_nUpdateBudget - used, 0);
    if (left < m_pDownloader->unpackedLimit()) {
        engine::log("the update has %lld of its %lld bytes left for %s", static_cast<long long>(left),
                    static_cast<long long>(m_nUpdateBudget), entry.update_file.c_str());
        engine::DownloadLimits limits;
        limits.unpackedCeilingBytes = left;
        m_pDownloader->setLimits(limits);
    }
    m_pDownloader->setDelegate(this);
    m_pDownloader->start();
    if (m_pStatusLabel != nullptr) {
        m_pStatusLabel->setString("Update To Version " + entry.version);
    }
}

void CUpdateLayer::onProgress(int percent)
{
    // A negative value is no percentage; the last figure stays on screen.
    if (percent < 0) {
        return;
    }
    engine::log("%d", percent);
    if (m_pPercentLabel != nullptr) {
        m_pPercentLabel->setString(std::to_string(percent) + "%");
    }
}

std::string CUpdateLayer::bytesText(std::int64_t bytes)
{
    constexpr std::int64_t kKilobyte = 1024;
    constexpr std::int64_t kMegabyte = 1024 * kKilobyte;
    char text[32];
    if (bytes < kKilobyte) {
        std::snprintf(text, sizeof text, "%lld B", static_cast<long long>(bytes));
    } else if (bytes < kMegabyte) {
        std::snprintf(text, sizeof text, "%lld KB", static_cast<long long>(bytes / kKilobyte));
    } else {
        std::snprintf(text, sizeof text, "%.1f MB", double(bytes) / double(kMegabyte));
    }
    return text;
}

void CUpdateLayer::onBytesReceived(std::int64_t bytes)
{
    if (m_pPercentLabel != nullptr) {
        m_pPercentLabel->setString(bytesText(bytes));
    }
}

void CUpdateLayer::onError(engine::DownloaderErrorCode code)
{
    struct Row {
        engine::DownloaderErrorCode code;
        const char* word;
        const char* text;
    };
    static const Row kRows[] = {
        {engine::DownloaderErrorCode::kCreateFile, "kCreateFile", "Create File Error !"},
        {engine::DownloaderErrorCode::kNetwork, "kNetwork", "Net Error !"},
        {engine::DownloaderErrorCode::kNoNewVersion, "kNoNewVersion", "Version Error !"},
        {engine::DownloaderErrorCode::kUncompress, "kUncompress", "Uncompress Error !"},
    };
    // Stays empty for a code outside the table. The label then keeps its last text, but the update
    // still ends with false.
    std::string text;
    for (const Row& row : kRows) {
        if (row.code == code) {
            engine::log("%s", row.word);
            text = row.text;
        }
    }
    if (m_pPercentLabel != nullptr && !text.empty()) {
        m_pPercentLabel->setString(text);
    }
    // The remaining packages are not tried. Those already installed keep their stored version, so
    // the next run continues after them.
    finish(text, false);
}

void CUpdateLayer::onSuccess()
{
    engine::log("download success");
    engine::log("______________________%s", m_strDownloadDir.c_str());
    const CVersionData& entry = m_vecUpdateList[m_nPackageIndex];
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setStringForKey(kVersionKey, entry.version);
    if (!store->flush()) {
        // Restarting now would find the old version stored and install the same package again, for ever.
        engine::log("%s cannot be stored; the update stops", kVersionKey);
        onError(engine::DownloaderErrorCode::kCreateFile);
        return;
    }
    CJniHelper::getInstance()->saveResourcesPath(m_strDownloadDir.c_str());
    CJniHelper::getInstance()->saveVersion(entry.version.c_str());
    ++m_nPackageIndex;
    if (m_nPackageIndex < m_vecUpdateList.size()) {
        downloadVersion();
        return;
    }
    if (m_pStatusLabel != nullptr) {
        m_pStatusLabel->setString("Update Version Success!");
    }
    finish("", true);
}

void CUpdateLayer::finish(const std::string& text, bool ok)
{
    // The first ending wins; a later call is dropped together with its result.
    if (m_bFinishing) {
        return;
    }
    m_bFinishing = true;
    if (!text.empty()) {
        engine::log("the update stops: %s", text.c_str());
    }
    // The delay leaves the final message on screen for a moment before the delegate is told.
    runAction(engine::Sequence::create(engine::DelayTime::create(kEndDelaySeconds),
                                       engine::CallFunc::create([this, ok] { checkDelegateCallBack(ok); })));
}

void CUpdateLayer::checkDelegateCallBack(bool ok)
{
    if (m_bTold) {
        return;
    }
    // Set before the call, so a delegate that leads back here is not told again. It is set even
    // without a delegate, so one added later hears nothing.
    m_bTold = true;
    if (m_pDelegate != nullptr) {
        m_pDelegate->updateVersionEnd(ok);
    }
}
