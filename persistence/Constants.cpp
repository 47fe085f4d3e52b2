/*
 * Holds the text of the analytics labels, split into event categories and action types. The
 * strings are built during static initialisation, so a static initialiser in another source file
 * can't count on them being ready.
 */
#include "persistence/Constants.h"

// The text is separate from the constant's name, as in "Game_Play" with an underscore but "Cross
// Promotion" with a space.
const std::string Constants::GA_CATEGORY_TYPE_GAMEPLAY = "Game_Play";
const std::string Constants::GA_CATEGORY_TYPE_ENGAGEMENT = "Engagement";
const std::string Constants::GA_CATEGORY_TYPE_MONETIZATION = "Monetization";
const std::string Constants::GA_CATEGORY_TYPE_CROSSPROMO = "Cross Promotion";
const std::string Constants::GA_CATEGORY_TYPE_NETWORKING = "Networking";
const std::string Constants::GA_CATEGORY_TYPE_CPX = "CrossPromoX";
const std::string Constants::GA_ACTION_TYPE_SHARE = "Share";
const std::string Constants::GA_ACTION_TYPE_AD_REQUESTED = "Ad Requested";
const std::string Constants::GA_ACTION_TYPE_AD_SHOWCALL = "Ad Show Call";
const std::string Constants::GA_ACTION_TYPE_AD_FAILED = "Ad Failed";
const std::string Constants::GA_ACTION_TYPE_AD_SERVED = "Ad Served";
const std::string Constants::GA_ACTION_TYPE_AD_CLICKED = "Ad Clicked";
const std::string Constants::GA_ACTION_TYPE_BUTTON = "Button";
