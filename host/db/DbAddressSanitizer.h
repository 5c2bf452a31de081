#pragma once
// Whether this translation unit is built with AddressSanitizer (host-internal). GCC says so by
// __SANITIZE_ADDRESS__; clang before version 16 only through __has_feature. Under the
// sanitizer the database's objects come from the heap (so its leak checker sees them and what
// they own), and the memory the table maps outside the heap is registered with the leak
// checker as a place to look for pointers.

#if defined(__SANITIZE_ADDRESS__)
#define VDHOST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VDHOST_ADDRESS_SANITIZER 1
#endif
#endif

#ifndef VDHOST_ADDRESS_SANITIZER
#define VDHOST_ADDRESS_SANITIZER 0
#endif
