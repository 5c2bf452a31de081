/*
 * Writes a result-buffer chain to a DWG filer and builds an equal chain from what was written.
 * Both directions choose the filer item from the node's group code alone, through the same
 * value-type lookup and the same id ranges, so the stream holds no type tags and writer and reader
 * must change together. Writing checks the whole chain before the first item goes out. Reading
 * links nodes as it goes and hands the chain over only when the filer's status is still good at
 * the end.
 */
#include "db/DbResbufFiling.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbObjectId.h"
#include "db/resbuf.h"
#include "ge/AcGePoint3d.h"

namespace vdhost
{
namespace
{
// How an id group is filed: 330-339 soft pointer, 340-349 hard pointer, 350-359 soft
// ownership, 360-369 hard ownership; the other name codes (entity names, plot style and
// visual style references) as soft pointers, except 390-399 and 480-481 as hard pointers.
enum class IdKind
{
    kSoftPointer,
    kHardPointer,
    kSoftOwnership,
    kHardOwnership
};

// Used by both writeValue and readValue for name values, so a range moved here changes how data
// already written is read. Code 345 gives a hard pointer and 360 a hard ownership; 330, or any
// code outside the listed ranges, falls through to soft pointer.
IdKind idKindOf(int code)
{
    if (code >= 340 && code <= 349)
        return IdKind::kHardPointer;
    if (code >= 350 && code <= 359)
        return IdKind::kSoftOwnership;
    if (code >= 360 && code <= 369)
        return IdKind::kHardOwnership;
    if ((code >= 390 && code <= 399) || code == 480 || code == 481)
        return IdKind::kHardPointer;
    return IdKind::kSoftPointer;
}

// A node that can be filed: its type carries a value a filer item holds (a selection set
// name or a spliced chain cannot be).
bool fileable(int code)
{
    // The type alone decides for chains, while RTPICKS is refused by its code. A type without a
    // case in writeValue still passes: such a node is filed as its code with no value item.
    const VdResbufValueType type = vdResbufValueType(code);
    return type != VdResbufValueType::kChain && code != RTPICKS;
}

Acad::ErrorStatus writeValue(AcDbDwgFiler* filer, const resbuf* rb)
{
    const int code = rb->restype;
    switch (vdResbufValueType(code))
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        return filer->writeString(rb->resval.rstring);
    case VdResbufValueType::kPoint3d:
        return filer->writePoint3d(
            AcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]));
    case VdResbufValueType::kReal:
        return filer->writeDouble(rb->resval.rreal);
    case VdResbufValueType::kInt16:
    case VdResbufValueType::kBool:
        return filer->writeInt16(rb->resval.rint);
    case VdResbufValueType::kInt32:
        return filer->writeInt32(rb->resval.rlong);
    case VdResbufValueType::kInt64:
        return filer->writeInt64(rb->resval.mnInt64);
    case VdResbufValueType::kBinary:
        return filer->writeBChunk(rb->resval.rbinary);
    case VdResbufValueType::kName:
    {
        AcDbObjectId id;
        // The node keeps an id as its old-id number in rlname[0]. It is turned back into an
        // AcDbObjectId so that the filer receives a real reference of the right kind, not a bare
        // number.
        id.setFromOldId(rb->resval.rlname[0]);
        switch (idKindOf(code))
        {
        case IdKind::kHardPointer:
            return filer->writeHardPointerId(id);
        case IdKind::kSoftOwnership:
            return filer->writeSoftOwnershipId(id);
        case IdKind::kHardOwnership:
            return filer->writeHardOwnershipId(id);
        default:
            return filer->writeSoftPointerId(id);
        }
    }
    default:
        // Nothing is written for a type without a value. The default of readValue likewise reads
        // nothing, which keeps the next node's code at the expected place in the stream.
        return filer->filerStatus();
    }
}

// Mirror of writeValue: rb->restype must already be set, since it selects the item to read. The
// value is stored even when the read fails, so the caller must go by the returned status.
Acad::ErrorStatus readValue(AcDbDwgFiler* filer, resbuf* rb)
{
    const int code = rb->restype;
    switch (vdResbufValueType(code))
    {
    case VdResbufValueType::kString:
    case VdResbufValueType::kHandle:
        return filer->readString(&rb->resval.rstring);
    case VdResbufValueType::kPoint3d:
    {
        AcGePoint3d point;
        const Acad::ErrorStatus es = filer->readPoint3d(&point);
        rb->resval.rpoint[0] = point.x;
        rb->resval.rpoint[1] = point.y;
        rb->resval.rpoint[2] = point.z;
        return es;
    }
    case VdResbufValueType::kReal:
        return filer->readDouble(&rb->resval.rreal);
    case VdResbufValueType::kInt16:
    case VdResbufValueType::kBool:
    {
        // Read into a local of the filer's exact width and then assigned, so the union member's
        // own type need not match the item's.
        Adesk::Int16 value = 0;
        const Acad::ErrorStatus es = filer->readInt16(&value);
        rb->resval.rint = value;
        return es;
    }
    case VdResbufValueType::kInt32:
    {
        Adesk::Int32 value = 0;
        const Acad::ErrorStatus es = filer->readInt32(&value);
        rb->resval.rlong = value;
        return es;
    }
    case VdResbufValueType::kInt64:
    {
        Adesk::Int64 value = 0;
        const Acad::ErrorStatus es = filer->readInt64(&value);
        rb->resval.mnInt64 = value;
        return es;
    }
    case VdResbufValueType::kBinary:
        return filer->readBChunk(&rb->resval.rbinary);
    case VdResbufValueType::kName:
    {
        Acad::ErrorStatus es = Acad::eOk;
        AcDbObjectId id;
        // The filer has a separate read call and id type for each kind. Every branch converts its
        // typed id to the plain AcDbObjectId, so the old id is stored in one place below.
        switch (idKindOf(code))
        {
        case IdKind::kHardPointer:
        {
            AcDbHardPointerId typed;
            es = filer->readHardPointerId(&typed);
            id = typed;
            break;
        }
        case IdKind::kSoftOwnership:
        {
            AcDbSoftOwnershipId typed;
            es = filer->readSoftOwnershipId(&typed);
            id = typed;
            break;
        }
        case IdKind::kHardOwnership:
        {
            AcDbHardOwnershipId typed;
            es = filer->readHardOwnershipId(&typed);
            id = typed;
            break;
        }
        default:
        {
            AcDbSoftPointerId typed;
            es = filer->readSoftPointerId(&typed);
            id = typed;
            break;
        }
        }
        rb->resval.rlname[0] = id.asOldId();
        rb->resval.rlname[1] = 0;
        return es;
    }
    default:
        return filer->filerStatus();
    }
}

// Records the failure on the filer itself, so later checks of filerStatus see it too, and returns
// what the filer then reports.
Acad::ErrorStatus failWith(AcDbDwgFiler* filer, Acad::ErrorStatus status)
{
    filer->setFilerStatus(status);
    return filer->filerStatus();
}
} // namespace

Acad::ErrorStatus dwgOutResbufChain(AcDbDwgFiler* filer, const resbuf* chain)
{
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    Adesk::Int32 count = 0;
    // First pass: counts the nodes and refuses the chain before anything is written, so an
    // unfileable node leaves no partial data behind. The count has to be known here because it
    // precedes the nodes: two nodes give 2, code, value, code, value.
    for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext)
    {
        if (!fileable(rb->restype))
            return failWith(filer, Acad::eInvalidResBuf);
        ++count;
    }
    filer->writeInt32(count);
    for (const resbuf* rb = chain; rb != nullptr; rb = rb->rbnext)
    {
        filer->writeInt16(rb->restype);
        if (writeValue(filer, rb) != Acad::eOk)
            break;
    }
    return filer->filerStatus();
}

Acad::ErrorStatus dwgInResbufChain(AcDbDwgFiler* filer, resbuf*& chain)
{
    // Cleared before any check, so each early return leaves the caller with null.
    chain = nullptr;
    if (filer == nullptr)
        return Acad::eNullObjectPointer;
    Adesk::Int32 count = 0;
    if (filer->readInt32(&count) != Acad::eOk)
        return filer->filerStatus();
    if (count < 0)
        return failWith(filer, Acad::eFilerError);
    // Nodes are made one at a time as their items are read, so a damaged count only runs
    // into the end of the data.
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        Adesk::Int16 code = 0;
        if (filer->readInt16(&code) != Acad::eOk)
            break;
        // Checked before a node is made for the code. The loop is left through the filer's status,
        // which the test after it turns into cleanup.
        if (!fileable(code))
        {
            failWith(filer, Acad::eFilerError);
            break;
        }
        resbuf* rb = acutNewRb(code);
        // The node joins the chain before its value is read, so a failed read still leaves it
        // reachable from head for release.
        if (tail != nullptr)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
        if (readValue(filer, rb) != Acad::eOk)
            break;
    }
    // Every break above ends here. On failure the nodes made so far are released together; a count
    // of 0 skips the loop and returns eOk with a null chain.
    if (filer->filerStatus() != Acad::eOk)
    {
        if (head != nullptr)
            acutRelRb(head);
        return filer->filerStatus();
    }
    chain = head;
    return Acad::eOk;
}
} // namespace vdhost
