/*
 * Checks what is read from a drawing record before it is used. A stored count is compared with the
 * distance to the end of the record, and both count readers share that one check. A colour travels
 * as a single word inside a zero-filled block. A bad count or colour word is put into the filer's
 * own status as well as returned, so later checks of the filer see it too.
 */
#include "vdcvFiling.h"

#include "db/AcCmColor.h"

#include <cstddef>
#include <cstring>

bool vdcvFilerHolds(AcDbDwgFiler* filer, Adesk::Int64 count, int itemsPerEntry)
{
    if (count < 0)
        return false;
    if (filer == nullptr || filer->filerStatus() != Acad::eOk)
        return true;
    const Adesk::Int64 here = filer->tell();
    if (filer->seek(0, 2) != Acad::eOk)
        return true;
    const Adesk::Int64 end = filer->tell();
    filer->seek(here, 0);
    // Dividing what is left, rather than multiplying the count, cannot overflow. With 10 left and
    // 3 items per entry the quotient is 3, so a count of 3 passes and 4 is refused.
    return count <= (end - here) / (itemsPerEntry > 0 ? itemsPerEntry : 1);
}

namespace
{
Acad::ErrorStatus checked(AcDbDwgFiler* filer, Adesk::Int64 count, int itemsPerEntry)
{
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    if (!vdcvFilerHolds(filer, count, itemsPerEntry))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    return Acad::eOk;
}
} // namespace

Acad::ErrorStatus vdcvReadCount(AcDbDwgFiler* filer, Adesk::UInt32& count, int itemsPerEntry)
{
    count = 0;
    filer->readUInt32(&count);
    const Acad::ErrorStatus es = checked(filer, count, itemsPerEntry);
    // A refused count goes back as 0, so a loop run on it does nothing.
    if (es != Acad::eOk)
        count = 0;
    return es;
}

Acad::ErrorStatus vdcvReadCount(AcDbDwgFiler* filer, Adesk::Int32& count, int itemsPerEntry)
{
    count = 0;
    filer->readInt32(&count);
    const Acad::ErrorStatus es = checked(filer, count, itemsPerEntry);
    if (es != Acad::eOk)
        count = 0;
    return es;
}

Acad::ErrorStatus vdcvReadColorBlock(AcDbDwgFiler* filer, size_t size, size_t at, AcCmColor& color)
{
    unsigned char block[40] = {};
    if (size > sizeof block || at + sizeof(Adesk::UInt32) > size)
        return Acad::eInvalidInput;
    if (const Acad::ErrorStatus es = filer->readBytes(block, size); es != Acad::eOk)
        return es;
    Adesk::UInt32 word = 0;
    // Copied bytewise because the offset need not be aligned for a 32-bit word.
    std::memcpy(&word, block + at, sizeof word);
    AcCmColor read;
    if (read.setColor(word) != Acad::eOk)
    {
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    color = read;
    return Acad::eOk;
}

void vdcvWriteColorBlock(AcDbDwgFiler* filer, size_t size, size_t at, const AcCmColor& color)
{
    unsigned char block[40] = {};
    if (size > sizeof block || at + sizeof(Adesk::UInt32) > size)
        return;
    const Adesk::UInt32 word = color.color();
    std::memcpy(block + at, &word, sizeof word);
    filer->writeBytes(block, size);
}
