#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "backend/ApiRequest.h"

// Start-up, hall and user requests.
namespace hall::api {

// Sent through the pooled web-request service, without the access token.
ApiRequest VersionLatest(std::string_view platform);
ApiRequest HallInit(std::string_view groupId, std::string_view stId);
ApiRequest GroupTabletGetById(std::string_view groupTabletId, std::string_view stId);
ApiRequest ActivityTypeList();
ApiRequest Wallet();
ApiRequest WalletExchangeList();
ApiRequest WorthList();
ApiRequest WorthReceive(std::string_view rechargeGridId);
ApiRequest GroupTabletTreeInfo(std::string_view userId);
// Not requested: the recharge agreement page, opened in the host's web view.
std::string ChargeAgreementUrl();
// A picture URL asking the image service for a reduced copy, height and width in pixels.
std::string ResizedPictureUrl(std::string_view pictureUrl, int32_t height, int32_t width);

}  // namespace hall::api
