/*
 * Keeps the count between 1 and 999 and works out the price and the panel's texts on demand from
 * the stored item, count and days.
 */
#include "screens/worship/OfferingOrder.h"

namespace hall {

void OfferingOrder::Show(const DRItem& row) {
    m_itemData = row;
    m_isLamp = row.Type == 1;
    // Needs m_isLamp from the line above, since DefaultDays reads it.
    m_cTime = DefaultDays();
}

void OfferingOrder::Minus() {
    if (m_num > kMinCount) {
        --m_num;
    }
}

void OfferingOrder::Add() {
    if (m_num < kMaxCount) {
        ++m_num;
    }
}

void OfferingOrder::Reset() {
    m_num = 1;
    m_cTime = DefaultDays();
}

int64_t OfferingOrder::Price() const {
    if (!m_itemData) {
        return 0;
    }
    const int64_t unit = m_itemData->BuyPrice;
    // Two units at price 5 for 30 days cost 10 for a lamp and 300 otherwise.
    return m_isLamp ? m_num * unit : int64_t{m_num} * m_cTime * unit;
}

std::string OfferingOrder::TimeText() const {
    return m_cTime == 365 ? "1年" : std::to_string(m_cTime) + "天";
}

std::string OfferingOrder::AmountText() const {
    return std::to_string(Price()) + "思念币";
}

std::string OfferingOrder::BalanceText(int32_t balance) {
    return "剩余思念币:" + std::to_string(balance);
}

}  // namespace hall
