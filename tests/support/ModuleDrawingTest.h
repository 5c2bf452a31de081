#pragma once
// A fixture for the tests of a module's sample design: the module loaded through the host's
// dynamic linker, a new document, the drawing-loaded message sent to the modules (as the host
// does when a drawing opens); torn down with the project closed, the documents closed, the
// modules unloaded and the host's point tolerance back (the styles module sets its own when it
// attaches; other suites of the program run with the host's).

#include "vdutProject.h"

#include "db/AcDbDatabase.h"
#include "ed/AcApDocManager.h"
#include "ed/AcApDocument.h"
#include "ge/AcGeContext.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

class ModuleDrawingTest : public ::testing::Test
{
protected:
    // The module's file name, as the host loads it ("VdAlgObjects10.dbx").
    explicit ModuleDrawingTest(const ACHAR* module) : m_module(module) {}

    void SetUp() override
    {
        m_tolerance = AcGeContext::gTol;
        acDocManager->closeAll();
        ASSERT_TRUE(acrxLoadModule(m_module, false));
        doc = acDocManager->createDocument();
        db = doc->database();
        ASSERT_TRUE(vdhost::sendAppMessage(AcRx::kLoadDwgMsg, nullptr));
    }
    void TearDown() override
    {
        vdutSetProjectData(0, GUID{});
        acDocManager->closeAll();
        vdhost::unloadAllModules();
        AcGeContext::gTol = m_tolerance;
    }

    AcApDocument* doc = nullptr;
    AcDbDatabase* db = nullptr;

private:
    const ACHAR* m_module;
    AcGeTol m_tolerance;
};
