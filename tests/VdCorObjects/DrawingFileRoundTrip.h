#pragma once
// A drawing's objects through a drawing file and back; the file then goes out as DXF by the
// host program (HostDxfExport.h) for the independent reader's audit.

#include "HostDxfExport.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "win/WinString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <vector>

// Saves the drawing to the file and reads the file into another database, where the object of
// the handle must file out to `written` again; `check` then gets the object, open for read.
template <class Object, class Check>
void checkReadBackFromDrawingFile(AcDbDatabase* db, const std::filesystem::path& file, const AcDbHandle& handle,
                                  const std::vector<std::uint8_t>& written, Check check)
{
    ASSERT_EQ(db->saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    AcDbDatabase again(false, true);
    ASSERT_EQ(again.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    AcDbObjectId readId;
    ASSERT_EQ(again.getAcDbObjectId(readId, false, handle), Acad::eOk);
    AcDbObjectPointer<Object> read(readId, AcDb::kForRead);
    ASSERT_EQ(read.openStatus(), Acad::eOk);
    vdhost::DwgMemoryFiler out(AcDb::kFileFiler, &again);
    ASSERT_EQ(read->dwgOutFields(&out), Acad::eOk);
    EXPECT_EQ(out.bytes(), written);
    check(*read.object());
}
