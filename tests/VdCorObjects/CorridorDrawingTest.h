#pragma once
// A drawing with the corridors module loaded, for the tests of the module's frame: a document
// whose database is the working one, with the styles module's product dictionary. The corridor
// style branch is made by hand where a test needs it: "Corridor_root" with its folders and
// standard entries, and the settings entry "Corridor_Settings".

#include "VdDbSettingsCorridor.h"
#include "VdDbTreeNode.h"
#include "VdStStylesApp.h"
#include "vdstProductFunctions.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/AcDbXrecord.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

class CorridorDrawingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_tolerance = AcGeContext::gTol;
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(L"VdCorObjects10.dbx", false));
        doc = acDocManager->createDocument();
        db = doc->database();
        acdbHostApplicationServices()->setWorkingDatabase(db);
        VdStStylesApp::prepareDrawing(db);
    }
    void TearDown() override
    {
        acDocManager->closeAll();
        vdhost::unloadAllModules();
        AcGeContext::gTol = m_tolerance;
    }

    // The child node of the key under the parent, made when missing.
    AcDbObjectId node(const AcDbObjectId& parent, const wchar_t* key, int needSort = 0) const
    {
        AcDbObjectPointer<VdDbTreeNode> open(parent, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        if (open.openStatus() != Acad::eOk)
            return AcDbObjectId::kNull;
        return open->create(key, key, 0, needSort);
    }

    // A plain object entered under the key of the node, to stand for a style.
    AcDbObjectId entry(const AcDbObjectId& parent, const wchar_t* key) const
    {
        auto* object = new AcDbXrecord;
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        AcDbObjectPointer<VdDbTreeNode> open(parent, AcDb::kForWrite);
        EXPECT_EQ(open.openStatus(), Acad::eOk);
        if (open.openStatus() == Acad::eOk)
            open->setAt(key, id);
        return id;
    }

    // The entity appended to model space and closed; its id.
    AcDbObjectId addToModelSpace(AcDbEntity* entity) const
    {
        AcDbBlockTable* table = nullptr;
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        entity->close();
        space->close();
        return id;
    }

    // "Corridor_root" under the styles root.
    AcDbObjectId corridorRoot() const { return node(vdstGetStylesRoot(db), L"Corridor_root"); }

    // The settings object made as the style manager makes it (constructor, then defaults) and
    // entered as "Corridor_Settings" of "Corridor_root".
    AcDbObjectId addSettings() const
    {
        auto* settings = new VdDbSettingsCorridor(db);
        settings->createDefault(db);
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, settings), Acad::eOk);
        settings->close();
        AcDbObjectPointer<VdDbTreeNode> root(corridorRoot(), AcDb::kForWrite);
        EXPECT_EQ(root.openStatus(), Acad::eOk);
        if (root.openStatus() == Acad::eOk)
            root->setAt(L"Corridor_Settings", id);
        return id;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;

private:
    AcGeTol m_tolerance;
};
