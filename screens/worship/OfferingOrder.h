#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/DRItem.h"

namespace hall {

// What the purchase panel is about to buy: the item, a count and a number of days. A lamp is
// priced per unit whatever its days (its days only say how long it burns); anything else per unit
// and day.
class OfferingOrder {
public:
    static constexpr int kMinCount = 1;
    static constexpr int kMaxCount = 999;
    static constexpr int kLampDays = 365;

    // Shows an item; the count stays as it was, the days go back to the item's default.
    void Show(const DRItem& row);
    void Minus();
    void Add();
    void SetDays(int days) { m_cTime = days; }
    // Count 1, the item's default days; the item stays.
    void Reset();
    void Forget() { m_itemData.reset(); }

    const std::optional<DRItem>& ItemData() const { return m_itemData; }
    bool IsLamp() const { return m_isLamp; }
    int Num() const { return m_num; }
    int CTime() const { return m_cTime; }
    int64_t Price() const;

    // The chosen days as the panel shows them: "1年" for a year, else "7天" and so on (so "1年"
    // for a lamp and "1天" otherwise before a choice).
    std::string TimeText() const;
    // The price followed by "思念币".
    std::string AmountText() const;
    static std::string BalanceText(int32_t balance);

private:
    int DefaultDays() const { return m_isLamp ? kLampDays : 1; }

    std::optional<DRItem> m_itemData;
    bool m_isLamp = false;
    int m_num = 1;
    int m_cTime = 1;
};

}  // namespace hall
