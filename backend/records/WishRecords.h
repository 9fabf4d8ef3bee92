#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/records/Envelope.h"

namespace hall {

// A wish on a lantern.
struct WisheslistRecordsItem {
    // The viewer liked it.
    bool isLike = false;
    // The viewer may delete it.
    bool isDelete = false;
    std::string wordId;
    int32_t likeCount = 0;
    std::string time;
    std::string userIcon;
    std::string userName;
    std::string word;

    static constexpr auto Fields() {
        return std::tuple{Field{"isLike", &WisheslistRecordsItem::isLike},
                          Field{"isDelete", &WisheslistRecordsItem::isDelete},
                          Field{"wordId", &WisheslistRecordsItem::wordId},
                          Field{"likeCount", &WisheslistRecordsItem::likeCount},
                          Field{"time", &WisheslistRecordsItem::time},
                          Field{"userIcon", &WisheslistRecordsItem::userIcon},
                          Field{"userName", &WisheslistRecordsItem::userName},
                          Field{"word", &WisheslistRecordsItem::word}};
    }
};

using WisheslistResult = Page<WisheslistRecordsItem>;
using WisheslistRoot = BaseTArgs<WisheslistResult>;

// A comment on a wish.
struct CommentGrid {
    std::string createUserId;
    bool isDelete = false;
    int32_t commentId = 0;
    std::string userIcon;
    std::string userName;
    std::string content;
    std::string createTabletUserId;

    static constexpr auto Fields() {
        return std::tuple{Field{"createUserId", &CommentGrid::createUserId},
                          Field{"isDelete", &CommentGrid::isDelete},
                          Field{"commentId", &CommentGrid::commentId},
                          Field{"userIcon", &CommentGrid::userIcon},
                          Field{"userName", &CommentGrid::userName},
                          Field{"content", &CommentGrid::content},
                          Field{"createTabletUserId", &CommentGrid::createTabletUserId}};
    }
};

using CommentResult = Page<CommentGrid>;

// A line of the worship feed.
struct WorshipMessageRecordsItem {
    // What was offered.
    std::string itemName;
    std::vector<std::string> tabletNames;
    // Who worshipped.
    std::string name;
    std::string ownerId;
    bool isMyself = false;
    std::string groupTabletId;
    // The name can be clicked.
    bool isClick = false;
    std::string userId;

    static constexpr auto Fields() {
        return std::tuple{Field{"itemName", &WorshipMessageRecordsItem::itemName},
                          Field{"tabletNames", &WorshipMessageRecordsItem::tabletNames},
                          Field{"name", &WorshipMessageRecordsItem::name},
                          Field{"ownerId", &WorshipMessageRecordsItem::ownerId},
                          Field{"isMyself", &WorshipMessageRecordsItem::isMyself},
                          Field{"groupTabletId", &WorshipMessageRecordsItem::groupTabletId},
                          Field{"isClick", &WorshipMessageRecordsItem::isClick},
                          Field{"userId", &WorshipMessageRecordsItem::userId}};
    }
};

using WorshipMessageResult = Page<WorshipMessageRecordsItem>;

}  // namespace hall
