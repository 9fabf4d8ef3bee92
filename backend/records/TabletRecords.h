/*
 * Holds the field lists by which tablet data goes to and from JSON: bodies for creating and
 * editing, and answers for relatives, relations, prices and tablets. Each struct names its keys in
 * Fields, which the mapping walks in both directions, entering nested records and vectors by
 * itself. Root aliases such as SonListRoot wrap the payload in an envelope type. The structs hold
 * data only and check nothing between fields, so counts, lists and the two forms of a date have to
 * be kept in step by the code that fills them.
 */
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "backend/records/CommonRecords.h"
#include "backend/records/Envelope.h"

namespace hall {

// Request body of a tablet creation.
struct TabletCreateRoot {
    std::string ancestralHallId;
    std::string biography;
    TimeData birthData;
    TimeData dieData;
    std::string fatherId;
    // Image ids.
    std::vector<std::string> images;
    std::string name;
    std::string relation;
    std::string relationKey;
    // A number here, but text in TabletDetatilsTabletsItem, so copying between the two needs a
    // conversion.
    int32_t sort = 0;
    std::string stId;
    int32_t createType = 0;

    // The mapping knows only what is listed here: a member added above but not here compiles, yet
    // is neither written nor read. Renaming a member is harmless as long as its key string stays.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"ancestralHallId", &TabletCreateRoot::ancestralHallId},
                          JsonField{"biography", &TabletCreateRoot::biography},
                          JsonField{"birthData", &TabletCreateRoot::birthData},
                          JsonField{"dieData", &TabletCreateRoot::dieData},
                          JsonField{"fatherId", &TabletCreateRoot::fatherId},
                          JsonField{"images", &TabletCreateRoot::images},
                          JsonField{"name", &TabletCreateRoot::name},
                          JsonField{"relation", &TabletCreateRoot::relation},
                          JsonField{"relationKey", &TabletCreateRoot::relationKey},
                          JsonField{"sort", &TabletCreateRoot::sort},
                          JsonField{"stId", &TabletCreateRoot::stId},
                          JsonField{"createType", &TabletCreateRoot::createType}};
    }
};

// Request body that adds a father for a grandson.
struct TabletSonCreateRoot {
    std::string ancestralHallId;
    std::string name;
    std::string relationKey;

    // An empty name or relationKey still goes out, as an empty string, because encoding does not
    // skip initial values.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"ancestralHallId", &TabletSonCreateRoot::ancestralHallId},
                          JsonField{"name", &TabletSonCreateRoot::name},
                          JsonField{"relationKey", &TabletSonCreateRoot::relationKey}};
    }
};

// The result is the new tablet's (or member's) id.
using TabletCreateBackRoot = BaseTArgs<std::string>;

// Pairs an image id with its address; TableCreate sends these, while TabletCreateRoot sends bare
// ids.
struct ImageListItem {
    std::string imageId;
    std::string imageUrl;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"imageId", &ImageListItem::imageId},
                          JsonField{"imageUrl", &ImageListItem::imageUrl}};
    }
};

// Request body of a tablet edit, sent as a JSON array holding one of these.
struct TableCreate {
    std::string biography;
    // Dates go out as plain text in an edit, not as the TimeData records a creation uses; nothing
    // here converts one to the other.
    std::string birthTime;
    std::string deathTime;
    std::vector<ImageListItem> imageList;
    std::string name;
    std::string relation;
    std::string relationKey;
    std::string stId;
    std::string tabletItemId;

    // Encoding one TableCreate gives a bare object; the array the request needs comes from
    // encoding a vector of them, which the mapping handles by itself.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"biography", &TableCreate::biography},
                          JsonField{"birthTime", &TableCreate::birthTime},
                          JsonField{"deathTime", &TableCreate::deathTime},
                          JsonField{"imageList", &TableCreate::imageList},
                          JsonField{"name", &TableCreate::name},
                          JsonField{"relation", &TableCreate::relation},
                          JsonField{"relationKey", &TableCreate::relationKey},
                          JsonField{"stId", &TableCreate::stId},
                          JsonField{"tabletItemId", &TableCreate::tabletItemId}};
    }
};

// Price of making a moving picture.
struct PictureUseInfo {
    // Whole numbers only: 10 is read, while 9.9 or a quoted 10 fails the whole decode.
    int32_t cost = 0;
    int32_t originalCost = 0;
    int32_t balance = 0;
    std::string description;
    std::string buttonText;
    // First use.
    bool isFist = false;

    // isFist is matched letter for letter, so the key must keep this spelling for as long as the
    // sender uses it.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"cost", &PictureUseInfo::cost},
                          JsonField{"originalCost", &PictureUseInfo::originalCost},
                          JsonField{"balance", &PictureUseInfo::balance},
                          JsonField{"description", &PictureUseInfo::description},
                          JsonField{"buttonText", &PictureUseInfo::buttonText},
                          JsonField{"isFist", &PictureUseInfo::isFist}};
    }
};

// A family member to pick as a name or as a son.
struct SonItem {
    std::string id;
    std::string name;
    std::string picture;
    std::string fatherId;
    std::string fatherName;

    // MemberListItem is this same type, so a key added or renamed here changes both the son list
    // and the member list.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"id", &SonItem::id}, JsonField{"name", &SonItem::name},
                          JsonField{"picture", &SonItem::picture}, JsonField{"fatherId", &SonItem::fatherId},
                          JsonField{"fatherName", &SonItem::fatherName}};
    }
};
// The member list answers the same shape.
using MemberListItem = SonItem;

using SonListRoot = BaseTArgs<std::vector<SonItem>>;
using MemberListRoot = SortedTArgs<std::vector<MemberListItem>>;

struct GetRelationGrid {
    // Shown.
    std::string relationName;
    // Sent back.
    std::string relationKey;

    // An entry without relationKey is accepted with an empty one, so code that sends the key back
    // has to allow for that.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"relationName", &GetRelationGrid::relationName},
                          JsonField{"relationKey", &GetRelationGrid::relationKey}};
    }
};

using GetRelationRoot = BaseTArgs<std::vector<GetRelationGrid>>;

// A person on a tablet, with both dates.
struct TabletDetatilsTabletsItem {
    std::string tabletItemId;
    std::string name;
    std::string relation;
    std::string relationKey;
    std::string birthTime;
    std::string deathTime;
    // Read independently of birthTime and deathTime: an answer may fill one form and not the
    // other, and the mapping does not reconcile them.
    TimeData birthData;
    TimeData dieData;
    std::string biography;
    std::vector<ImgInfo> images;
    // Text, so an answer with the bare number 3 fails to decode, whereas a quoted 3 is read.
    std::string sort;
    std::string stId;

    static constexpr auto Fields() {
        return std::tuple{JsonField{"tabletItemId", &TabletDetatilsTabletsItem::tabletItemId},
                          JsonField{"name", &TabletDetatilsTabletsItem::name},
                          JsonField{"relation", &TabletDetatilsTabletsItem::relation},
                          JsonField{"relationKey", &TabletDetatilsTabletsItem::relationKey},
                          JsonField{"birthTime", &TabletDetatilsTabletsItem::birthTime},
                          JsonField{"deathTime", &TabletDetatilsTabletsItem::deathTime},
                          JsonField{"birthData", &TabletDetatilsTabletsItem::birthData},
                          JsonField{"dieData", &TabletDetatilsTabletsItem::dieData},
                          JsonField{"biography", &TabletDetatilsTabletsItem::biography},
                          JsonField{"images", &TabletDetatilsTabletsItem::images},
                          JsonField{"sort", &TabletDetatilsTabletsItem::sort},
                          JsonField{"stId", &TabletDetatilsTabletsItem::stId}};
    }
};

// One tablet, single or double, with its offerings.
struct TabletDetatilsResult {
    std::string id;
    // Number of persons on it.
    int32_t amount = 0;
    // Null for the whole list leaves it empty, but a null element inside it is not an object and
    // fails the whole decode. The amount above comes from its own key and is not counted from this
    // list.
    std::vector<TabletDetatilsTabletsItem> tablets;
    std::vector<worshipListItem> worshipList;
    std::vector<GoodsItem> items;
    // Needs true or false in the JSON; 0 or 1 is refused by both readers and the decode fails.
    bool isEdit = false;
    bool isDeleted = false;
    UserInfo userInfo;

    // Keys in the answer that are not listed here are passed over, so the sender can add some
    // without breaking this decode.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"id", &TabletDetatilsResult::id},
                          JsonField{"amount", &TabletDetatilsResult::amount},
                          JsonField{"tablets", &TabletDetatilsResult::tablets},
                          JsonField{"worshipList", &TabletDetatilsResult::worshipList},
                          JsonField{"items", &TabletDetatilsResult::items},
                          JsonField{"isEdit", &TabletDetatilsResult::isEdit},
                          JsonField{"isDeleted", &TabletDetatilsResult::isDeleted},
                          JsonField{"userInfo", &TabletDetatilsResult::userInfo}};
    }
};

// One single tablet in a list; also an entry of the tablet selection.
struct UISingleGridData {
    bool isDeleted = false;
    std::string deathTime;
    std::vector<ImgInfo> images;
    int32_t amount = 0;
    std::string name;
    std::string birthTime;
    std::string biography;
    std::string id;
    std::string relation;

    // The person's fields sit directly in the object here, not in a tablets list as in
    // TabletDetatilsResult. JSON of that other shape can still decode as this one, because id,
    // amount and isDeleted match, but name and the dates then stay empty.
    static constexpr auto Fields() {
        return std::tuple{JsonField{"isDeleted", &UISingleGridData::isDeleted},
                          JsonField{"deathTime", &UISingleGridData::deathTime},
                          JsonField{"images", &UISingleGridData::images},
                          JsonField{"amount", &UISingleGridData::amount},
                          JsonField{"name", &UISingleGridData::name},
                          JsonField{"birthTime", &UISingleGridData::birthTime},
                          JsonField{"biography", &UISingleGridData::biography},
                          JsonField{"id", &UISingleGridData::id},
                          JsonField{"relation", &UISingleGridData::relation}};
    }
};

using SingleListResult = Page<UISingleGridData>;
using SingleListRoot = BaseTArgs<SingleListResult>;

using DelRoot = SortedTArgs<std::string>;

}  // namespace hall
