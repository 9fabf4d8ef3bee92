#pragma once

#include <string>

namespace hall {

// The countdown of a lamp grid: remaining seconds split into day, hour, minute and second
// counters that tick down once a second. Only the days (or, on the last day, the hours, at least
// 1) are shown.
class LampCountdown {
public:
    // Sets the remaining seconds and runs.
    void ShowETime(int cTime);
    // Adds to the remaining seconds and runs.
    void ShowTime(int cTime);
    // Splits the remaining seconds into the counters.
    void SetCTime();
    // Once a frame: a second has passed when the timer runs out.
    void Update(float deltaTime);
    // One second less; stops (and hides) when the days run out.
    void RefreshTime();
    void HideTime();
    void Clear();

    int Time() const { return time; }
    bool Running() const { return needTime; }
    bool Shown() const { return shown; }
    std::string Text() const;

    int D = 0;
    int H = 0;
    int M = 0;
    int S = 0;

private:
    void Run();

    int time = 0;
    float timer = 1;
    bool needTime = false;
    bool shown = false;
};

}  // namespace hall
