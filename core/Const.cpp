#include "core/Const.h"

namespace hall {

const std::string Const::GameVersion = "0.4";
const std::string Const::InternalGameVersion = "2";
// The reference backend's usual address on a development machine; hosts always send their own.
std::string Const::URL_BASE = "http://127.0.0.1:8480";

}  // namespace hall
