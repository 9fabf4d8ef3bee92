#pragma once

#include <httplib.h>

namespace hall::server {

// Fills req.files from a multipart/form-data body (each part's name, file name, type and bytes).
// Leaves them empty for any other body and for a form it cannot read.
void ReadMultipartForm(httplib::Request& req);

}  // namespace hall::server
