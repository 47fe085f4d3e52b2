/*
 * Ties each player value to one string key and one member through the private helpers read and
 * write. A getter runs read, which seeds a missing key and then fetches it, while a setter runs
 * write, which updates the member and stores the value. The put and fetch overloads pick the int,
 * float or string call of the store from the value's type, so the templates need no type switch.
 * The coin setter does more than the rest: it first reads the old balance and, when the new one is
 * lower, also asks the browser to persist its files.
 */
#include "persistence/GameStats.h"

#include "engine/platform/Browser.h"
#include "engine/storage/Prefs.h"

namespace {

void put(const std::string& key, int value) { engine::prefs().setInt(key, value); }
void put(const std::string& key, float value) { engine::prefs().setFloat(key, value); }
void put(const std::string& key, const std::string& value) { engine::prefs().setString(key, value); }

// The unnamed second parameter only selects the overload by type; its value is ignored. The real
// default has already been stored by read when the key was missing, so the 0 here is not where a
// property's default is set.
int fetch(const std::string& key, int) { return engine::prefs().getInt(key, 0); }
float fetch(const std::string& key, float) { return engine::prefs().getFloat(key, 0.0f); }
std::string fetch(const std::string& key, const std::string&) { return engine::prefs().getString(key, ""); }

// Creates the key with its default the first time it is met, then reads it.
template <class T>
T read(const std::string& key, const T& fallbackDefault, T& cache) {
    // Because of this step a getter can write to the store. The key has to exist before fetch
    // runs, or a default such as "True" would come back as an empty string.
    if (!engine::prefs().hasKey(key)) put(key, fallbackDefault);
    cache = fetch(key, fallbackDefault);
    return cache;
}

// T is deduced from both value and cache, so the two must have exactly the same type; an int
// passed for a float member does not compile.
template <class T>
void write(const std::string& key, const T& value, T& cache) {
    cache = value;
    put(key, value);
}

}  // namespace

// The default is written 0.0f because a plain 0 would deduce int against the float member and fail
// to compile.
float GameStats::Magnet_Value() { return read("magnetValue", 0.0f, magnetValue); }
void GameStats::Magnet_Value(float value) { write("magnetValue", value, magnetValue); }
float GameStats::JetFlying_Value() { return read("jetValue", 0.0f, jetValue); }
void GameStats::JetFlying_Value(float value) { write("jetValue", value, jetValue); }
float GameStats::DoubleCoins_Value() { return read("doubleCoinValue", 0.0f, doubleCoinValue); }
void GameStats::DoubleCoins_Value(float value) { write("doubleCoinValue", value, doubleCoinValue); }

int GameStats::VALIDBuyMagnetCoins() { return read("validBuyMagnetCoins", 0, validBuyMagnetCoins); }
void GameStats::VALIDBuyMagnetCoins(int value) { write("validBuyMagnetCoins", value, validBuyMagnetCoins); }
int GameStats::VALIDBuyFlyingJetCoins() { return read("validBuyFlyingJetCoins", 0, validBuyFlyingJetCoins); }
void GameStats::VALIDBuyFlyingJetCoins(int value) { write("validBuyFlyingJetCoins", value, validBuyFlyingJetCoins); }
int GameStats::PlayerSelect() { return read("playerSelect", 0, playerSelect); }
void GameStats::PlayerSelect(int value) { write("playerSelect", value, playerSelect); }
int GameStats::VALIDBuyDoubleCoinsDis() { return read("validBuyDoubleCoinsDis", 0, validBuyDoubleCoinsDis); }
void GameStats::VALIDBuyDoubleCoinsDis(int value) { write("validBuyDoubleCoinsDis", value, validBuyDoubleCoinsDis); }

int GameStats::MagnetPowerUpClickCount() { return read("magnetpowerupclickCount", 0, magnetpowerupclickCount); }
void GameStats::MagnetPowerUpClickCount(int value) {
    write("magnetpowerupclickCount", value, magnetpowerupclickCount);
}
// The key is all lower case, unlike the method name. Getter and setter must keep the same
// spelling, and changing it would leave values saved under the old key unread.
int GameStats::DoubleCoinPowerUpClickCount() {
    return read("doublecoinpowerupclickcount", 0, doublecoinpowerupclickcount);
}
void GameStats::DoubleCoinPowerUpClickCount(int value) {
    write("doublecoinpowerupclickcount", value, doublecoinpowerupclickcount);
}
int GameStats::JetPowerUpClickCount() { return read("jetpowerupclickcount", 0, jetpowerupclickcount); }
void GameStats::JetPowerUpClickCount(int value) { write("jetpowerupclickcount", value, jetpowerupclickcount); }
int GameStats::UnicornPurchase() { return read("unicornpurchase", 0, unicornpurchase); }
void GameStats::UnicornPurchase(int value) { write("unicornpurchase", value, unicornpurchase); }

int GameStats::CoinsCount() { return read("coins", 0, coins); }
void GameStats::CoinsCount(int value) {
    // The old balance must be read before the write, since afterwards both numbers would be equal.
    // Going from 800 to 300 counts as a spend; going from 800 to 1300, or storing 800 again, does
    // not.
    const bool spent = value < CoinsCount();
    write("coins", value, coins);
    // A spend goes to the browser's lasting storage at once, not with the next batch.
    if (spent) engine::browser::persistFilesNow();
}
int GameStats::HighScore() { return read("highScore", 0, highScore); }
void GameStats::HighScore(int value) { write("highScore", value, highScore); }
// The default is a std::string, not a bare literal, so that T matches the member. The setting is
// kept as text, and "True" is what a new save starts with.
std::string GameStats::IsSoundOn() { return read("issoundon", std::string("True"), issoundon); }
void GameStats::IsSoundOn(const std::string& value) { write("issoundon", value, issoundon); }

int GameStats::FirstTimeDoubleTapPower() { return read("firstTimeDoubleTapPower", 0, firstTimeDoubleTapPower); }
void GameStats::FirstTimeDoubleTapPower(int value) { write("firstTimeDoubleTapPower", value, firstTimeDoubleTapPower); }
int GameStats::FirstTimeDoubleTapIconShow() {
    return read("firsttimeDoubleTapIconShow", 0, firsttimeDoubleTapIconShow);
}
void GameStats::FirstTimeDoubleTapIconShow(int value) {
    write("firsttimeDoubleTapIconShow", value, firsttimeDoubleTapIconShow);
}
int GameStats::RewardDailyChallenge() { return read("rewardDailyChallenge", 0, rewardDailyChallenge); }
void GameStats::RewardDailyChallenge(int value) { write("rewardDailyChallenge", value, rewardDailyChallenge); }
int GameStats::GetRewardDailyChallenge() { return read("getRewardDailyChallenge", 0, getRewardDailyChallenge); }
// Despite its name this overload stores the step count; the reward button's state is under the
// separate key of RewardDailyChallenge.
void GameStats::GetRewardDailyChallenge(int value) {
    write("getRewardDailyChallenge", value, getRewardDailyChallenge);
}
