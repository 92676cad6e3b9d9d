// QVSDKManager: the analytics facade; events go to the Java side through the bridge.
#pragma once

class QVSDKManager {
public:
    // An item-use event; the price is cut to an integer.
    void use(const char* item, int count, double price);
    // A currency grant; the amount is cut to an integer, source 2 is mission diamonds.
    void bonus(double amount, int source);
};

QVSDKManager* SDKManager();
