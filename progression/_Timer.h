#pragma once
// The count-down to the next local midnight on the daily-challenge popup, once the day's
// word is complete: "H : MM : SS", a leading 0 before minutes and seconds below 10. It
// stops at 0; the next word comes with the first start after the date has changed.
#include <string>

#include "engine/core/Component.h"

namespace engine::ui {
class Text;
}

class _Timer : public engine::Component {
public:
    engine::ui::Text* timerText = nullptr;  // owned by the panel this sits on

    void onEnable() override;

    // The text for a number of seconds left.
    static std::string format(int hours, int mints, int seconds);

private:
    void Tick();
    void show();

    int hours = 0;
    int mints = 0;
    int seconds = 0;
};
