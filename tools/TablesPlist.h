#pragma once

#include <string>

#include "platform/formats/Value.h"

namespace tool {

/// An Apple XML property list (version 1.0) of the value tree: tab indentation, LF line
/// ends, dictionary keys in byte order, so the same tree always gives the same bytes.
/// Integers are <integer>, reals <real> (shortest form that reads back exactly), booleans
/// <true/> and <false/>; null entries are left out.
[[nodiscard]] std::string writePlist(const ld::Value& root);

}  // namespace tool
