// Handles for platform objects: small positive integers, 0 for "none".
// A handle, once given, is never reused for another object.
#pragma once

namespace plat {

using Handle = int;

}  // namespace plat
