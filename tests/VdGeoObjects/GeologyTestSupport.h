/*
 * Gives each geology test a fresh document whose database is the working one, and fills it through
 * helpers that return object ids. Every helper ends in addObject or addToModelSpace, which put a
 * new object into that database and close it, so tests reopen objects by id. The site comes first,
 * since elements, aquifers and boreholes take its id; these three are then reopened for write so
 * that updateReferences runs once they have ids of their own. Two free functions turn an object's
 * fields into bytes and back.
 */
#pragma once
// A drawing with the geology module loaded for the geology data tests: a site with elements,
// aquifers and boreholes made through the module's classes, objects added to the drawing, and
// the filing of an object as bytes.

#include "VdDbGeologyAquifer.h"
#include "VdDbGeologyBorehole.h"
#include "VdDbGeologyElement.h"
#include "VdDbGeologySite.h"

#include "db/AcDbBlockTable.h"
#include "db/AcDbBlockTableRecord.h"
#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "db/AcDbObjectPointer.h"
#include "db/DwgMemoryFiler.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

// The object's fields as the drawing file holds them.
inline std::vector<std::uint8_t> geologyFiled(const AcDbObject& object)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, object.database());
    // A failed write is reported but does not stop the test; the bytes gathered so far are still
    // returned.
    EXPECT_EQ(object.dwgOutFields(&filer), Acad::eOk);
    return filer.bytes();
}

// Reads the bytes whole or not at all, as a drawing file read does.
inline Acad::ErrorStatus geologyReadInto(AcDbObject& object, const std::vector<std::uint8_t>& bytes)
{
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, object.database());
    filer.setBytes(bytes);
    return object.dwgInFieldsWhole(&filer);
}

class GeologyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        acDocManager->closeAll();
        // On failure this leaves SetUp at once, with doc and db still null.
        ASSERT_TRUE(acrxLoadModule(L"VdGeoObjects10.dbx", false));
        doc = acDocManager->createDocument();
        db = doc->database();
        acdbHostApplicationServices()->setWorkingDatabase(db);
    }
    void TearDown() override
    {
        // Documents close before the modules unload, because their databases hold objects whose
        // class code lives in the module.
        acDocManager->closeAll();
        vdhost::unloadAllModules();
    }

    // Takes over a newly made entity and closes it, so the caller's pointer must not be used
    // afterwards.
    AcDbObjectId addToModelSpace(AcDbEntity* entity) const
    {
        AcDbBlockTable* table = nullptr;
        // EXPECT rather than ASSERT here: gtest's fatal assertions compile only in functions
        // returning void.
        EXPECT_EQ(db->getBlockTable(table, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        EXPECT_EQ(table->getAt(L"*Model_Space", space, AcDb::kForWrite), Acad::eOk);
        table->close();
        AcDbObjectId id;
        EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
        // Left open for write, the record would refuse the next call's open.
        space->close();
        entity->close();
        return id;
    }

    AcDbObjectId addObject(AcDbObject* object) const
    {
        AcDbObjectId id;
        EXPECT_EQ(db->addAcDbObject(id, object), Acad::eOk);
        object->close();
        return id;
    }

    AcDbObjectId addSite(const wchar_t* name = L"Площадка 1") const
    {
        auto* site = new VdDbGeologySite;
        site->setName(name);
        return addObject(site);
    }

    AcDbObjectId addElement(const AcDbObjectId& site, const wchar_t* name) const
    {
        auto* element = new VdDbGeologyElement;
        element->setName(name);
        element->setGeologySiteId(site);
        const AcDbObjectId id = addToModelSpace(element);
        AcDbObjectPointer<VdDbGeologyElement> open(id, AcDb::kForWrite);
        open->updateReferences();
        return id;
    }

    AcDbObjectId addAquifer(const AcDbObjectId& site, const wchar_t* name) const
    {
        auto* aquifer = new VdDbGeologyAquifer;
        aquifer->setName(name);
        aquifer->setGeologySiteId(site);
        const AcDbObjectId id = addObject(aquifer);
        AcDbObjectPointer<VdDbGeologyAquifer> open(id, AcDb::kForWrite);
        open->updateReferences();
        return id;
    }

    // A borehole at (x, y, mouth) with its layers (element, thickness) from the mouth down.
    AcDbObjectId addBorehole(const AcDbObjectId& site, const wchar_t* name, const AcGePoint3d& position,
                             std::initializer_list<std::pair<AcDbObjectId, double>> layers = {}) const
    {
        auto* borehole = new VdDbGeologyBorehole;
        borehole->setName(name);
        borehole->setGeologySiteId(site);
        // The position's z is the mouth elevation, and layers stack down from it in list order: at
        // 50.0, thicknesses 1.0 and 2.0 put the layer bottoms at 49.0 and 47.0.
        borehole->setPosition(position);
        for (const auto& layer : layers)
            borehole->elementAppend(layer.first, layer.second);
        const AcDbObjectId id = addToModelSpace(borehole);
        AcDbObjectPointer<VdDbGeologyBorehole> open(id, AcDb::kForWrite);
        open->updateReferences();
        return id;
    }

    static std::vector<std::uint8_t> filed(const AcDbObject& object) { return geologyFiled(object); }
    static Acad::ErrorStatus readInto(AcDbObject& object, const std::vector<std::uint8_t>& bytes)
    {
        return geologyReadInto(object, bytes);
    }

    // Both pointers belong to the document manager and dangle after closeAll.
    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;
};
