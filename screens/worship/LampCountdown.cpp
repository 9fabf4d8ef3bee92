/*
 * Keeps the remaining time twice, as a total in seconds and as day to second counters. Starting or
 * adding time changes the total and splits it again; after that Update lowers the total and has
 * RefreshTime lower the counters, once per tick.
 */
#include "screens/worship/LampCountdown.h"

#include <algorithm>
#include <cstdio>

namespace hall {

void LampCountdown::ShowETime(int cTime) {
    time = cTime;
    Run();
}

void LampCountdown::ShowTime(int cTime) {
    time += cTime;
    Run();
}

void LampCountdown::Run() {
    needTime = true;
    shown = true;
    SetCTime();
}

void LampCountdown::SetCTime() {
    const int total = std::max(time, 0);
    // 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second.
    D = total / 86400;
    H = total % 86400 / 3600;
    M = total % 3600 / 60;
    S = total % 60;
}

void LampCountdown::Update(float deltaTime) {
    if (!needTime) {
        return;
    }
    timer -= deltaTime;
    if (timer < 0) {
        timer = 1;
        --time;
        RefreshTime();
    }
}

void LampCountdown::RefreshTime() {
    // Borrows from the next larger counter: 1 day and 0:00:00 becomes 0 days and 23:59:59. D drops
    // below 0 only on the tick after all counters reached 0.
    if (--S < 0) {
        S = 59;
        if (--M < 0) {
            M = 59;
            if (--H < 0) {
                H = 23;
                --D;
            }
        }
    }
    if (D < 0) {
        // Burnt out: nothing is left to add a later purchase to.
        time = 0;
        HideTime();
    }
}

void LampCountdown::HideTime() {
    needTime = false;
    shown = false;
}

void LampCountdown::Clear() {
    time = 0;
    HideTime();
}

std::string LampCountdown::Text() const {
    if (D != 0) {
        return "剩余" + std::to_string(D) + "天";
    }
    char hours[16];
    // With 30 minutes left H is 0 and "01" is shown.
    std::snprintf(hours, sizeof hours, "%02d", std::max(H, 1));
    return std::string("剩余") + hours + "时";
}

}  // namespace hall
