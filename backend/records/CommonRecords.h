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
        return std::tuple{JsonField{"imageId", &ImgInfo::imageId},
                          JsonField{"imageUrl", &ImgInfo::imageUrl},
                          JsonField{"width", &ImgInfo::width},
                          JsonField{"height", &ImgInfo::height},
                          JsonField{"isCanDynamicImage", &ImgInfo::isCanDynamicImage},
                          JsonField{"isFaceDetect", &ImgInfo::isFaceDetect},
                          JsonField{"type", &ImgInfo::type},
                          JsonField{"status", &ImgInfo::status},
                          JsonField{"videoUrl", &ImgInfo::videoUrl},
                          JsonField{"recordId", &ImgInfo::recordId}};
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
        return std::tuple{JsonField{"userId", &UserInfo::userId},
                          JsonField{"userIcon", &UserInfo::userIcon},
                          JsonField{"userName", &UserInfo::userName},
                          JsonField{"userType", &UserInfo::userType},
                          JsonField{"surname", &UserInfo::surname},
                          JsonField{"userBag", &UserInfo::userBag},
                          JsonField{"isFirstEnter", &UserInfo::isFirstEnter}};
    }
};

// One kind of offering and its count.
struct WorshipListItem {
    int32_t itemType = 0;
    int32_t itemNum = 0;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"itemType", &WorshipListItem::itemType},
                          JsonField{"itemNum", &WorshipListItem::itemNum}};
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
        return std::tuple{JsonField{"id", &GoodsItem::id},
                          JsonField{"name", &GoodsItem::name},
                          JsonField{"timeRemaining", &GoodsItem::timeRemaining},
                          JsonField{"x", &GoodsItem::x},
                          JsonField{"y", &GoodsItem::y},
                          JsonField{"z", &GoodsItem::z}};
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
        return std::tuple{JsonField{"day", &TimeData::day},     JsonField{"month", &TimeData::month},
                          JsonField{"time", &TimeData::time},   JsonField{"type", &TimeData::type},
                          JsonField{"value", &TimeData::value}, JsonField{"value1", &TimeData::value1},
                          JsonField{"year", &TimeData::year}};
    }
};

}  // namespace hall
