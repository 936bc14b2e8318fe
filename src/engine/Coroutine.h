#pragma once
// The C++20 coroutine library. Standard libraries that still ship it only as the
// Coroutines TS (libc++ 14, the browser build's) get its names brought into std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
// (Clang then warns at every coroutine that the TS goes away; the browser build
// turns that warning off.)
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
