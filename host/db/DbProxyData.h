#pragma once
// The data of a proxy (AcDbProxyObject, AcDbProxyEntity): the typed items of an object's
// stream after the part the proxy reads itself, with the original class's registration.
//
// Streams: through a file filer the data is written exactly as the original class wrote it
// (the items, nothing else); through any other filer (copy, undo, clone) it is the class's
// names and proxy flags, the item count and each item after a one-byte kind, so it reads
// back from any filer. Reading a file stream takes the items up to the end of the stream,
// finding each item's kind by trying the reads in turn (a read of the wrong kind fails
// without moving); it needs the host's memory filer.

#include "db/AcDbObjectId.h"
#include "rx/AcadErrorStatus.h"

#include <cstdint>
#include <string>
#include <vector>

class AcDbDwgFiler;

namespace vdhost
{
struct ProxyItem
{
    enum class Kind : std::uint8_t
    {
        kInt8,
        kInt16,
        kInt32,
        kInt64,
        kDouble,
        kPoint2d,
        kPoint3d,
        kVector2d,
        kVector3d,
        kScale3d,
        kString,
        kBChunk,
        kHandle,
        kHardOwnershipId,
        kSoftOwnershipId,
        kHardPointerId,
        kSoftPointerId,
        kBytes
    };
    Kind kind = Kind::kInt8;
    std::uint64_t word = 0; // integers, handles
    double values[3] = {0.0, 0.0, 0.0};
    std::wstring text;
    std::vector<std::uint8_t> bytes; // binary chunks and byte items
    AcDbObjectId id;
};

struct ProxyData
{
    std::wstring className;
    std::wstring dxfName;
    std::wstring appName;
    int proxyFlags = 0;
    std::vector<ProxyItem> items;
    // The items a class files before the part the proxy reads itself (an entity class that
    // files its version before its base record); empty for most classes.
    std::vector<ProxyItem> leadingItems;

    // The items; in the proxy's own form (any filer but a file filer) the names, flags, items
    // and the leading items.
    Acad::ErrorStatus write(AcDbDwgFiler* filer) const;
    // On failure the data is unchanged and the filer's status tells why.
    Acad::ErrorStatus read(AcDbDwgFiler* filer);
    // A drawing file stream's leading items, as written: writeLeading files them, readLeading
    // takes exactly `count` items of any kind (the host's memory filer only). On failure the
    // leading items are unchanged and the filer's status tells why.
    Acad::ErrorStatus writeLeading(AcDbDwgFiler* filer) const;
    Acad::ErrorStatus readLeading(AcDbDwgFiler* filer, size_t count);
    // The non-null ids of the items with their kinds (0 soft pointer, 1 hard pointer, 2 soft
    // ownership, 3 hard ownership).
    void references(AcDbObjectIdArray& ids, AcDbIntArray& kinds) const;
};
} // namespace vdhost
