// The corridors module's assembly archive: the assembly record (with its offset and group
// records) and the subassembly record (with its applied subassembly and parameter values),
// read from any bytes. The first byte picks the record:
//
//   even  the assembly record, read into an assembly with offsets and groups
//   odd   the subassembly record, read into a subassembly with a link and changed values
//
// A refused read (a 0 answer or the archive's exception) must leave the object writing the
// same archive bytes as before; a taken one must write out and read back into a fresh object
// to the same bytes.

#include "FuzzFiler.h"

#include "VdDbAssembly.h"
#include "VdDbSubassembly.h"
#include "VdRsAppliedSubassembly.h"
#include "VdRsAssemblyGroup.h"
#include "VdRsAssemblyOffset.h"
#include "VdRsParamValue.h"

#include "mfc/CArchive.h"
#include "mfc/CException.h"
#include "mfc/CMemFile.h"

#include <cstdint>
#include <vector>

namespace
{
[[noreturn]] void assemblyArchiveFuzzFault(const char* what)
{
    vdfuzz::fault("VdDbAssemblyArchiveFuzz", what);
}

template <class Record> std::vector<std::uint8_t> assemblyArchiveFuzzStore(Record& record)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        if (record.serialize(ar) != 1)
            assemblyArchiveFuzzFault("a record could not be archived");
        ar.Close();
    }
    std::vector<std::uint8_t> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// 1 taken, 0 refused (a 0 answer or the archive's exception).
template <class Record> int assemblyArchiveFuzzLoad(Record& record, const std::uint8_t* data, size_t size)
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

void assemblyArchiveFuzzFill(VdDbAssembly& assembly)
{
    assembly.setNameWithoutCheck(L"Дорога");
    assembly.setPosition(AcGePoint2d(100.0, 50.0));
    assembly.appendAssemblyOffset(AcGePoint2d(-3.5, 0.25));
    auto* group = new VdRsAssemblyGroup;
    group->setName(L"Группа 1");
    group->setAssembyOffsetNumber(1);
    assembly.offsetAt(1)->addGroup(group);
}

void assemblyArchiveFuzzFill(VdDbSubassembly& subassembly)
{
    subassembly.setSubassemblyBaseClassName(L"Lane");
    VdDbSubassembly::BasePointLink link;
    link.pointNumber = 2;
    link.offsetNumber = 1;
    link.shift = AcGeVector2d(0.5, -0.25);
    subassembly.setBasePointLink(link);
    auto* value = new VdRsParamValue;
    value->setKey(L"w");
    value->setValueDouble(3.5);
    subassembly.appliedSubassembly()->addParamChanged(value, 0);
    AcArray<CString> codes;
    codes.append(L"ETW");
    subassembly.appliedSubassembly()->setPointCodes(1, codes);
}

template <class Record> void assemblyArchiveFuzzRead(const std::uint8_t* data, size_t size)
{
    Record record;
    assemblyArchiveFuzzFill(record);
    const std::vector<std::uint8_t> before = assemblyArchiveFuzzStore(record);
    if (assemblyArchiveFuzzLoad(record, data, size) != 1)
    {
        if (assemblyArchiveFuzzStore(record) != before)
            assemblyArchiveFuzzFault("a refused archive record changed the object");
        return;
    }
    const std::vector<std::uint8_t> written = assemblyArchiveFuzzStore(record);
    Record again;
    if (assemblyArchiveFuzzLoad(again, written.data(), written.size()) != 1)
        assemblyArchiveFuzzFault("an archive record written out did not read back");
    if (assemblyArchiveFuzzStore(again) != written)
        assemblyArchiveFuzzFault("an archive record read back wrote other bytes");
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    if (data[0] % 2 == 0)
        assemblyArchiveFuzzRead<VdDbAssembly>(data + 1, size - 1);
    else
        assemblyArchiveFuzzRead<VdDbSubassembly>(data + 1, size - 1);
    return 0;
}
