// An assembly of lanes in a drawing file: removed offsets, groups on two offsets, a changed
// value and changed codes come back whole from the host's drawing file, and the DXF the host
// program writes of it passes ezdxf's audit and strict reader with both classes listed.

#include "SubassemblyDrawingTest.h"
#include "DrawingFileRoundTrip.h"
#include "RefusedReads.h"
#include "TempFolder.h"

#include "VdRsAppliedSubassembly.h"
#include "VdRsAssemblyOffset.h"
#include "VdRsParamValue.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/DwgMemoryFiler.h"
#include "win/WinString.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vdDbAssemblyDrawingFileTest
{
namespace
{
// The assembly and its lanes as entities of model space, which the DXF writes.
class AssemblyDrawingFileTest : public SubassemblyDrawingTest
{
protected:
    // Order matters here: the lane gets its id only when it enters model space, the assembly can
    // list it only by that id, and the calculation runs last, with both the link and the
    // membership in place.
    AcDbObjectId lane(const AcDbObjectId& assembly, const VdDbSubassembly::BasePointLink& basePointLink,
                      const wchar_t* name)
    {
        auto* made = new VdDbSubassembly;
        made->setSubassemblyBaseClassName(L"Lane");
        made->setIdAssembly(assembly);
        made->setBasePointLink(basePointLink);
        made->setName(name);
        // From here on the lane is reached through its id; the raw pointer is not used again.
        const AcDbObjectId id = addToModelSpace(made);
        {
            // The inner scope closes the assembly, open for write, before calculate runs.
            AcDbObjectPointer<VdDbAssembly> open(assembly, AcDb::kForWrite);
            EXPECT_EQ(open->addSubassemblyId(id), 1);
        }
        calculate(id);
        return id;
    }
};
} // namespace

TEST_F(AssemblyDrawingFileTest, AssemblyWithLanesComesBackFromTheDrawingFileAndItsDxf)
{
    auto* made = new VdDbAssembly;
    made->setPosition(AcGePoint2d(100.0, 50.0));
    made->setNameWithoutCheck(L"Дорога");
    const AcDbObjectId assemblyId = addToModelSpace(made);
    {
        AcDbObjectPointer<VdDbAssembly> assembly(assemblyId, AcDb::kForWrite);
        // The assembly starts with its main offset 0, so these three become numbers 1, 2 and 3.
        for (const double x : {-7.0, 7.0, 9.0})
            assembly->appendAssemblyOffset(AcGePoint2d(x, 0.5));
        // Leaves numbers 0, 1 and 3: a gap that the file has to keep, since renumbering on reading
        // would give 0, 1, 2.
        ASSERT_EQ(assembly->removeAssemblyOffset(2), 1);
    }
    const AcDbObjectId right = lane(assemblyId, link({}, 0, 0), L"Правая");
    const AcDbObjectId shoulder = lane(assemblyId, link(right, 1, 0), L"Обочина");
    // No parent lane and offset 1, the one at x -7, so this lane starts a group apart from the
    // chain of the other two.
    const AcDbObjectId left = lane(assemblyId, link({}, 0, 1), L"Левая");
    // Departs from the defaults of the lane kind in one value and in the codes of point 1, then
    // recalculates so that the state captured below already includes both changes.
    change(shoulder, [](VdDbSubassembly& s) {
        VdRsParamValue width;
        width.setKey(L"w");
        width.setValueDouble(1.25);
        s.appliedSubassembly()->addParamChanged(&width, 1);
        AcArray<CString> codes;
        codes.append(L"EPS");
        codes.append(L"Бровка");
        s.appliedSubassembly()->setPointCodes(1, codes);
        s.calculate();
    });
    const std::vector<AcDbObjectId> ids{assemblyId, right, shoulder, left};
    std::vector<std::vector<std::uint8_t>> written;
    for (const AcDbObjectId& id : ids)
    {
        AcDbObjectPointer<AcDbObject> open(id, AcDb::kForRead);
        // Taken before saving, in the order of ids; the loop over the reopened drawing compares by
        // the same index.
        written.push_back(refusedReadFiling(*open.object()));
    }

    TempFolder folder("vd-corridor-assembly-file");
    const std::filesystem::path file = folder / "assembly.vdw";
    ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    {
        // Built without a default drawing, as readDwgFile needs an empty database. The block ends
        // its life, after the pointers opened in it, before the export starts.
        AcDbDatabase again(false, true);
        ASSERT_EQ(again.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
        for (size_t i = 0; i < ids.size(); ++i)
        {
            AcDbObjectId readId;
            // Object ids belong to one database, while handles are stored in the file, so each
            // object is found again by its handle.
            ASSERT_EQ(again.getAcDbObjectId(readId, false, ids[i].handle()), Acad::eOk) << i;
            AcDbObjectPointer<AcDbObject> read(readId, AcDb::kForRead);
            ASSERT_EQ(read.openStatus(), Acad::eOk) << i;
            EXPECT_EQ(refusedReadFiling(*read.object()), written[i]) << i;
        }
        AcDbObjectId readAssembly;
        ASSERT_EQ(again.getAcDbObjectId(readAssembly, false, assemblyId.handle()), Acad::eOk);
        AcDbObjectPointer<VdDbAssembly> assembly(readAssembly, AcDb::kForRead);
        ASSERT_EQ(assembly.openStatus(), Acad::eOk);
        ASSERT_EQ(assembly->offsetsCount(), 3);
        // Index 2 carries number 3, which shows that the gap left by the removed offset survived.
        EXPECT_EQ(assembly->offsetAt(2)->assemblyOffsetNumber(), 3);
        AcDbObjectIdArray members;
        assembly->getAllSubassemblies(members);
        ASSERT_EQ(members.length(), 3);
        // Members come offset by offset: right and shoulder on offset 0, then left on offset 1, so
        // index 1 is the shoulder.
        AcDbObjectPointer<VdDbSubassembly> readShoulder(members[1], AcDb::kForRead);
        ASSERT_EQ(readShoulder.openStatus(), Acad::eOk);
        EXPECT_EQ(readShoulder->name(), CString(L"Обочина"));
        const VdRsParamValue* width = readShoulder->appliedSubassembly()->changedParamByKey(L"w");
        ASSERT_NE(width, nullptr);
        // 1.25 is exact in binary, so plain equality is enough.
        EXPECT_EQ(width->valueDouble(), 1.25);
        AcArray<CString> codes;
        ASSERT_EQ(readShoulder->appliedSubassembly()->getPointCodes(1, codes), 1);
        EXPECT_EQ(std::vector<CString>(codes.begin(), codes.end()), (std::vector<CString>{L"EPS", L"Бровка"}));
    }

    const std::filesystem::path dxf = folder / "assembly.dxf";
    std::string output;
    ASSERT_EQ(exportDxfWithHost(file, dxf, folder, output), 0) << output;
    expectAuditClean(dxf, folder);
    const std::string text = readFileBytes(dxf);
    // The line end after the name keeps a longer class name that merely starts the same way from
    // matching.
    for (const char* name : {"VDDBASSEMBLY", "VDDBSUBASSEMBLY"})
        EXPECT_NE(text.find(std::string(name) + "\n"), std::string::npos) << name;
}
} // namespace vdDbAssemblyDrawingFileTest
