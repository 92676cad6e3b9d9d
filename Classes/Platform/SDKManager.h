// QVSDKManager: the analytics facade. Each event goes straight to one static method of the engine's Java helper
// class; amounts given as doubles are cut to integers toward zero. A method the Java side lacks makes the call
// do nothing. showExitDialog asks the Java side for its exit confirmation.
#pragma once

class QVSDKManager {
public:
    void startLevel(const char* level);
    void finishLevel(const char* level);
    void failLevel(const char* level);
    // An item-use event.
    void use(const char* item, int count, double price);
    // A currency grant: source 2 mission diamonds, 3 the daily login, 4 an achievement reward.
    void bonus(double amount, int source);
    void buy(const char* item, int count, double price);
    void bonus(const char* item, int count, double price, int source);
    void flush();
};

QVSDKManager* SDKManager();

void umstartLevel(const char* level);
void umfinishLevel(const char* level);
void umfailLevel(const char* level);
void umuse(const char* item, int count, int price);
void umbonus(int amount, int source);
void umbuy(const char* item, int count, int price);
void umbonus(const char* item, int count, int price, int source);
void umflush();
void showExitDialog();
