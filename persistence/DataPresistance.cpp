/*
 * Maps each property to one key of the save store, with an overload without arguments that reads
 * and one with a value that writes. Integers go through the small helpers below, while flags and
 * flag lists go through FlagEncoding. Nothing is cached in the component, so a read reflects what
 * the store holds at that moment. The key strings are the save format, and changing one cuts the
 * property off from its saved value.
 */
#include "persistence/DataPresistance.h"

#include "engine/core/World.h"
#include "engine/storage/Prefs.h"
#include "persistence/FlagEncoding.h"

namespace {

int readInt(const std::string& key, int fallback) { return engine::prefs().getInt(key, fallback); }
void writeInt(const std::string& key, int value) { engine::prefs().setInt(key, value); }

// The totals answer 0 for a missing key without reading it.
int readTotal(const std::string& key) {
    // A missing key is answered here, so the fallback passed on the next line does not come into
    // play for it.
    if (!engine::prefs().hasKey(key)) return 0;
    return readInt(key, 0);
}

}  // namespace

// A destroyed instance has already cleared data, so a set data is always live.
void DataPresistance::awake() { claim(engine::Duplicate::DestroysItself); }

// Music counts as on, 1, until something is stored; the counters start from 0 instead.
int DataPresistance::MusicIsOn() { return readInt("Music", 1); }
void DataPresistance::MusicIsOn(int value) { writeInt("Music", value); }
int DataPresistance::TotalCoins() { return readTotal(totalCoins); }
void DataPresistance::TotalCoins(int value) { writeInt(totalCoins, value); }
// The score is stored under the key "TotalDistance", so look for it there and not under the
// member's name.
int DataPresistance::TotalScore() { return readTotal(Total_score); }
void DataPresistance::TotalScore(int value) { writeInt(Total_score, value); }
// Uses the key "BestDistance", while the BestDistance property further down uses "BD". They are
// two separate records, and writing one does not change the other.
int DataPresistance::BestScore() { return readTotal(bestDistance); }
void DataPresistance::BestScore(int value) { writeInt(bestDistance, value); }

int DataPresistance::FirstTimePlay() { return readInt("FTP", 0); }
void DataPresistance::FirstTimePlay(int value) {
    // The test is for the key, not its value, so storing 0 also uses up the single write: after 0,
    // a later 1 is ignored and the getter goes on returning 0.
    if (!engine::prefs().hasKey("FTP")) writeInt("FTP", value);
}

int DataPresistance::LifeTimeCoins() { return readInt("LTC", 0); }
void DataPresistance::LifeTimeCoins(int value) { writeInt("LTC", value); }
int DataPresistance::LifeTimeDistance() { return readInt("LTD", 0); }
void DataPresistance::LifeTimeDistance(int value) { writeInt("LTD", value); }
int DataPresistance::GamesPlayed() { return readInt("GP", 0); }
void DataPresistance::GamesPlayed(int value) { writeInt("GP", value); }
// Kept under "BD", apart from the "BestDistance" key that BestScore reads.
int DataPresistance::BestDistance() { return readInt("BD", 0); }
void DataPresistance::BestDistance(int value) { writeInt("BD", value); }
int DataPresistance::HighestCoins() { return readInt("HCs", 0); }
void DataPresistance::HighestCoins(int value) { writeInt("HCs", value); }
int DataPresistance::RedDiamonds() { return readInt("RedDiamonds", 0); }
void DataPresistance::RedDiamonds(int value) { writeInt("RedDiamonds", value); }

// Reader and writer share the key held in BuyPlayer, and the dress list below has its own, so the
// two ownership lists do not overwrite each other.
std::vector<bool> DataPresistance::currentPlayer() { return FlagEncoding::readFlagArray(BuyPlayer); }
void DataPresistance::currentPlayer(const std::vector<bool>& value) { FlagEncoding::writeFlagArray(BuyPlayer, value); }
std::vector<bool> DataPresistance::_newDress() { return FlagEncoding::readFlagArray(BuyDress); }
void DataPresistance::_newDress(const std::vector<bool>& value) { FlagEncoding::writeFlagArray(BuyDress, value); }

int DataPresistance::TotalDiamondsPick() { return readInt("TotalDiamonds", 0); }
void DataPresistance::TotalDiamondsPick(int value) { writeInt("TotalDiamonds", value); }
// The default is -1 because 0 could be mistaken for a real day; a caller can compare with today's
// day and find a difference on first use.
int DataPresistance::LastDayPlay() { return readInt(lastDay, -1); }
void DataPresistance::LastDayPlay(int value) { writeInt(lastDay, value); }

// Stored as an encoded flag, so read it through FlagEncoding and not as a plain integer. It is
// false until written.
bool DataPresistance::isChallengeComplete() { return FlagEncoding::readFlag(isChallengeCompletePrefs, false); }
void DataPresistance::isChallengeComplete(bool value) { FlagEncoding::writeFlag(isChallengeCompletePrefs, value); }

// Starts at 0, the first position, when nothing is stored.
int DataPresistance::currentAlphabetIndex() { return readInt(_currentAlphabetIndex, 0); }
void DataPresistance::currentAlphabetIndex(int value) { writeInt(_currentAlphabetIndex, value); }

std::vector<bool> DataPresistance::IsAlphabetPick() { return FlagEncoding::readFlagArray(_IsAlphabetPick); }
// Shares its key with the list reader and writer, so the length belongs to the same saved list.
int DataPresistance::IsAlphabetPickLength() { return FlagEncoding::readFlagArrayLength(_IsAlphabetPick); }
void DataPresistance::IsAlphabetPick(const std::vector<bool>& value) {
    FlagEncoding::writeFlagArray(_IsAlphabetPick, value);
}

// Here 0 is a valid index, so -1 marks that no word has been assigned. Check for it before using
// the result to index a list.
int DataPresistance::GetTodaysChallengedIndex() { return readInt(GetCurrentChallenge, -1); }
void DataPresistance::GetTodaysChallengedIndex(int value) { writeInt(GetCurrentChallenge, value); }
// Unlike the challenge index this one defaults to 0, so a new player starts at the first position
// and needs no special case. The setter stores the number as given, and keeping it within the
// cycle is up to the caller.
int DataPresistance::GetCurrentBonusIndex() { return readInt("GetCurrentBonusIndex", 0); }
void DataPresistance::GetCurrentBonusIndex(int value) { writeInt("GetCurrentBonusIndex", value); }

// The key is spelled out in the reader, the length query and the writer; all three must match.
std::vector<bool> DataPresistance::isCurrentDayRewardGiven() {
    return FlagEncoding::readFlagArray("isCurrentDayRewardGiven");
}
int DataPresistance::isCurrentDayRewardGivenLength() {
    return FlagEncoding::readFlagArrayLength("isCurrentDayRewardGiven");
}
void DataPresistance::isCurrentDayRewardGiven(const std::vector<bool>& value) {
    FlagEncoding::writeFlagArray("isCurrentDayRewardGiven", value);
}
// A single flag under its own key, separate from the per-day list above, so setting one leaves the
// other unchanged.
bool DataPresistance::isCurrentBonusGivenIndex() { return FlagEncoding::readFlag("isCurrentBonusGivenIndex", false); }
void DataPresistance::isCurrentBonusGivenIndex(bool value) {
    FlagEncoding::writeFlag("isCurrentBonusGivenIndex", value);
}
