#pragma once

// The coroutine types under their standard names. Older libc++ (the web build's) has them only in
// <experimental/coroutine>; there they are brought into std, where the compiler looks them up.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
