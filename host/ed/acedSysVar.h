#pragma once
// System variables by name (case-insensitive): see EdSysVars.h for the table.

#include "db/resbuf.h"

// Fills the caller's result buffer with the value (a string value in a buffer of the host's
// allocator, which the caller frees with the buffer); RTNORM, or RTERROR for an unknown name,
// a null argument, or a drawing variable with no working database.
int acedGetVar(const ACHAR* sym, resbuf* result);
// RTNORM, or RTERROR for an unknown or read-only name, a value of the wrong type or out of
// range (nothing changes then), or a drawing variable with no working database.
int acedSetVar(const ACHAR* sym, const resbuf* value);
