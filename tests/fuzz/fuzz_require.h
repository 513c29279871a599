// A broken invariant stops the fuzzer at once, with the input that broke it.
#pragma once

namespace tarvok::fuzz {

inline void require(bool holds) {
  if (!holds) __builtin_trap();
}

}  // namespace tarvok::fuzz
