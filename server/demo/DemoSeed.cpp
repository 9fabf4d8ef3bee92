/*
 * Fills a database with one demo family: users with tokens, a family tree, tablets, groups of
 * tablets with offerings, gifts, shop activities, wishes and a feed. `SeedDemo` claims a mark row
 * inside a transaction and, if the claim is new, runs a `Seeder` whose steps share one clock
 * reading and the lists of ids made so far. Later steps read those lists by position, so the order
 * of the steps, and of the inserts within them, matters. Pictures are drawn from fixed seeds or
 * cut from the shipped icon set, then stored and referred to by id.
 */
#include "server/demo/DemoSeed.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "backend/records/Records.h"
#include "server/db/Schema.h"
#include "server/demo/DemoFamily.h"
#include "server/http/Auth.h"
#include "server/pictures/ImageCodec.h"
#include "server/pictures/PictureArt.h"
#include "server/pictures/PictureText.h"

namespace hall::server {

namespace {

// In seconds, the unit of `NowSeconds()`, so multiples of it can be taken from or added to `m_Now`
// directly.
constexpr std::int64_t kDay = 86400;
// Gift pictures of the reward levels, in pixels a side.
constexpr int kGiftSide = 80;

// Writes the demo rows for one run. The object carries ids from step to step and is thrown away
// afterwards, so a second `Run` on the same object would append to lists that the steps index from
// the front.
class Seeder {
public:
    // The clock is read once here, so ages and expiry times in different tables are measured from
    // the same moment however long the drawing of pictures takes.
    explicit Seeder(ServerContext& ctx) : m_Ctx(ctx), m_Db(ctx.db), m_Now(ctx.NowSeconds()) {}

    // `Family` comes first because the later rows name its group, hall and users. `Tablets` must
    // precede `GroupTablets`, which picks from `m_Tablets`; `GroupTablets` in turn must precede
    // `Wishes`, which reads `m_Groups`, and `Feed`, which replays `m_Offered`.
    void Run() {
        Family();
        Tree();
        Tablets();
        GroupTablets();
        Gifts();
        Shop();
        Wishes();
        Feed();
    }

private:
    // Encodes the drawing as PNG, stores it with its pixel size, and hands back the id that
    // callers write into their picture columns.
    std::int64_t Picture(const RgbImage& image) {
        std::string png = EncodePng(image);
        return m_Ctx.pictures.Store(png, {"image/png", image.width, image.height}, std::nullopt, m_Now);
    }

    // The first row of the item table that fits, so the demo follows whatever table is shipped.
    const ItemRow* FindItem(const std::function<bool(const ItemRow&)>& fits, int skip = 0) {
        // `skip` counts down on fitting rows alone, since `&&` stops before the decrement when
        // `fits` is false. With `skip` 1 the first match compares 1 with 0 and is passed over,
        // leaving 0, and the second match is returned.
        for (const ItemRow& row : m_Ctx.items.Rows()) {
            if (fits(row) && skip-- == 0) {
                return &row;
            }
        }
        // Too few fitting rows is a normal outcome with a small item table; callers test for null
        // and leave that offering or gift out.
        return nullptr;
    }

    // Group, hall and users get the fixed ids of DemoFamily.h instead of generated ones, so other
    // code can name them by constant.
    void Family() {
        m_Db.Prepare("INSERT INTO family_group (id, surname) VALUES (?, ?)")
            .BindAll(kDemoGroupId, kDemoSurname)
            .Run();
        m_Db.Prepare("INSERT INTO hall (id, group_id) VALUES (?, ?)")
            .BindAll(kDemoHallId, kDemoGroupId)
            .Run();
        // These three arrays run parallel to `kDemoUsers` and are read with the same index. A user
        // added there needs an entry in each of them, or the loop reads past their ends.
        const char* mobiles[] = {"138****2046", "139****7731", "137****5208"};
        const int balances[] = {5000, 800, 1500};
        const int recharged[] = {0, 0, 0};
        for (std::size_t i = 0; i < kDemoUsers.size(); ++i) {
            const DemoUser& user = kDemoUsers[i];
            // Seeds 100, 101 and 102 give each user a portrait of their own. The picture is stored
            // before the user row, which needs its id.
            std::int64_t icon = Picture(DrawPortrait(160, 160, 100 + static_cast<std::uint32_t>(i), false));
            m_Db.Prepare(
                    "INSERT INTO app_user (id, name, mobile, icon_picture_id, balance, recharge_total) "
                    "VALUES (?, ?, ?, ?, ?, ?)")
                .BindAll(user.userId, user.name, mobiles[i], icon, balances[i], recharged[i])
                .Run();
            m_Db.Prepare("INSERT INTO group_member (group_id, user_id, user_type) VALUES (?, ?, ?)")
                .BindAll(kDemoGroupId, user.userId, user.userType)
                .Run();
            // Ties the user's fixed token to the row just written, so a development client can
            // sign in with a known value.
            StoreToken(m_Db, user.token, user.userId);
        }
    }

    // Adds one person to the family tree and returns the generated id, which a child's row then
    // takes as `fatherId`. An id of 0 for `fatherId` or `userId` means there is none.
    std::int64_t Member(const char* name, const char* key, std::int64_t fatherId, std::int64_t userId,
                        int sex, const char* generation, const char* introduction) {
        auto insert = m_Db.PrepareInsert(
            "INSERT INTO tree_member (group_id, user_id, name, relation_key, father_id, sex, "
            "generation_text, "
            "hj_address, introduction, genealogy_name, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        insert.Bind(1, kDemoGroupId);
        // 0 is stored as NULL, not as a number, because no user has that id and the column would
        // otherwise point at a missing row. The father id below is treated alike.
        userId ? insert.Bind(2, userId) : insert.BindNull(2);
        insert.Bind(3, name).Bind(4, key);
        fatherId ? insert.Bind(5, fatherId) : insert.BindNull(5);
        insert.Bind(6, sex).Bind(7, generation).Bind(8, "福建省泉州市晋江市").Bind(9, introduction);
        insert.Bind(10, "晋江陈氏族谱").Bind(11, m_Now);
        return insert.RunInsert();
    }

    // Goes from the oldest generation down, since a child's row needs the father's id. The two
    // wives carry no father id; the grandmother is also written by name into her husband's
    // `mate_name`.
    void Tree() {
        m_Grandfather = Member("陈德厚", "grandfather", 0, 0, 1, "第十八世", "一生务农，乐善好施。");
        m_Db.Prepare("UPDATE tree_member SET mate_name = '王秀英' WHERE id = ?").BindAll(m_Grandfather).Run();
        Member("王秀英", "grandmother", 0, 0, 2, "第十八世", "勤俭持家，育有三子。");
        m_Father = Member("陈明山", "father", m_Grandfather, 0, 1, "第十九世", "中学教师，教书育人四十年。");
        Member("李慧芳", "mother", 0, 0, 2, "第十九世", "纺织厂女工，温和善良。");
        // The only id of this generation that is kept, because the grandson's row hangs from it.
        // The three children link to their user accounts through `kDemoUsers`.
        std::int64_t main =
            Member("陈志远", "son", m_Father, kDemoUsers[0].userId, 1, "第二十世", "祠堂的守护人。");
        Member("陈雅琴", "daughter", m_Father, kDemoUsers[1].userId, 2, "第二十世", "在厦门工作。");
        Member("陈建国", "son", m_Father, kDemoUsers[2].userId, 1, "第二十世", "整理家族族谱。");
        Member("陈浩然", "grandson", main, 0, 1, "第二十一世", "");
    }

    // Adds a tablet with its pictures and appends its id to `m_Tablets`. `photos` may be 0, which
    // leaves the tablet without pictures; `elder` affects the portrait alone.
    std::int64_t Tablet(const char* name, const char* relation, const char* key, TimeData birth,
                        TimeData death, const char* biography, int sort, std::int64_t creator, int photos,
                        bool elder) {
        // `sort` also sets the age of the row: `sort` 1 is dated 19 days back and `sort` 8 is
        // dated 12 days back, so the creation times follow the display order.
        std::int64_t id =
            m_Db.PrepareInsert(
                    "INSERT INTO tablet (hall_id, name, relation, relation_key, birth_json, death_json, "
                    "biography, "
                    "sort, creator_user_id, created_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                .BindAll(kDemoHallId, name, relation, key, ToJson(birth), ToJson(death), biography, sort,
                         creator, m_Now - (20 - sort) * kDay)
                .RunInsert();
        for (int i = 0; i < photos; ++i) {
            // The seed joins tablet id and picture number: tablet 3 gives 30 for its first picture
            // and 31 for its second. Seeds of different tablets stay apart as long as none has
            // more than ten pictures.
            std::uint32_t seed = static_cast<std::uint32_t>(id * 10 + i);
            std::int64_t picture =
                Picture(i == 0 ? DrawPortrait(360, 480, seed, elder) : DrawScenery(480, 320, seed));
            m_Db.Prepare("INSERT INTO tablet_image (tablet_id, picture_id, type) VALUES (?, ?, 1)")
                .BindAll(id, picture)
                .Run();
        }
        // Ids are kept in call order, so the tablet with `sort` n sits at index n - 1.
        // `GroupTablets` relies on this.
        m_Tablets.push_back(id);
        return id;
    }

    // Builds a date of type 1, the kind that `DateText` formats from its numbers. `value` gets the
    // same unpadded form, so 7 March 1912 becomes "1912-3-7" in both.
    static TimeData Date(int year, int month, int day) {
        TimeData date;
        date.type = 1;
        date.year = year;
        date.month = month;
        date.day = day;
        date.value = std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
        return date;
    }

    // Insert a new tablet at the end of this list, not in the middle: `GroupTablets` picks tablets
    // 0, 1, 3 and 4 by position, and a shift would quietly group other persons.
    void Tablets() {
        std::int64_t main = kDemoUsers[0].userId;
        std::int64_t creator = kDemoUsers[2].userId;
        Tablet("陈德厚", "祖父", "grandfather", Date(1912, 3, 7), Date(1988, 11, 2),
               "陈德厚，一生务农，乐善好施，灾年开仓济邻，乡里称道。", 1, main, 2, true);
        Tablet("王秀英", "祖母", "grandmother", Date(1916, 8, 15), Date(1996, 2, 20),
               "王秀英，勤俭持家，育有三子，晚年喜种花草。", 2, main, 1, true);
        Tablet("陈德福", "其他亲人", "other", Date(1920, 1, 9), Date(1979, 6, 30),
               "陈德福，陈德厚之弟，木匠。", 3, creator, 0, true);
        Tablet("陈明山", "父亲", "father", Date(1941, 5, 4), Date(2015, 9, 18),
               "陈明山，中学语文教师，教书育人四十年，桃李满天下。", 4, main, 2, true);
        Tablet("李慧芳", "母亲", "mother", Date(1944, 12, 1), Date(2019, 4, 5),
               "李慧芳，纺织厂女工，温和善良，待人以诚。", 5, main, 1, false);
        Tablet("陈明海", "其他亲人", "other", Date(1946, 7, 21), Date(2008, 3, 3), "陈明海，远洋船员。", 6,
               creator, 0, false);
        Tablet("陈志刚", "兄弟", "brother", Date(1968, 10, 10), Date(2021, 1, 26), "陈志刚，热爱登山与摄影。",
               7, main, 1, false);
        Tablet("陈小梅", "姐妹", "sister", Date(1972, 2, 14), Date(1980, 8, 8), "", 8, creator, 0, false);
    }

    // Makes a group from tablets in the given order, dated `ageDays` back, and appends its id to
    // `m_Groups`. The members are stored twice, as a text key on the group and as one row each.
    std::int64_t Group(std::int64_t owner, std::vector<std::int64_t> tablets, int ageDays) {
        std::string key;
        for (std::int64_t id : tablets) {
            // The comma goes in front of each id but the first, so ids 4 and 5 give "4,5" and a
            // single id gives "4". The order is part of the key: 5 and 4 would give another one.
            key += (key.empty() ? "" : ",") + std::to_string(id);
        }
        std::int64_t id = m_Db.PrepareInsert(
                                  "INSERT INTO group_tablet (hall_id, owner_user_id, tablet_key, created_at) "
                                  "VALUES (?, ?, ?, "
                                  "?)")
                              .BindAll(kDemoHallId, owner, key, m_Now - ageDays * kDay)
                              .RunInsert();
        // Positions count from 0 in the order of the key, so both forms of the membership agree.
        for (std::size_t i = 0; i < tablets.size(); ++i) {
            m_Db.Prepare(
                    "INSERT INTO group_tablet_member (group_tablet_id, tablet_id, position) VALUES (?, ?, ?)")
                .BindAll(id, tablets[i], static_cast<std::int64_t>(i))
                .Run();
        }
        m_Groups.push_back(id);
        return id;
    }

    // Writes a purchase and the offering standing from it, then notes both for `Feed`. `days` is
    // merely recorded on the purchase; `seconds`, counted from `m_Now`, decides how long the
    // offering stands.
    void Offer(std::int64_t group, std::int64_t user, const ItemRow* item, int count, int days, double x,
               double y, double z, std::int64_t seconds) {
        // Leaves out purchase, offering and feed line together, so the feed never names an item
        // that was not offered.
        if (!item) {
            return;
        }
        // The purchase costs 0 and is marked 'SEED', so no balance has to be lowered to match it.
        // It is stored with `pushed` already set to 1.
        m_Db.Prepare(
                "INSERT INTO purchase (group_tablet_id, user_id, item_id, item_type, count, days, cost, "
                "paid_with, "
                "created_at, pushed) VALUES (?, ?, ?, ?, ?, ?, 0, 'SEED', ?, 1)")
            .BindAll(group, user, item->Id, item->Type, count, days, m_Now - kDay)
            .Run();
        m_Db.Prepare(
                "INSERT INTO offering (group_tablet_id, item_id, x, y, z, target, expires_at) "
                "VALUES (?, ?, ?, ?, ?, 2, ?)")
            .BindAll(group, item->Id, x, y, z, m_Now + seconds)
            .Run();
        m_Offered.push_back({group, user, item});
    }

    // Makes three groups: two owned by the main user and one by the member, so a listing of own
    // groups and one of others' groups both have content for either of them.
    void GroupTablets() {
        std::int64_t main = kDemoUsers[0].userId;
        std::int64_t member = kDemoUsers[1].userId;
        // Indexes 0 and 1 are the grandparents, 3 and 4 the parents, as laid down in `Tablets`.
        // Index 3 is used again below, since a tablet may belong to several groups.
        std::int64_t grandparents = Group(main, {m_Tablets[0], m_Tablets[1]}, 10);
        std::int64_t parents = Group(main, {m_Tablets[3], m_Tablets[4]}, 6);
        std::int64_t father = Group(member, {m_Tablets[3]}, 3);
        auto lamp = FindItem([](const ItemRow& r) { return r.Type == kItemTypeLamp; });
        // Lamps are offered separately and fire items are kept out, so the skips 0, 1 and 2 below
        // choose three different goods from what remains.
        auto goods = [](const ItemRow& r) { return r.Type != kItemTypeLamp && r.Type != kItemTypeFire; };
        Offer(grandparents, main, lamp, 1, 365, 0, 0, 0, 200 * kDay);
        Offer(grandparents, main, FindItem(goods, 0), 1, 7, -1.2, 2.1, 44.0, 5 * kDay);
        Offer(grandparents, member, FindItem(goods, 1), 1, 3, 1.2, 2.1, 44.0, 2 * kDay);
        Offer(parents, main, lamp, 1, 30, 0, 0, 0, 25 * kDay);
        Offer(parents, main, FindItem(goods, 2), 2, 7, 0.6, 2.1, 43.6, 6 * kDay);
        // The shortest offering, gone 20 hours after seeding; the lamp of the first group stands
        // for 200 days.
        Offer(father, member, FindItem(goods, 0), 1, 1, -0.6, 2.1, 43.6, 20 * 3600);
    }

    // Puts `units` of an item into a user's gifts; a null item is passed over. Where the row
    // conflicts with one already there, the earlier count stays and `units` is not added.
    void Gift(std::int64_t user, const ItemRow* item, int units) {
        if (item) {
            m_Db.Prepare(
                    "INSERT INTO user_gift (user_id, item_id, item_num) VALUES (?, ?, ?) ON CONFLICT DO "
                    "NOTHING")
                .BindAll(user, item->Id, units)
                .Run();
        }
    }

    void Gifts() {
        std::int64_t main = kDemoUsers[0].userId;
        // Types 2 to 4. The member's gift further down uses the same condition and so the same
        // item, with 1 unit against 3 here.
        Gift(main, FindItem([](const ItemRow& r) { return r.Type > 1 && r.Type < 5; }), 3);
        Gift(main, FindItem([](const ItemRow& r) { return r.Type == kItemTypeFire; }), 2);
        Gift(main, FindItem([](const ItemRow& r) { return r.Type > 5; }), 2);
        Gift(kDemoUsers[1].userId, FindItem([](const ItemRow& r) { return r.Type > 1 && r.Type < 5; }), 1);
    }

    // Writes the coin offers, the two top-up activities with their posters, and the reward tiers
    // with their gifts.
    void Shop() {
        // Inside this method the name hides the member function `Offer`, which therefore can't be
        // called here by its plain name.
        struct Offer {
            int price;
            const char* discount;
            int coins;
        };
        for (Offer o : {Offer{6, "1", 60}, Offer{30, "1", 300}, Offer{68, "9", 750}, Offer{128, "8", 1600},
                        Offer{328, "8", 4100}}) {
            m_Db.Prepare("INSERT INTO exchange_offer (price, discount, coins) VALUES (?, ?, ?)")
                .BindAll(o.price, o.discount, o.coins)
                .Run();
        }
        // Activities run from 2024 to the end of 2037, inside the 32-bit times of the records.
        const std::int64_t start = 1704067200;
        const std::int64_t end = 2145887999;
        // Loaded once and shared by the three posters below.
        const PictureText text(m_Ctx.contentDir / "Assets/GameMain/Fonts/SIMHEI.ttf");
        // Two drawings for one activity: a wide one stored as its popout picture and a tall one as
        // its description.
        std::int64_t firstBanner = Picture(DrawPoster(
            960, 540, text, "首充礼包", {"首次充值任意金额", "思念币即时到账", "累计充值更有好礼相送"}));
        std::int64_t firstDesc =
            Picture(DrawPoster(1100, 1400, text, "首充礼包",
                               {"活动时间：长期有效", "首次充值任意金额", "思念币即时到账",
                                "可供奉长明灯、供品与火供", "累计充值更可领取礼包"}));
        m_Db.Prepare(
                "INSERT INTO activity (activity_key, name, text_content, desc_picture_id, popout_picture_id, "
                "start_time, end_time, is_popout) VALUES ('FIRSTCHARGE', '首充礼包', ?, ?, ?, ?, ?, 1)")
            .BindAll("首次充值任意金额，思念币即时到账。", firstDesc, firstBanner, start, end)
            .Run();
        struct Tier {
            const char* name;
            int money;
            int worth;
        };
        // The one source for both the poster lines and the `worth_tier` rows, so the sums on the
        // picture match the stored ones. The first tier reads "满30元：孝心礼包，价值60思念币".
        const Tier tiers[] = {{"孝心礼包", 30, 60}, {"感恩礼包", 60, 150}, {"传家礼包", 100, 300}};
        std::vector<std::string> countLines{"活动时间：长期有效"};
        for (const Tier& t : tiers) {
            countLines.push_back("满" + std::to_string(t.money) + "元：" + t.name + "，价值" +
                                 std::to_string(t.worth) + "思念币");
        }
        countLines.push_back("每档限领一次，礼品放入礼品柜");
        std::int64_t countDesc = Picture(DrawPoster(1100, 1400, text, "累计充值", countLines));
        // This activity has no popout picture, so the column is left out and `is_popout` is 0.
        m_Db.Prepare(
                "INSERT INTO activity (activity_key, name, text_content, desc_picture_id, start_time, "
                "end_time, "
                "is_popout) VALUES ('COUNTCHARGE', '累计充值', ?, ?, ?, ?, 0)")
            .BindAll("累计充值满额即可领取对应礼包。", countDesc, start, end)
            .Run();
        int index = 0;
        for (const Tier& t : tiers) {
            // Seeds 10, 11 and 12 give the tiers different landscapes.
            std::int64_t picture = Picture(DrawScenery(240, 240, 10 + static_cast<std::uint32_t>(index)));
            std::int64_t tier =
                m_Db.PrepareInsert(
                        "INSERT INTO worth_tier (name, picture_id, money, worth) VALUES (?, ?, ?, ?)")
                    .BindAll(t.name, picture, t.money, t.worth)
                    .RunInsert();
            for (int k = 0; k < 2; ++k) {
                // The skip slides along the item table: the tiers take matches 0 and 1, then 1 and
                // 2, then 2 and 3. Neighbouring tiers thus share an item, which is why
                // `ItemPicture` checks for an earlier picture.
                const ItemRow* item =
                    FindItem([](const ItemRow& r) { return r.Type != kItemTypeLamp; }, index + k);
                if (item) {
                    // Amounts grow with the tier and the slot: 1 and 2 units, then 2 and 4, then 3
                    // and 6.
                    m_Db.Prepare("INSERT INTO worth_tier_gift (tier_id, item_id, item_num) VALUES (?, ?, ?)")
                        .BindAll(tier, item->Id, (index + 1) * (k + 1))
                        .Run();
                    ItemPicture(*item);
                }
            }
            ++index;
        }
    }

    // The item's icon as the shipped icon set draws it in the shop, on the light ground of a gift.
    std::optional<RgbImage> ItemIcon(const ItemRow& item) {
        const std::filesystem::path set = m_Ctx.contentDir / "Assets/GameMain/DataTables/IconAssets.asset";
        std::ifstream file(set);
        // With `false` as the last argument the parser reports bad input as a discarded value
        // instead of throwing. A missing or broken icon set then fails the object test below, and
        // the caller draws a gift instead.
        const nlohmann::json icons = nlohmann::json::parse(file, nullptr, false);
        if (!icons.is_object() || !icons.contains("sprites") || !icons["sprites"].is_array()) {
            return std::nullopt;
        }
        for (const auto& sprite : icons["sprites"]) {
            const auto rect = sprite.value("rect", nlohmann::json::array());
            // The sprite must carry the item's `AssetName` and a rectangle of four integers. One
            // that lacks either is passed over and the search goes on.
            if (sprite.value("name", "") != item.AssetName || rect.size() != 4 ||
                !rect[0].is_number_integer() || !rect[1].is_number_integer() ||
                !rect[2].is_number_integer() || !rect[3].is_number_integer()) {
                continue;
            }
            // The texture path is relative to the content directory. The file is opened as binary
            // and read whole, because the cut works on the encoded bytes.
            std::ifstream atlas(m_Ctx.contentDir / sprite.value("texture", ""), std::ios::binary);
            const std::string bytes((std::istreambuf_iterator<char>(atlas)),
                                    std::istreambuf_iterator<char>());
            return CutPicture(bytes, rect[0].get<int>(), rect[1].get<int>(), rect[2].get<int>(),
                              rect[3].get<int>(), {245, 239, 224});
        }
        return std::nullopt;
    }

    // The picture a gift of this item shows, once per item.
    void ItemPicture(const ItemRow& item) {
        // Looks for an earlier row first, since several tiers may give the same item and drawing
        // again would also store an unused picture.
        auto known = m_Db.Prepare("SELECT 1 FROM item_picture WHERE item_id = ?");
        known.Bind(1, static_cast<std::int64_t>(item.Id));
        if (known.Step()) {
            return;
        }
        std::optional<RgbImage> icon = ItemIcon(item);
        // A shipped icon is fitted to the gift size; without one, a gift is drawn with the item id
        // as seed, so it looks the same on each run.
        std::int64_t picture = Picture(icon ? FitInside(*icon, kGiftSide, kGiftSide)
                                            : DrawGift(kGiftSide, static_cast<std::uint32_t>(item.Id)));
        m_Db.Prepare("INSERT INTO item_picture (item_id, picture_id) VALUES (?, ?)")
            .BindAll(static_cast<std::int64_t>(item.Id), picture)
            .Run();
    }

    // Writes twelve wishes with comments and likes, spreading authors and groups by index instead
    // of at random, so each seeding gives the same picture.
    void Wishes() {
        const char* words[] = {
            "愿祖父祖母在天之灵安息。", "清明回乡扫墓，思念绵长。", "孙儿考上大学了，告慰先人。",
            "家中一切安好，勿念。",     "愿家族兴旺，子孙和睦。",   "今年的桂花开得很好。",
            "想念奶奶做的年糕。",       "全家团圆，敬上一炷香。",   "愿您在那边不再辛劳。",
            "新添一位重孙，特来禀告。", "祝愿家人平安健康。",       "岁岁年年，永远怀念。"};
        const char* comments[] = {"说得真好。", "我们都很想念。", "同愿。"};
        for (std::size_t i = 0; i < std::size(words); ++i) {
            // Authors take turns through the three users, while the groups alternate between the
            // first two in `m_Groups`. The third group gets no wishes, which leaves an empty case
            // to look at.
            std::int64_t author = kDemoUsers[i % kDemoUsers.size()].userId;
            std::int64_t group = m_Groups[i % 2];
            std::int64_t wish =
                m_Db.PrepareInsert(
                        "INSERT INTO wish (group_tablet_id, user_id, word, created_at) VALUES (?, ?, ?, ?)")
                    .BindAll(group, author, words[i],
                             m_Now - static_cast<std::int64_t>(std::size(words) - i) * 3600)
                    .RunInsert();
            // One, two or three comments in turn, which never exceeds the three texts in
            // `comments`.
            for (std::size_t c = 0; c < i % 3 + 1; ++c) {
                // Starts with the user after the author. For wish 2 the commenters are users 0, 1
                // and 2, so a third comment is the author's own.
                std::int64_t commenter = kDemoUsers[(i + c + 1) % kDemoUsers.size()].userId;
                m_Db.Prepare(
                        "INSERT INTO wish_comment (wish_id, user_id, content, created_at) VALUES (?, ?, ?, "
                        "?)")
                    .BindAll(wish, commenter, comments[c], m_Now - 600)
                    .Run();
            }
            // Even indexes are also the wishes of the first group, so the likes all fall there.
            if (i % 2 == 0) {
                m_Db.Prepare("INSERT INTO wish_like (wish_id, user_id) VALUES (?, ?)")
                    .BindAll(wish, kDemoUsers[1].userId)
                    .Run();
            }
        }
    }

    // Writes one feed line per offering made by `Offer`, dated like its purchase. Items that were
    // missing from the table are not in the list and leave no line.
    void Feed() {
        for (const Offered& o : m_Offered) {
            m_Db.Prepare(
                    "INSERT INTO worship_message (hall_id, group_tablet_id, user_id, item_name, created_at) "
                    "VALUES (?, ?, ?, ?, ?)")
                .BindAll(kDemoHallId, o.group, o.user, o.item->DesignName, m_Now - kDay)
                .Run();
        }
    }

    // What `Feed` needs of an offering. `item` points to a row of the item table and owns nothing,
    // so that table must stay in place until the run ends.
    struct Offered {
        std::int64_t group;
        std::int64_t user;
        const ItemRow* item;
    };

    ServerContext& m_Ctx;
    Database& m_Db;
    // Seconds, fixed for the whole run.
    std::int64_t m_Now;
    // Tree ids, 0 until `Tree` has stored the person; they belong to `tree_member` and are not
    // tablet ids.
    std::int64_t m_Grandfather = 0;
    std::int64_t m_Father = 0;
    // Tablet ids in the order of the calls in `Tablets`.
    std::vector<std::int64_t> m_Tablets;
    // Group ids in creation order: grandparents, parents, father.
    std::vector<std::int64_t> m_Groups;
    std::vector<Offered> m_Offered;
};

}  // namespace

// The mark and the family are written in one transaction, so a database does not end up marked but
// half filled.
bool SeedDemo(ServerContext& ctx) {
    // Servers seeding one database at once: the mark lets one of them write the family.
    const bool seeded = ctx.db.Transact([&ctx] {
        ctx.db.Prepare("INSERT INTO seed_mark (name) VALUES ('demo') ON CONFLICT DO NOTHING").Run();
        // A conflict changes no row, so 0 means the mark was there already. The count must be read
        // straight after the insert, before another write replaces it.
        if (ctx.db.Changes() == 0) {
            return false;
        }
        Seeder(ctx).Run();
        return true;
    });
    if (seeded) {
        // `Family` wrote rows with ids of its own choosing, so the generated ids have to be
        // brought in line before normal inserts follow. A call that wrote nothing skips this.
        SyncGeneratedIds(ctx.db);
    }
    return seeded;
}

}  // namespace hall::server
