#pragma once

#include "server/pictures/MovingPicture.h"

namespace hall::app {

// Moving pictures for the embedded backend, made by the video module (engine::kVideoModule), which
// is loaded at the first order rather than with the hall: few visits order one.
server::MovingPictureRenderer MovingPicturesFromVideoModule();

}  // namespace hall::app
