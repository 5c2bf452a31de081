/*
 * Keeps an object's free-form data as a linked result buffer chain that it owns, and files that
 * chain to DWG and DXF. Callers hand chains in and get chains out only as copies, so m_data is
 * never shared with them. Both readers collect the new data in locals and replace the members only
 * after the filer reports success, so a failed read leaves the old chain and merge style in place.
 * The order of reads must mirror the order of writes.
 */
#include "db/AcDbXrecord.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbResbufChain.h"
#include "db/DbResbufFiling.h"
#include "db/resbuf.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbXrecord, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, XRECORD,
                        ObjectDBX Classes)

namespace
{
// Version of the xrecord's own filed part.
constexpr Adesk::UInt32 kXrecordVersion = 1;

// Written as the marker by dxfOutFields and expected by dxfInFields, so both must use this one
// string.
const ACHAR* const kSubclassName = ACRX_T("AcDbXrecord");

// Whether an xrecord can hold a value of this group code: the DXF codes with a value type,
// handles of the object itself (5, 105) excepted.
bool isStorableCode(int code)
{
    // The range test comes first, so vdResbufValueType is asked only about codes from 0 to
    // kDxfXdMax.
    if (code < 0 || code > AcDb::kDxfXdMax || code == AcDb::kDxfHandle || code == AcDb::kDxfDimVarHandle)
        return false;
    const VdResbufValueType type = vdResbufValueType(code);
    return type != VdResbufValueType::kNone && type != VdResbufValueType::kChain;
}

// Whether a chain stands for "no data": one node of code 0 (or RTNONE) and nothing after it.
bool isEmptyChain(const resbuf& chain)
{
    // A chain with a successor is not empty even if its first code is 0; setFromRbChain then
    // checks its codes like any other.
    return chain.rbnext == nullptr && (chain.restype == 0 || chain.restype == RTNONE);
}

// Frees the value of an item read into a stack node.
void releaseItemValue(resbuf& item)
{
    // The group code decides which union member of resval is live, so restype must still be the
    // one that was read.
    const VdResbufValueType type = vdResbufValueType(item.restype);
    if (type == VdResbufValueType::kString || type == VdResbufValueType::kHandle)
        acutDelString(item.resval.rstring);
    else if (type == VdResbufValueType::kBinary)
    {
        delete[] item.resval.rbinary.buf;
        item.resval.rbinary.buf = nullptr;
    }
}
} // namespace

AcDbXrecord::AcDbXrecord() = default;

AcDbXrecord::~AcDbXrecord()
{
    if (m_data != nullptr)
        acutRelRb(m_data);
}

Acad::ErrorStatus AcDbXrecord::rbChain(resbuf** chain, AcDbDatabase* /*auxDb*/) const
{
    if (chain == nullptr)
        return Acad::eInvalidInput;
    assertReadEnabled();
    *chain = vdhost::copyResbufChain(m_data);
    return Acad::eOk;
}

Acad::ErrorStatus AcDbXrecord::setFromRbChain(const resbuf& chain, AcDbDatabase* /*auxDb*/)
{
    // The copy is made before m_data is released, so a chain that is the object's own data can
    // still be read. It stays null for an empty chain, which clears the data.
    resbuf* copy = nullptr;
    if (!isEmptyChain(chain))
    {
        // All nodes are checked before anything is copied: with codes 1, 40, 5 the third node ends
        // the call and the old data stays.
        for (const resbuf* node = &chain; node != nullptr; node = node->rbnext)
        {
            if (!isStorableCode(node->restype))
                return Acad::eInvalidResBuf;
        }
        copy = vdhost::copyResbufChain(&chain);
    }
    assertWriteEnabled();
    if (m_data != nullptr)
        acutRelRb(m_data);
    m_data = copy;
    return Acad::eOk;
}

void AcDbXrecord::setXlateReferences(bool translate)
{
    assertWriteEnabled();
    m_xlateReferences = translate;
}

void AcDbXrecord::setMergeStyle(AcDb::DuplicateRecordCloning style)
{
    assertWriteEnabled();
    m_mergeStyle = style;
}

// DWG: the object part, version (UInt32), merge style (Int16), translate references
// (Boolean), then the data chain (see DbResbufFiling.h).

Acad::ErrorStatus AcDbXrecord::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The item writes are not checked one by one; the filer's status is returned once at the end.
    filer->writeUInt32(kXrecordVersion);
    filer->writeInt16(static_cast<Adesk::Int16>(m_mergeStyle));
    filer->writeBoolean(m_xlateReferences);
    vdhost::dwgOutResbufChain(filer, m_data);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbXrecord::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // A part of version 2 would be refused here with eMakeMeProxy, before any later item is read
    // with the wrong layout.
    if (version > kXrecordVersion)
        return Acad::eMakeMeProxy;
    Adesk::Int16 mergeStyle = 0;
    Adesk::Boolean translate = true;
    filer->readInt16(&mergeStyle);
    filer->readBoolean(&translate);
    resbuf* data = nullptr;
    if ((es = vdhost::dwgInResbufChain(filer, data)) != Acad::eOk)
        return es;
    if (filer->filerStatus() != Acad::eOk)
    {
        if (data != nullptr)
            acutRelRb(data);
        return filer->filerStatus();
    }
    // Nothing can fail from here on, so the old chain can be released and the three members change
    // together.
    if (m_data != nullptr)
        acutRelRb(m_data);
    m_data = data;
    m_mergeStyle = static_cast<AcDb::DuplicateRecordCloning>(mergeStyle);
    m_xlateReferences = translate;
    return Acad::eOk;
}

// DXF: 100 AcDbXrecord, 280 merge style, then every data item with its own group code.

Acad::ErrorStatus AcDbXrecord::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeString(AcDb::kDxfSubclass, kSubclassName);
    filer->writeInt16(AcDb::kDxfInt8, static_cast<Adesk::Int16>(m_mergeStyle));
    for (const resbuf* node = m_data; node != nullptr; node = node->rbnext)
        filer->writeItem(*node);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbXrecord::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    if (!filer->atSubclassData(kSubclassName))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %s"),
                               kSubclassName);

    // Stays in force when the first item is not a 280 group, since the merge style is optional on
    // reading.
    AcDb::DuplicateRecordCloning mergeStyle = AcDb::kDrcIgnore;
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    bool first = true;
    for (;;)
    {
        resbuf item{};
        es = filer->readItem(&item);
        if (es == Acad::eEndOfFile)
            break;
        if (es != Acad::eOk)
        {
            if (head != nullptr)
                acutRelRb(head);
            return es;
        }
        // Only the very first item can be the merge style. For 280=1, 280=5, 1=A the style becomes
        // 1, and the second 280 goes on as data like the string.
        if (first && item.restype == AcDb::kDxfInt8)
        {
            first = false;
            mergeStyle = static_cast<AcDb::DuplicateRecordCloning>(item.resval.rint);
            continue;
        }
        first = false;
        if (!isStorableCode(item.restype))
        {
            // Not xrecord data: the next class's data begins here.
            releaseItemValue(item);
            filer->pushBackItem();
            break;
        }
        // The node takes over the value read (its string or chunk included).
        resbuf* node = acutNewRb(item.restype);
        if (node == nullptr)
        {
            releaseItemValue(item);
            continue;
        }
        // A shallow copy: the node now owns any string or buffer, so releaseItemValue must not be
        // called for this item.
        node->resval = item.resval;
        // Keeping the tail preserves the file order without walking the chain for each item.
        if (tail == nullptr)
            head = node;
        else
            tail->rbnext = node;
        tail = node;
    }
    if (filer->filerStatus() != Acad::eOk)
    {
        if (head != nullptr)
            acutRelRb(head);
        return filer->filerStatus();
    }
    if (m_data != nullptr)
        acutRelRb(m_data);
    m_data = head;
    m_mergeStyle = mergeStyle;
    return Acad::eOk;
}
