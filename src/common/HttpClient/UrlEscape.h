// Percent-encoding of a query value (libcurl's escaping: every byte but
// letters, digits and "-._~" becomes "%XX").
#pragma once

#include <string>

namespace net {

std::string urlEscape(const std::string& value);

}  // namespace net
