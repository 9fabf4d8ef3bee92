#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "server/db/Database.h"

namespace hall::server {

// One stored tablet; dates are kept as the JSON of their record.
struct TabletRow {
    std::int64_t id = 0;
    std::int64_t hallId = 0;
    std::string name;
    std::string relation;
    std::string relationKey;
    std::string birthJson;
    std::string deathJson;
    std::string biography;
    int sort = 0;
    std::int64_t memberId = 0;
    std::int64_t creatorUserId = 0;
    std::int64_t createdAt = 0;
};

// A picture shown on a tablet: a photo (type 1) or a moving picture (type 2) made from one.
struct ImageRow {
    std::int64_t id = 0;
    std::int64_t pictureId = 0;
    int width = 0;
    int height = 0;
    int type = 0;
    int status = 0;
    bool faceDetected = false;
    bool canDynamic = false;
    // The moving-picture order of a moving picture.
    std::int64_t recordId = 0;
};

struct NewTablet {
    std::int64_t hallId = 0;
    std::string name;
    std::string relation;
    std::string relationKey;
    std::string birthJson;
    std::string deathJson;
    std::string biography;
    // Zero or less: after the hall's last.
    std::int64_t sort = 0;
    std::optional<std::int64_t> memberId;
    std::optional<std::int64_t> fatherId;
    std::int64_t creatorUserId = 0;
    std::int64_t createdAt = 0;
    std::vector<std::int64_t> pictureIds;
};

// What an edit changes; a field left empty stays as it is.
struct TabletEdit {
    std::int64_t tabletId = 0;
    std::string biography;
    std::optional<std::string> name;
    std::optional<std::string> birthJson;
    std::optional<std::string> deathJson;
    std::vector<std::int64_t> newPictureIds;
};

class TabletStore {
public:
    explicit TabletStore(Database& db) : m_Db(db) {}

    // Living tablets only.
    std::optional<TabletRow> Load(std::int64_t tabletId);
    // The living tablets of a hall in altar order.
    std::vector<TabletRow> OfHall(std::int64_t hallId);
    // Those whose name holds `fragment` (as typed: no pattern characters), in altar order.
    std::int64_t CountNamed(std::int64_t hallId, const std::string& fragment);
    std::vector<std::int64_t> NamedPage(std::int64_t hallId, const std::string& fragment, std::int64_t size,
                                        std::int64_t offset);

    std::optional<std::int64_t> Creator(std::int64_t tabletId);
    // Units offered per item kind over every group tablet that holds this tablet.
    std::vector<std::pair<std::int64_t, std::int64_t>> WorshipCounts(std::int64_t tabletId);
    bool IsTreeMember(std::int64_t memberId, std::int64_t groupId);
    // One a member of the family uploaded, or one a tablet of the family shows already.
    bool PictureUsable(std::int64_t pictureId, std::int64_t groupId);

    // The shown pictures of a tablet in their order.
    std::vector<ImageRow> Images(std::int64_t tabletId);
    std::int64_t CountPhotos(std::int64_t tabletId);
    std::optional<std::int64_t> TabletOfImage(std::int64_t imageId);
    void DeleteImage(std::int64_t imageId);

    // Each in one transaction.
    std::int64_t Create(const NewTablet& tablet);
    // False, with nothing changed, when an edit would leave a tablet with more than maxPhotos
    // photos: counted inside the transaction, so edits at the same moment cannot pass it together.
    bool Edit(const std::vector<TabletEdit>& edits, std::int64_t maxPhotos);
    // Also deletes the group tablets holding it: a group without one of its persons is no longer
    // the group that was worshipped.
    void Delete(std::int64_t tabletId);

private:
    void AddPhoto(std::int64_t tabletId, std::int64_t pictureId);

    Database& m_Db;
};

}  // namespace hall::server
