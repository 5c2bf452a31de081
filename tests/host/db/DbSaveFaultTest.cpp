// Drawing saves against a file system that fails (SaveFaults.h): the drawing file reads back
// as before or as saved, and a save killed part way leaves nothing the next save does not
// remove. The drawing is written through SQLite, over the host's file layer, whose faults
// reach it as they reach the other writers. A failed save notes the system's reason.

#include "db/AcDbDatabase.h"
#include "db/AcDbLayerTable.h"
#include "db/AcDbLayerTableRecord.h"
#include "win/WinFiles.h"
#include "win/WinString.h"

#include "SaveFaults.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace dbSaveFaultTest
{
namespace
{
const wchar_t* const kSaveFaultLayers[] = {L"Первый", L"Второй"};

// A drawing with a layer naming its variant and enough layers that the file spans many pages.
std::unique_ptr<AcDbDatabase> saveFaultDrawing(int variant)
{
    auto db = std::make_unique<AcDbDatabase>();
    AcDbLayerTable* layers = nullptr;
    EXPECT_EQ(db->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    for (int i = 0; i < 200; ++i)
    {
        auto* layer = new AcDbLayerTableRecord();
        layer->setName(i == 0 ? kSaveFaultLayers[variant - 1] : (L"Слой " + std::to_wstring(i)).c_str());
        AcDbObjectId id;
        EXPECT_EQ(layers->add(id, layer), Acad::eOk);
        layer->close();
    }
    layers->close();
    return db;
}

// "1" or "2" for the variant a drawing file holds, else why it is neither.
std::string saveFaultVariant(const std::filesystem::path& file)
{
    AcDbDatabase db(false, true);
    if (const Acad::ErrorStatus es = db.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()); es != Acad::eOk)
        return "unreadable: " + std::to_string(static_cast<int>(es));
    AcDbLayerTable* layers = nullptr;
    if (db.getLayerTable(layers, AcDb::kForRead) != Acad::eOk)
        return "no layer table";
    std::string variant = "neither";
    if (layers->has(kSaveFaultLayers[0]))
        variant = "1";
    else if (layers->has(kSaveFaultLayers[1]))
        variant = "2";
    layers->close();
    return variant;
}

TEST(DbSaveFault, DrawingFileKeepsItsOldOrNewContent)
{
    const TempFolder temp("vd-drawing-fault");
    std::unique_ptr<AcDbDatabase> drawings[] = {saveFaultDrawing(1), saveFaultDrawing(2)};
    SaveUnderTest saver;
    saver.file = temp / "plan.vdw";
    const std::wstring name = vdhost::utf8ToWide(saver.file.string());
    saver.save = [&](int variant) { return drawings[variant - 1]->saveAs(name.c_str()) == Acad::eOk; };
    saver.contentOf = saveFaultVariant;
    checkSaveFaults(saver);
}

// A drawing or its DXF that finds no room, or whose writes fail otherwise, at its first byte
// or part way, answers eFileAccessErr and notes the system's error for the file it was asked
// to write: what a user is told.
TEST(DbSaveFault, AFailedSaveNotesTheSystemsReason)
{
    const TempFolder temp("vd-drawing-cause");
    const std::unique_ptr<AcDbDatabase> db = saveFaultDrawing(1);
    const struct
    {
        const char* name;
        std::function<Acad::ErrorStatus(const wchar_t* file)> save;
    } writers[] = {
        {"plan.vdw", [&](const wchar_t* file) { return db->saveAs(file); }},
        {"plan.dxf", [&](const wchar_t* file) { return db->dxfOut(file); }},
    };
    for (const auto& writer : writers)
    {
        const std::filesystem::path file = temp / writer.name;
        const std::wstring name = vdhost::utf8ToWide(file.string());
        ASSERT_EQ(writer.save(name.c_str()), Acad::eOk);
        const std::string whole = readFileBytes(file);
        const struct
        {
            size_t after;
            int error;
        } faults[] = {
            {0, ENOSPC}, {whole.size() / 2, ENOSPC}, {whole.size() / 2, EDQUOT}, {whole.size() / 2, EIO}};
        for (const auto& fault : faults)
        {
            SCOPED_TRACE(std::string(writer.name) + " after " + std::to_string(fault.after) + ": " +
                         std::strerror(fault.error));
            const unsigned long before = vdhost::lastWriteFailure().serial;
            vdhost::setFileWriteFault(fault.after, fault.error);
            const Acad::ErrorStatus es = writer.save(name.c_str());
            vdhost::clearFileWriteFault();
            EXPECT_EQ(es, Acad::eFileAccessErr);
            const vdhost::WriteFailure failure = vdhost::lastWriteFailure();
            EXPECT_GT(failure.serial, before);
            EXPECT_EQ(failure.file, file.string());
            EXPECT_EQ(failure.error, fault.error);
            EXPECT_EQ(readFileBytes(file), whole);
        }
    }
}
TEST(DbSaveFault, ADxfOutThatFailsLeavesTheOldFile)
{
    TempFolder folder("vd-dxf-fault");
    std::unique_ptr<AcDbDatabase> drawings[] = {saveFaultDrawing(1), saveFaultDrawing(2)};
    SaveUnderTest saver;
    saver.file = folder.path() / "plan.dxf";
    const std::wstring name = vdhost::utf8ToWide(saver.file.string());
    saver.save = [&](int variant) { return drawings[variant - 1]->dxfOut(name.c_str()) == Acad::eOk; };
    checkSaveFaults(saver);
}

TEST(DbSaveFault, ADrawingsDxfNeverReplacesItsOwnFile)
{
    TempFolder folder("vd-dxf-self");
    const std::filesystem::path file = folder.path() / "plan.vdw";
    const std::unique_ptr<AcDbDatabase> saved = saveFaultDrawing(1);
    ASSERT_EQ(saved->saveAs(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    std::filesystem::create_directory(folder.path() / "sub");
    std::filesystem::create_symlink(file, folder.path() / "link.vdw");
    std::filesystem::create_hard_link(file, folder.path() / "hard.vdw");
    const std::string before = readFileBytes(file);

    AcDbDatabase db(false, true);
    ASSERT_EQ(db.readDwgFile(vdhost::utf8ToWide(file.string()).c_str()), Acad::eOk);
    for (const std::filesystem::path& target :
         {file, folder.path() / "sub" / ".." / "plan.vdw", folder.path() / "link.vdw", folder.path() / "hard.vdw"})
    {
        EXPECT_EQ(db.dxfOut(vdhost::utf8ToWide(target.string()).c_str()), Acad::eInvalidInput) << target;
        EXPECT_EQ(readFileBytes(file), before) << target;
    }
    EXPECT_EQ(saveFaultVariant(file), "1");
    // Beside it, the DXF is written.
    ASSERT_EQ(db.dxfOut(vdhost::utf8ToWide((folder.path() / "plan.dxf").string()).c_str()), Acad::eOk);
    EXPECT_NE(readFileBytes(folder.path() / "plan.dxf").find("EOF"), std::string::npos);
}
} // namespace
} // namespace dbSaveFaultTest
