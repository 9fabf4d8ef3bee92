#pragma once

#include <cstdint>
#include <string>
#include <tuple>

#include "backend/records/JsonMapping.h"

namespace hall {

// Records that several answers nest: pictures, the owner card, offering counts and places, dates.

// One picture or short video of a tablet.
struct ImgInfo {
    std::string imageId;
    std::string imageUrl;
    int32_t width = 0;
    int32_t height = 0;
    bool isCanDynamicImage = false;
    bool isFaceDetect = false;
    int32_t type = 0;
    // 1 = a moving-picture video is ready at videoUrl.
    int32_t status = 0;
    std::string videoUrl;
    int32_t recordId = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"imageId", &ImgInfo::imageId},
                          Field{"imageUrl", &ImgInfo::imageUrl},
                          Field{"width", &ImgInfo::width},
                          Field{"height", &ImgInfo::height},
                          Field{"isCanDynamicImage", &ImgInfo::isCanDynamicImage},
                          Field{"isFaceDetect", &ImgInfo::isFaceDetect},
                          Field{"type", &ImgInfo::type},
                          Field{"status", &ImgInfo::status},
                          Field{"videoUrl", &ImgInfo::videoUrl},
                          Field{"recordId", &ImgInfo::recordId}};
    }
};

struct UserInfo {
    std::string userId;
    std::string userIcon;
    std::string userName;
    // 1 = the hall's main user, 2 = another member, 3 = a further kind that may create tablets.
    int32_t userType = 0;
    std::string surname;
    int32_t userBag = 0;
    bool isFirstEnter = false;

    static constexpr auto Fields() {
        return std::tuple{Field{"userId", &UserInfo::userId},
                          Field{"userIcon", &UserInfo::userIcon},
                          Field{"userName", &UserInfo::userName},
                          Field{"userType", &UserInfo::userType},
                          Field{"surname", &UserInfo::surname},
                          Field{"userBag", &UserInfo::userBag},
                          Field{"isFirstEnter", &UserInfo::isFirstEnter}};
    }
};

// One kind of offering and its count.
struct WorshipListItem {
    int32_t itemType = 0;
    int32_t itemNum = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"itemType", &WorshipListItem::itemType},
                          Field{"itemNum", &WorshipListItem::itemNum}};
    }
};
// The tablet details spell the same record in lower case.
using worshipListItem = WorshipListItem;

// An offering in place in the hall.
struct GoodsItem {
    // The item table's row id.
    int32_t id = 0;
    std::string name;
    // Seconds left before it expires.
    int32_t timeRemaining = 0;
    float x = 0;
    float y = 0;
    float z = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"id", &GoodsItem::id},
                          Field{"name", &GoodsItem::name},
                          Field{"timeRemaining", &GoodsItem::timeRemaining},
                          Field{"x", &GoodsItem::x},
                          Field{"y", &GoodsItem::y},
                          Field{"z", &GoodsItem::z}};
    }
};

// A date; type 1 is a date given by year, month and day.
struct TimeData {
    int32_t day = 0;
    int32_t month = 0;
    std::string time;
    int32_t type = 0;
    std::string value;
    std::string value1;
    int32_t year = 0;

    static constexpr auto Fields() {
        return std::tuple{Field{"day", &TimeData::day},     Field{"month", &TimeData::month},
                          Field{"time", &TimeData::time},   Field{"type", &TimeData::type},
                          Field{"value", &TimeData::value}, Field{"value1", &TimeData::value1},
                          Field{"year", &TimeData::year}};
    }
};

}  // namespace hall
