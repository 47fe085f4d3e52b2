/*
 * Declares the shared analytics labels as static strings, so callers name a constant instead of
 * repeating its text.
 */
#pragma once
// Labels of the analytics events, kept with the save code that first needed them.
#include <string>

struct Constants {
    // These are declarations only. A new label also needs its definition in Constants.cpp, or code
    // that uses it won't link.
    static const std::string GA_CATEGORY_TYPE_GAMEPLAY;
    static const std::string GA_CATEGORY_TYPE_ENGAGEMENT;
    static const std::string GA_CATEGORY_TYPE_MONETIZATION;
    static const std::string GA_CATEGORY_TYPE_CROSSPROMO;
    static const std::string GA_CATEGORY_TYPE_NETWORKING;
    static const std::string GA_CATEGORY_TYPE_CPX;
    static const std::string GA_ACTION_TYPE_SHARE;
    static const std::string GA_ACTION_TYPE_AD_REQUESTED;
    static const std::string GA_ACTION_TYPE_AD_SHOWCALL;
    static const std::string GA_ACTION_TYPE_AD_FAILED;
    static const std::string GA_ACTION_TYPE_AD_SERVED;
    static const std::string GA_ACTION_TYPE_AD_CLICKED;
    static const std::string GA_ACTION_TYPE_BUTTON;
};
