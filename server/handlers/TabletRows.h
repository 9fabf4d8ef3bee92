#pragma once

#include "backend/records/Records.h"
#include "server/ServerContext.h"
#include "server/store/TabletStore.h"

namespace hall::server {

// A stored tablet shaped into whichever record an answer needs.
TabletDetatilsTabletsItem ToDetailsItem(ServerContext& ctx, const TabletRow& row);
GroupTabletItems ToGroupItem(ServerContext& ctx, const TabletRow& row);
UISingleGridData ToSingleGrid(ServerContext& ctx, const TabletRow& row, bool mayDelete);

}  // namespace hall::server
