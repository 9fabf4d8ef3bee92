#pragma once

#include <httplib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backend/records/Records.h"
#include "server/ServerContext.h"
#include "server/http/Access.h"
#include "server/http/Auth.h"

namespace hall::server {

// Record builders shared by several endpoint families.

struct PageRequest {
    std::int64_t index = 1;
    std::int64_t size = 10;
    std::int64_t Offset() const { return (index - 1) * size; }
};

inline constexpr std::int64_t kMaxPageSize = 100;

PageRequest ReadPage(const httplib::Request& req, std::int64_t defaultSize);

template <class T>
Page<T> MakePage(std::vector<T> records, std::int64_t total, const PageRequest& page) {
    Page<T> out;
    out.records = std::move(records);
    out.total = static_cast<int32_t>(total);
    out.size = static_cast<int32_t>(page.size);
    out.current = static_cast<int32_t>(page.index);
    out.pages = static_cast<int32_t>((total + page.size - 1) / page.size);
    out.searchCount = "true";
    return out;
}

// "1940-3-7" for a date given by year, month and day; its text value for any other kind.
std::string DateText(const TimeData& date);
TimeData ParseTimeData(const std::string& json);
// A moment as shown to users: "2024-05-01 08:30".
std::string MomentText(std::int64_t seconds);

// Finishes the moving-picture jobs whose time has come. Call before reading pictures, outside
// any open transaction.
void FinishDueDynamicJobs(ServerContext& ctx);

// The pictures of a tablet in their order, photos and moving pictures.
std::vector<ImgInfo> TabletImages(ServerContext& ctx, std::int64_t tabletId);

// The offerings still in place at a group tablet.
std::vector<GoodsItem> StandingGoods(ServerContext& ctx, std::int64_t groupTabletId);

// The card of a user as seen in a group.
UserInfo UserCard(ServerContext& ctx, std::int64_t userId, std::int64_t groupId);
std::string UserIconUrl(ServerContext& ctx, std::int64_t userId);

// Whether the viewer may change or delete a tablet: the main user, or whoever created it.
bool MayEditTablet(ServerContext& ctx, const Viewer& viewer, const HallAccess& access, std::int64_t tabletId);

// Enforces a length limit on typed text, counting characters.
void RequireLength(const std::string& text, std::size_t max, const char* what, bool allowEmpty);

}  // namespace hall::server
