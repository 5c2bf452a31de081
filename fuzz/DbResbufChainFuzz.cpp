// Result-buffer chains handed to the database: an xrecord's data (setFromRbChain) and an
// entity's extended data (setXData), in a database whose application table names "FUZZ". The
// input is the chain: per node a 2-byte type code, then the value as the code's type asks
// (strings and chunks with a 1-byte length, names as a small old id).
//
// A chain an xrecord takes reads back (rbChain) as one that it takes again to the same DWG
// stream, and files out and in (DWG and DXF) to that stream too; one it refuses leaves its data
// as it was. Extended data set on an entity reads back and sets again to the same.

#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbLine.h"
#include "db/AcDbRegAppTable.h"
#include "db/AcDbRegAppTableRecord.h"
#include "db/AcDbXrecord.h"
#include "db/DbResbufFiling.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "db/resbuf.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
[[noreturn]] void chainFault(const char* what)
{
    std::fprintf(stderr, "DbResbufChainFuzz: %s\n", what);
    std::abort();
}

AcDbDatabase& chainDatabase()
{
    static AcDbDatabase* db = []
    {
        auto* made = new AcDbDatabase();
        AcDbRegAppTable* apps = nullptr;
        if (made->getRegAppTable(apps, AcDb::kForWrite) != Acad::eOk)
            chainFault("no application table");
        auto* app = new AcDbRegAppTableRecord();
        app->setName(L"FUZZ");
        AcDbObjectId id;
        if (apps->add(id, app) != Acad::eOk)
            chainFault("cannot name the application");
        app->close();
        apps->close();
        return made;
    }();
    return *db;
}

struct ChainBytes
{
    const std::uint8_t* data;
    size_t size;
    size_t pos = 0;

    bool more() const { return pos < size; }
    std::uint64_t take(size_t width)
    {
        std::uint64_t value = 0;
        for (size_t i = 0; i < width; ++i)
            value |= static_cast<std::uint64_t>(pos < size ? data[pos++] : 0) << (8 * i);
        return value;
    }
    double real()
    {
        const std::uint64_t bits = take(8);
        double value = 0;
        std::memcpy(&value, &bits, 8);
        return value;
    }
};

// Texts the chain's readers look for, reached by a string length byte of 0xF0 and up.
const wchar_t* const kChainTexts[] = {L"FUZZ", L"{", L"}", L"ACAD", L"NOAPP"};

resbuf* chainFromBytes(ChainBytes& in)
{
    resbuf* head = nullptr;
    resbuf* tail = nullptr;
    for (int count = 0; in.more() && count < 256; ++count)
    {
        const int code = static_cast<std::int16_t>(in.take(2));
        resbuf* rb = acutNewRb(code);
        if (rb == nullptr)
            continue; // RTRESBUF makes no node
        switch (vdResbufValueType(code))
        {
        case VdResbufValueType::kString:
        case VdResbufValueType::kHandle:
        {
            const size_t length = in.take(1);
            std::wstring text;
            if (length >= 0xF0)
                text = kChainTexts[(length - 0xF0) % (sizeof kChainTexts / sizeof kChainTexts[0])];
            for (size_t i = 0; length < 0xF0 && i < length && in.more(); ++i)
                text.push_back(static_cast<wchar_t>(in.take(1)));
            rb->resval.rstring = acutNewString(text.c_str());
            break;
        }
        case VdResbufValueType::kReal:
            rb->resval.rreal = in.real();
            break;
        case VdResbufValueType::kPoint3d:
            for (double& value : rb->resval.rpoint)
                value = in.real();
            break;
        case VdResbufValueType::kInt16:
        case VdResbufValueType::kBool:
            rb->resval.rint = static_cast<short>(in.take(2));
            break;
        case VdResbufValueType::kInt32:
            rb->resval.rlong = static_cast<Adesk::Int32>(in.take(4));
            break;
        case VdResbufValueType::kInt64:
            rb->resval.mnInt64 = static_cast<Adesk::Int64>(in.take(8));
            break;
        case VdResbufValueType::kName:
            rb->resval.rlname[0] = static_cast<Adesk::LongPtr>(in.take(1));
            break;
        case VdResbufValueType::kBinary:
        {
            const size_t length = in.take(1);
            if (length > 0)
            {
                rb->resval.rbinary.buf = new char[length];
                for (size_t i = 0; i < length; ++i)
                    rb->resval.rbinary.buf[i] = static_cast<char>(in.take(1));
                rb->resval.rbinary.clen = static_cast<short>(length);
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
    }
    return head;
}

std::vector<std::uint8_t> chainStream(const resbuf* chain)
{
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, &chainDatabase());
    if (vdhost::dwgOutResbufChain(&out, chain) != Acad::eOk)
        chainFault("a chain an object holds did not write");
    return out.bytes();
}

std::vector<std::uint8_t> xrecordStream(const AcDbXrecord& xrecord)
{
    resbuf* held = nullptr;
    if (xrecord.rbChain(&held) != Acad::eOk)
        chainFault("an xrecord did not hand out its data");
    std::vector<std::uint8_t> bytes = chainStream(held);
    acutRelRb(held);
    return bytes;
}

void fuzzXrecord(const resbuf* chain)
{
    AcDbXrecord xrecord;
    const std::vector<std::uint8_t> before = xrecordStream(xrecord);
    if (chain == nullptr)
        return;
    if (xrecord.setFromRbChain(*chain, &chainDatabase()) != Acad::eOk)
    {
        if (xrecordStream(xrecord) != before)
            chainFault("a refused chain changed the xrecord");
        return;
    }
    const std::vector<std::uint8_t> taken = xrecordStream(xrecord);
    // What it hands out it takes again.
    resbuf* held = nullptr;
    xrecord.rbChain(&held);
    AcDbXrecord again;
    if (held != nullptr && again.setFromRbChain(*held, &chainDatabase()) != Acad::eOk)
        chainFault("an xrecord refused the data another handed out");
    acutRelRb(held);
    if (xrecordStream(again) != taken)
        chainFault("an xrecord's data changed when taken again");
    // DWG filing.
    vdhost::DwgMemoryFiler dwg(AcDb::kFileFiler, &chainDatabase());
    if (xrecord.dwgOutFields(&dwg) != Acad::eOk)
        chainFault("an xrecord did not file out");
    dwg.rewind();
    AcDbXrecord fromDwg;
    if (fromDwg.dwgInFields(&dwg) != Acad::eOk || xrecordStream(fromDwg) != taken)
        chainFault("an xrecord changed through DWG filing");
    // DXF filing.
    vdhost::DxfMemoryFiler dxf(AcDb::kFileFiler, &chainDatabase());
    if (xrecord.dxfOutFields(&dxf) != Acad::eOk)
        chainFault("an xrecord did not write DXF");
    dxf.rewind();
    AcDbXrecord fromDxf;
    if (fromDxf.dxfInFields(&dxf) != Acad::eOk)
    {
        std::fprintf(stderr, "%ls\n", dxf.errorMessage());
        chainFault("an xrecord's DXF did not read back");
    }
    if (xrecordStream(fromDxf) != taken)
        chainFault("an xrecord changed through DXF filing");
}

void fuzzXData(const resbuf* chain)
{
    AcDbLine line(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0));
    if (line.setXData(chain) != Acad::eOk)
        return;
    resbuf* held = line.xData();
    const std::vector<std::uint8_t> first = chainStream(held);
    AcDbLine other;
    if (other.setXData(held) != Acad::eOk)
        chainFault("extended data an entity handed out was refused by another");
    acutRelRb(held);
    resbuf* again = other.xData();
    if (chainStream(again) != first)
        chainFault("extended data changed when set again");
    acutRelRb(again);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    ChainBytes in{data + 1, size - 1};
    resbuf* chain = chainFromBytes(in);
    if (data[0] % 2 == 0)
        fuzzXrecord(chain);
    else
        fuzzXData(chain);
    acutRelRb(chain);
    return 0;
}
