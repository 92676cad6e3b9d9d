#include "Platform/SDKManager.h"

#include "Platform/JniHelper.h"

#include <string>

QVSDKManager* SDKManager()
{
    static QVSDKManager manager;
    return &manager;
}

void QVSDKManager::use(const char* item, int count, double price)
{
    CJniHelper::getInstance()->callStaticVoid(
        "use", std::string(item != nullptr ? item : "") + "," + std::to_string(count) + "," +
                   std::to_string(static_cast<int>(price)));
}

void QVSDKManager::bonus(double amount, int source)
{
    CJniHelper::getInstance()->callStaticVoid("bonus",
                                              std::to_string(static_cast<int>(amount)) + "," + std::to_string(source));
}
