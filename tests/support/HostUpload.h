#pragma once

#include <optional>
#include <string>

namespace hall::testing {

// Uploads a picture to the reference backend's development upload, as a host does with a photo
// the user picked; the picture's address, or nothing when the upload failed.
std::optional<std::string> UploadPicture(const std::string& backendUrl, const std::string& token,
                                         const std::string& bytes);

}  // namespace hall::testing
