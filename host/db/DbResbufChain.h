#pragma once
// Copies of result-buffer chains (extended data, xrecord data): every node, string and binary
// chunk is allocated anew, as acutNewRb and acutNewString do, so acutRelRb frees the copy.

struct resbuf;

namespace vdhost
{
// A deep copy of the chain (null for null).
resbuf* copyResbufChain(const resbuf* chain);
// A deep copy of the count nodes from first on (fewer when the chain ends first).
resbuf* copyResbufNodes(const resbuf* first, int count);
} // namespace vdhost
