#pragma once
// The object tags the game sets and compares, one name each: content tags what it builds,
// the runner, the track and the bot tell objects apart by them. A new kind of object that
// anything reacts to gets its tag here.
namespace tag {

// Engine defaults, spelled as the engine spells them.
inline constexpr char kUntagged[] = "Untagged";
inline constexpr char kMainCamera[] = "MainCamera";

// The runner and what follows it.
inline constexpr char kPlayer[] = "Player";
inline constexpr char kCoinCollector[] = "CoinCollector";  // the runner's wide coin catch box
inline constexpr char kFollow[] = "Follow";                // what the follow camera looks for

// On the road.
inline constexpr char kCoin[] = "Coin";
inline constexpr char kMagnetPower[] = "MagnetPower";
inline constexpr char kBoostPower[] = "BoostPower";
inline constexpr char kShield[] = "Shield";
inline constexpr char kGround[] = "Ground";
inline constexpr char kTrap[] = "Trap";        // wagons, fences, spikes: jump them (or steer round)
inline constexpr char kHurdles[] = "Hurdles";  // the roll gates
inline constexpr char kStartCollider[] = "StartCollider";
inline constexpr char kTurnPathOn[] = "TurnPathOn";
inline constexpr char kLeft[] = "Left";        // a bend's turn triggers, by the way they turn
inline constexpr char kRight[] = "Right";

// Platform roots, which pick the platform's coin packs.
inline constexpr char kMore[] = "More";
inline constexpr char kDouble[] = "Double";
inline constexpr char kBridge[] = "Bridge";
inline constexpr char kSecondPatch[] = "SecondPatch";

// The ads' overlay canvas; ads/AdEmpty.cpp spells it too, as the ads sit beside the runner.
inline constexpr char kCustomCanvas[] = "CustomCanvas";

}  // namespace tag
