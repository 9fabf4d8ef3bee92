/*
 * Declares one free function per backend request; each takes that request's arguments and hands
 * back an ApiRequest value describing it. Ids travel as string views and page numbers as int32_t,
 * while larger inputs come as whole records.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "backend/ApiRequest.h"
#include "backend/records/TabletRecords.h"

// Requests about single and group tablets, their members and pictures.
namespace hall::api {

ApiRequest MemorialTabletList(std::string_view hallId, bool shareEnter, std::string_view stId);
ApiRequest SingleTabletList(std::string_view hallId, std::string_view searchName, int32_t pageIndex,
                            std::string_view stId);
// historyType is 1 or 2.
ApiRequest GroupTabletList(std::string_view hallId, int32_t historyType, int32_t pageIndex);
// Both leading ids have the same type, so swapped arguments still compile; keep hallId before
// stId.
ApiRequest GroupTabletAdd(std::string_view hallId, std::string_view stId,
                          const std::vector<std::string>& tabletIds);
ApiRequest GroupTabletDelete(std::string_view groupTabletId);
// Takes a different id from GroupTabletDelete, although the two signatures look alike to the
// compiler.
ApiRequest MemorialTabletDelete(std::string_view memorialTabletId);
ApiRequest RelationList();
ApiRequest MemberList(std::string_view relationKey);
ApiRequest FindSonList(std::string_view hallId);
ApiRequest AddMember(const TabletSonCreateRoot& member);
ApiRequest CreateTablet(const TabletCreateRoot& tablet);
ApiRequest TabletDetails(std::string_view memorialTabletId);
// The body is a JSON array holding the one edit.
ApiRequest EditTablet(const TableCreate& edit);
ApiRequest DeleteImage(std::string_view imageId);
ApiRequest DynamicPictureUseInfo();
ApiRequest GenerateDynamicPicture(std::string_view imageId);
ApiRequest FaceDetect(std::string_view imageId);

}  // namespace hall::api
