#pragma once
// A test of the networks module: the module loaded as the host loads it, and a database of the
// test's own made the working one for the test's length (the previous one back afterwards).

#include "db/AcDbDatabase.h"
#include "db/AcDbHostApplicationServices.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

namespace netModuleTest
{
class NetModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(acrxLoadModule(L"VdNetObjects10.dbx", false));
        m_previous = acdbHostApplicationServices()->workingDatabase();
        acdbHostApplicationServices()->setWorkingDatabase(&m_db);
    }
    void TearDown() override { acdbHostApplicationServices()->setWorkingDatabase(m_previous); }

    AcDbDatabase m_db;
    AcDbDatabase* m_previous = nullptr;
};
} // namespace netModuleTest
