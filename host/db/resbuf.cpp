/*
 * Creates, links and frees chains of typed values, and converts object ids to and from ADS names.
 * One classifier maps a group code to the kind of value it carries; the variadic list builder
 * relies on it to read each argument with the right C type and to choose the union member to fill.
 * Strings and binary chunks are copied into the nodes, so a chain owns them.
 */
#include "db/resbuf.h"

#include "db/AcDbObjectId.h"
#include "db/DbResbufChain.h"

#include <cstdarg>
#include <cstring>
#include <cwchar>

namespace
{
bool in(int code, int low, int high)
{
    return code >= low && code <= high;
}

// Codes that stand alone in a list: list brackets, nil and T atoms, and the start of extended
// data (-3).
bool takesNoValue(int code)
{
    // The classifier answers kNone for these codes too, so this test is what tells a valid marker
    // from an unknown code.
    switch (code)
    {
    case RTLB:
    case RTLE:
    case RTDOTE:
    case RTNIL:
    case RTT:
    case RTVOID:
    case -3:
        return true;
    default:
        return false;
    }
}
} // namespace

VdResbufValueType vdResbufValueType(int code)
{
    using T = VdResbufValueType;
    // Single codes are matched before the ranges because some lie inside a range of another kind:
    // 5 and 1005 are handles although 0-9 and 1000-1009 are strings, and 1004 is binary.
    switch (code)
    {
    case RTSTR:
    case RTDXF0:
    case -4:
    case 999:
        return T::kString;
    case RT3DPOINT:
    case RTPOINT:
        return T::kPoint3d;
    case RTREAL:
    case RTANG:
    case RTORINT:
        return T::kReal;
    case RTSHORT:
        return T::kInt16;
    case RTLONG:
    case 1071:
        return T::kInt32;
    case RTINT64:
        return T::kInt64;
    case RTENAME:
    case RTPICKS:
    case -1:
    case -2:
        return T::kName;
    case 5:
    case 105:
    case 1005:
        return T::kHandle;
    case 1004:
        return T::kBinary;
    case RTRESBUF:
        return T::kChain;
    default:
        break;
    }
    // Code 70, for example, fails the string, point and real tests and is found in 60-79 as
    // kInt16.
    if (in(code, 0, 9) || in(code, 100, 102) || in(code, 300, 309) || in(code, 410, 419) ||
        in(code, 430, 439) || in(code, 470, 479) || in(code, 1000, 1009))
        return T::kString;
    if (in(code, 10, 19) || in(code, 110, 119) || in(code, 210, 219) || in(code, 1010, 1013))
        return T::kPoint3d;
    if (in(code, 38, 59) || in(code, 140, 149) || in(code, 460, 469) || in(code, 1040, 1042))
        return T::kReal;
    if (in(code, 60, 79) || in(code, 170, 179) || in(code, 270, 289) || in(code, 370, 389) ||
        in(code, 400, 409) || in(code, 1060, 1070))
        return T::kInt16;
    if (in(code, 90, 99) || in(code, 420, 429) || in(code, 440, 459))
        return T::kInt32;
    if (in(code, 160, 169))
        return T::kInt64;
    if (in(code, 290, 299))
        return T::kBool;
    if (in(code, 330, 369) || in(code, 390, 399) || in(code, 480, 481))
        return T::kName;
    if (in(code, 310, 319))
        return T::kBinary;
    if (in(code, 320, 329))
        return T::kHandle;
    return T::kNone;
}

resbuf* acutNewRb(int restype)
{
    // RTRESBUF asks for a chain to be spliced in; it is not a value a node could hold.
    if (restype == RTRESBUF)
        return nullptr;
    auto* rb = new resbuf;
    rb->rbnext = nullptr;
    rb->restype = static_cast<short>(restype);
    // acutBuildList depends on the zeroed value: for a null point, name or chunk it stores nothing
    // and leaves the node as made here.
    std::memset(&rb->resval, 0, sizeof rb->resval);
    return rb;
}

int acutRelRb(resbuf* rb)
{
    if (rb == nullptr)
        return RTERROR;
    while (rb != nullptr)
    {
        // The link is read first because the node is gone after the delete.
        resbuf* next = rb->rbnext;
        vdhost::freeResbufValue(*rb);
        delete rb;
        rb = next;
    }
    return RTNORM;
}

resbuf* acutBuildList(int restype, ...)
{
    va_list args;
    va_start(args, restype);
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    bool failed = false;
    int code = restype;
    // Each pass reads the value, if the code takes one, and then the next code. A first code of 0
    // gives an empty list, returned as null just like a failure.
    while (code != 0)
    {
        const VdResbufValueType type = vdResbufValueType(code);
        if (type == VdResbufValueType::kChain)
        {
            // The chain becomes part of the list (no copy); walk to its last node.
            resbuf* chain = va_arg(args, resbuf*);
            if (chain != nullptr)
            {
                if (tail != nullptr)
                    tail->rbnext = chain;
                else
                    head = chain;
                // The tail must reach the chain's last node, or the next append would overwrite a
                // link inside the chain and lose the rest of it.
                tail = chain;
                while (tail->rbnext != nullptr)
                    tail = tail->rbnext;
            }
            code = va_arg(args, int);
            continue;
        }
        if (type == VdResbufValueType::kNone && !takesNoValue(code))
        {
            // The C type of an unknown code's argument is not known, so nothing after it can be
            // read and building has to stop.
            failed = true;
            break;
        }
        // RTDXF0 stands for group code 0, which would end the argument list.
        resbuf* rb = acutNewRb(code == RTDXF0 ? 0 : code);
        switch (type)
        {
        case VdResbufValueType::kString:
        case VdResbufValueType::kHandle:
        {
            const ACHAR* text = va_arg(args, const ACHAR*);
            // A null text becomes an allocated empty string, so these nodes never hold a null
            // pointer.
            rb->resval.rstring = acutNewString(text != nullptr ? text : L"");
            break;
        }
        case VdResbufValueType::kPoint3d:
        {
            const double* point = va_arg(args, const double*);
            // The third double is not read for RTPOINT, so the caller may pass an array of two.
            if (point != nullptr)
            {
                rb->resval.rpoint[0] = point[0];
                rb->resval.rpoint[1] = point[1];
                // A 2D point (RTPOINT) has no z.
                rb->resval.rpoint[2] = code == RTPOINT ? 0.0 : point[2];
            }
            break;
        }
        case VdResbufValueType::kReal:
            rb->resval.rreal = va_arg(args, double);
            break;
        case VdResbufValueType::kInt16:
        case VdResbufValueType::kBool:
            // Arguments narrower than int are promoted when passed through the ellipsis, so an int
            // has to be read and then narrowed.
            rb->resval.rint = static_cast<short>(va_arg(args, int));
            break;
        case VdResbufValueType::kInt32:
            rb->resval.rlong = static_cast<Adesk::Int32>(va_arg(args, int));
            break;
        case VdResbufValueType::kInt64:
            rb->resval.mnInt64 = va_arg(args, Adesk::Int64);
            break;
        case VdResbufValueType::kName:
        {
            const Adesk::LongPtr* name = va_arg(args, const Adesk::LongPtr*);
            if (name != nullptr)
            {
                rb->resval.rlname[0] = name[0];
                rb->resval.rlname[1] = name[1];
            }
            break;
        }
        case VdResbufValueType::kBinary:
        {
            // A binary chunk is passed as a pointer to its ads_binary and copied.
            const ads_binary* chunk = va_arg(args, const ads_binary*);
            if (chunk != nullptr && chunk->clen > 0 && chunk->buf != nullptr)
            {
                rb->resval.rbinary.buf = new char[static_cast<size_t>(chunk->clen)];
                std::memcpy(rb->resval.rbinary.buf, chunk->buf, static_cast<size_t>(chunk->clen));
                rb->resval.rbinary.clen = chunk->clen;
            }
            break;
        }
        default:
            break;
        }
        if (tail != nullptr)
            tail->rbnext = rb;
        else
            head = rb;
        tail = rb;
        code = va_arg(args, int);
    }
    va_end(args);
    if (failed)
    {
        // This also frees the chains spliced in so far, so the caller must not use or free them
        // after a failure.
        if (head != nullptr)
            acutRelRb(head);
        return nullptr;
    }
    return head;
}

ACHAR* acutNewString(const ACHAR* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::wcslen(text);
    auto* copy = new ACHAR[length + 1];
    std::wmemcpy(copy, text, length + 1);
    return copy;
}

void acutDelString(ACHAR*& text)
{
    delete[] text;
    text = nullptr;
}

Acad::ErrorStatus acutUpdString(const ACHAR* src, ACHAR*& dst)
{
    // The copy is made before the old string is freed, so src may be dst itself or point into it.
    ACHAR* copy = acutNewString(src);
    delete[] dst;
    dst = copy;
    return Acad::eOk;
}

void acutDelBuffer(ACHAR*& buffer)
{
    acutDelString(buffer);
}

Acad::ErrorStatus acdbGetAdsName(ads_name& name, AcDbObjectId id)
{
    // Both words are written even for a null id; only the status tells the difference.
    name[0] = id.asOldId();
    name[1] = 0;
    return id.isNull() ? Acad::eNullObjectId : Acad::eOk;
}

Acad::ErrorStatus acdbGetObjectId(AcDbObjectId& id, const ads_name name)
{
    // Cleared first, so a failure leaves the caller a null id. Word 1 of the name is not looked
    // at.
    id.setNull();
    if (name[0] == 0)
        return Acad::eInvalidAdsName;
    id.setFromOldId(name[0]);
    return id.isNull() ? Acad::eInvalidAdsName : Acad::eOk;
}
