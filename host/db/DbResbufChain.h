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
// Whether the chain is well-formed extended data: groups that each begin with a 1001 node of a
// non-empty application name, then items of the extended data codes (1000-1071) only. What
// an object stores as its extended data is always so (xData walks it by those groups).
bool isXDataChain(const resbuf* chain);
// Frees what the node's value owns (its string or binary chunk) and clears the pointer; the
// node itself stays the caller's (a stack node a filer read an item into, say).
void freeResbufValue(resbuf& node);
} // namespace vdhost
