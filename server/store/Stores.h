#pragma once

#include "server/db/Database.h"
#include "server/store/AccessStore.h"
#include "server/store/FeedStore.h"
#include "server/store/GroupTabletStore.h"
#include "server/store/MovingPictureStore.h"
#include "server/store/OfferingStore.h"
#include "server/store/TabletStore.h"
#include "server/store/TreeStore.h"
#include "server/store/UserStore.h"
#include "server/store/WalletStore.h"
#include "server/store/WishStore.h"

namespace hall::server {

// What the handlers keep and find, by what they need; the SQL behind it is the same on every store.
struct Stores {
    explicit Stores(Database& db)
        : access(db),
          users(db),
          tablets(db),
          groupTablets(db),
          offerings(db),
          wallet(db),
          wishes(db),
          feed(db),
          tree(db),
          movingPictures(db) {}

    AccessStore access;
    UserStore users;
    TabletStore tablets;
    GroupTabletStore groupTablets;
    OfferingStore offerings;
    WalletStore wallet;
    WishStore wishes;
    FeedStore feed;
    TreeStore tree;
    MovingPictureStore movingPictures;
};

}  // namespace hall::server
