// The corridors module's applied subassembly read from its two stored forms, with the records
// it holds (points, links, shapes, parameter values, code entries). The first byte picks the
// form:
//
//   0  the drawing record (versions 0 to 5); the second byte picks the filer's type and whether
//      it has a database, the rest is the stream
//   1  the archive record (version 5); the rest is the archive
//
// Each input is read into a record that already holds a result and every kind of map entry,
// so a half-read shows. A refused read (an error status, a 0, or the archive's exception) must
// leave the record's filing as it was; a taken one must write out and read back into a fresh
// record to the same bytes.

#include "FuzzFiler.h"

#include "VdRsAppliedSubassembly.h"
#include "VdRsParamValue.h"

#include "db/DwgMemoryFiler.h"
#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CMemFile.h"

#include <cstdint>
#include <vector>

namespace
{
[[noreturn]] void corridorsFuzzFault(const char* what)
{
    vdfuzz::fault("VdCorObjectsFuzz", what);
}

// A record with two points, a link, a shape, a value in every value map, an entry in every
// code map and a target description.
void corridorsFuzzFill(VdRsAppliedSubassembly& record)
{
    AcArray<CString> codes;
    codes.append(L"ETW");
    record.addPoint(0.0, 0.0, 1, codes);
    record.addPoint(3.5, -0.07, 2, codes);
    record.addPoint(3.5, -0.5, 10000, AcArray<CString>());
    record.addLink(1, 2, 1, codes);
    AcArray<int> corners;
    for (const int number : {1, 2, 10000})
        corners.append(number);
    record.addShape(corners, codes);
    const auto value = [](const wchar_t* key, double number) {
        auto* made = new VdRsParamValue;
        made->setKey(key);
        made->setValueDouble(number);
        return made;
    };
    record.addParamChanged(value(L"width", 3.5), 0);
    VdRsParamValueMap outputs;
    outputs.SetAt(L"area", value(L"area", 0.6));
    record.addParamsOutput(outputs);
    record.addParamGripPoints(value(L"grip", 1.0), 0);
    record.setPointCodes(2, codes);
    record.setLinkCodes(1, codes);
    record.setShapeCodes(0, codes);
    record.setChangedTargetDescription(L"Цель", L"Бровка");
}

std::vector<std::uint8_t> corridorsFuzzArchive(VdRsAppliedSubassembly& record)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        if (record.serialize(ar) != 1)
            corridorsFuzzFault("a record could not be archived");
        ar.Close();
    }
    std::vector<std::uint8_t> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// 1 taken, 0 refused (a 0 answer or the archive's exception).
int corridorsFuzzLoad(VdRsAppliedSubassembly& record, const std::uint8_t* data, size_t size)
{
    std::vector<std::uint8_t> bytes(data, data + size);
    CMemFile file(bytes.empty() ? nullptr : bytes.data(), static_cast<UINT>(bytes.size()));
    try
    {
        CArchive ar(&file, CArchive::load);
        return record.serialize(ar);
    }
    catch (CException* e)
    {
        e->Delete();
        return 0;
    }
}

void corridorsFuzzDrawing(const vdfuzz::Filer& setup, const std::uint8_t* data, size_t size)
{
    VdRsAppliedSubassembly record;
    corridorsFuzzFill(record);
    const std::vector<std::uint8_t> before = vdfuzz::bytesOf(record, setup, "VdCorObjectsFuzz");
    vdhost::DwgMemoryFiler filer(setup.type, setup.db);
    filer.setBytes(data, size);
    if (record.dwgInFields(&filer) != Acad::eOk)
    {
        if (vdfuzz::bytesOf(record, setup, "VdCorObjectsFuzz") != before)
            corridorsFuzzFault("a refused drawing record changed the applied subassembly");
        return;
    }
    const std::vector<std::uint8_t> written = vdfuzz::bytesOf(record, setup, "VdCorObjectsFuzz");
    VdRsAppliedSubassembly again;
    vdhost::DwgMemoryFiler in(setup.type, setup.db);
    in.setBytes(written);
    if (again.dwgInFields(&in) != Acad::eOk)
        corridorsFuzzFault("a drawing record written out did not read back");
    if (vdfuzz::bytesOf(again, setup, "VdCorObjectsFuzz") != written)
        corridorsFuzzFault("a drawing record read back wrote other bytes");
}

void corridorsFuzzArchiveRead(const std::uint8_t* data, size_t size)
{
    VdRsAppliedSubassembly record;
    corridorsFuzzFill(record);
    const vdfuzz::Filer setup;
    const std::vector<std::uint8_t> before = vdfuzz::bytesOf(record, setup, "VdCorObjectsFuzz");
    if (corridorsFuzzLoad(record, data, size) != 1)
    {
        if (vdfuzz::bytesOf(record, setup, "VdCorObjectsFuzz") != before)
            corridorsFuzzFault("a refused archive record changed the applied subassembly");
        return;
    }
    const std::vector<std::uint8_t> written = corridorsFuzzArchive(record);
    VdRsAppliedSubassembly again;
    if (corridorsFuzzLoad(again, written.data(), written.size()) != 1)
        corridorsFuzzFault("an archive record written out did not read back");
    if (corridorsFuzzArchive(again) != written)
        corridorsFuzzFault("an archive record read back wrote other bytes");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    if (data[0] % 2 == 0)
        corridorsFuzzDrawing(vdfuzz::filerFor(data[1]), data + 2, size - 2);
    else
        corridorsFuzzArchiveRead(data + 1, size - 1);
    return 0;
}
