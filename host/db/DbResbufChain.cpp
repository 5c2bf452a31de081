/*
 * Copies and frees the values of result buffer chains, where the restype of a node decides which
 * member of its value is in use. Strings and binary chunks are duplicated, so a copy shares no
 * such memory with its source.
 */
#include "db/DbResbufChain.h"

#include "db/resbuf.h"

#include <cstring>

namespace vdhost
{
namespace
{
// One node with its own copies of the value's string or binary chunk.
resbuf* copyNode(const resbuf& node)
{
    // A splice marker (RTRESBUF) is not data: acutNewRb makes no node for it and it is skipped.
    resbuf* copy = acutNewRb(node.restype);
    if (copy == nullptr)
        return nullptr;
    switch (vdResbufValueType(node.restype))
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        copy->resval.rstring = node.resval.rstring == nullptr ? nullptr : acutNewString(node.resval.rstring);
        break;
    case VdResbufValueType::kBinary:
        copy->resval.rbinary.clen = node.resval.rbinary.clen;
        copy->resval.rbinary.buf = nullptr;
        if (node.resval.rbinary.clen > 0 && node.resval.rbinary.buf != nullptr)
        {
            copy->resval.rbinary.buf = new char[static_cast<size_t>(node.resval.rbinary.clen)];
            std::memcpy(copy->resval.rbinary.buf, node.resval.rbinary.buf,
                        static_cast<size_t>(node.resval.rbinary.clen));
        }
        else
        {
            // Length and buffer are kept in agreement: without data to copy, the length is 0 too.
            copy->resval.rbinary.clen = 0;
        }
        break;
    default:
        copy->resval = node.resval;
        break;
    }
    return copy;
}
} // namespace

// Copies at most count source nodes, and returns null when there is nothing to copy. Skipped nodes
// use up the count: five nodes with one splice marker and a count of 5 give four copies.
resbuf* copyResbufNodes(const resbuf* first, int count)
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (const resbuf* node = first; node != nullptr && count > 0; node = node->rbnext, --count)
    {
        resbuf* copy = copyNode(*node);
        if (copy == nullptr)
            continue;
        copy->rbnext = nullptr;
        if (tail == nullptr)
            head = copy;
        else
            tail->rbnext = copy;
        tail = copy;
    }
    return head;
}

resbuf* copyResbufChain(const resbuf* chain)
{
    int count = 0;
    for (const resbuf* node = chain; node != nullptr; node = node->rbnext)
        ++count;
    return copyResbufNodes(chain, count);
}

// Frees the value only; the node and its link stay. Clearing the pointer makes a second call
// harmless.
void freeResbufValue(resbuf& node)
{
    switch (vdResbufValueType(node.restype))
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        delete[] node.resval.rstring;
        node.resval.rstring = nullptr;
        break;
    case VdResbufValueType::kBinary:
        delete[] node.resval.rbinary.buf;
        node.resval.rbinary.buf = nullptr;
        node.resval.rbinary.clen = 0;
        break;
    default:
        break;
    }
}
} // namespace vdhost
