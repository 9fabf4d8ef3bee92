/*
 * Describes the rows of three paged lists as plain value structs, each with a static Fields()
 * tuple that pairs a JSON key with a pointer to the member it belongs to. Page wraps a row type
 * into a page of rows, and for wishes BaseTArgs wraps that page once more; comments and worship
 * lines have the page alias alone. The structs hold no logic and share no state, so a member left
 * out of its tuple is invisible to code that works through Fields().
 */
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
    // The scalar members have initialisers, so a default-constructed row holds definite values
    // before anything is written to it.
    int32_t likeCount = 0;
    std::string time;
    std::string userIcon;
    std::string userName;
    std::string word;

    // Can be constexpr although the struct holds strings, because pointers to members are
    // constants and need no object. The key is a separate literal, so renaming a member does not
    // change the JSON.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"isLike", &WisheslistRecordsItem::isLike},
                          JsonField{"isDelete", &WisheslistRecordsItem::isDelete},
                          JsonField{"wordId", &WisheslistRecordsItem::wordId},
                          JsonField{"likeCount", &WisheslistRecordsItem::likeCount},
                          JsonField{"time", &WisheslistRecordsItem::time},
                          JsonField{"userIcon", &WisheslistRecordsItem::userIcon},
                          JsonField{"userName", &WisheslistRecordsItem::userName},
                          JsonField{"word", &WisheslistRecordsItem::word}};
    }
};

using WisheslistResult = Page<WisheslistRecordsItem>;
using WisheslistRoot = BaseTArgs<WisheslistResult>;

// A comment on a wish.
struct CommentGrid {
    std::string createUserId;
    bool isDelete = false;
    // A number here, while a wish is identified by a string: the two kinds of id do not convert
    // into each other implicitly.
    int32_t commentId = 0;
    std::string userIcon;
    std::string userName;
    std::string content;
    std::string createTabletUserId;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"createUserId", &CommentGrid::createUserId},
                          JsonField{"isDelete", &CommentGrid::isDelete},
                          JsonField{"commentId", &CommentGrid::commentId},
                          JsonField{"userIcon", &CommentGrid::userIcon},
                          JsonField{"userName", &CommentGrid::userName},
                          JsonField{"content", &CommentGrid::content},
                          JsonField{"createTabletUserId", &CommentGrid::createTabletUserId}};
    }
};

using CommentResult = Page<CommentGrid>;

// A line of the worship feed.
struct WorshipMessageRecordsItem {
    // What was offered.
    std::string itemName;
    // The one list among these rows' members; it starts empty.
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
        return std::tuple{JsonField{"itemName", &WorshipMessageRecordsItem::itemName},
                          JsonField{"tabletNames", &WorshipMessageRecordsItem::tabletNames},
                          JsonField{"name", &WorshipMessageRecordsItem::name},
                          JsonField{"ownerId", &WorshipMessageRecordsItem::ownerId},
                          JsonField{"isMyself", &WorshipMessageRecordsItem::isMyself},
                          JsonField{"groupTabletId", &WorshipMessageRecordsItem::groupTabletId},
                          JsonField{"isClick", &WorshipMessageRecordsItem::isClick},
                          JsonField{"userId", &WorshipMessageRecordsItem::userId}};
    }
};

using WorshipMessageResult = Page<WorshipMessageRecordsItem>;

}  // namespace hall
