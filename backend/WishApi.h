/*
 * Declares stateless builders: each function takes the arguments of one wish, comment or
 * worship-feed request and returns the ApiRequest for it, without sending anything.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "backend/ApiRequest.h"

// Requests about wishes, their comments and the worship feed.
namespace hall::api {

ApiRequest WishesList(std::string_view groupTabletId, int32_t pageIndex, int32_t pageSize);
ApiRequest WishesAdd(std::string_view groupTabletId, std::string_view word);
ApiRequest WishesDetails(std::string_view wordId);
ApiRequest WishesDelete(std::string_view wordId);
ApiRequest WishesLike(std::string_view wordId);
// pageIndex comes first here, while WishesList and WorshipMessageList take the id first.
ApiRequest CommentList(int32_t pageIndex, std::string_view wordId);
ApiRequest CommentAdd(std::string_view wordId, std::string_view content);
ApiRequest CommentDelete(int32_t commentId);
ApiRequest WorshipMessageList(std::string_view hallId, int32_t pageIndex);

}  // namespace hall::api
