#pragma once
// Drawing files (.vdw) in the geology tests: the filing of one object of a saved drawing, read
// into a new database that the caller keeps (to save it again or open more of it).

#include "GeologyTestSupport.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbHandle.h"
#include "db/AcDbObjectId.h"
#include "db/AcDbObjectPointer.h"
#include "mfc/CString.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

// The filing of the object of class T under `handle` in the drawing file, read into `read`;
// empty (and a test failure) when the file, the handle or the class does not answer.
template <class T>
std::vector<std::uint8_t> geologyFiledFromFile(const CString& file, const AcDbHandle& handle,
                                               std::unique_ptr<AcDbDatabase>& read)
{
    read = std::make_unique<AcDbDatabase>(false, true);
    EXPECT_EQ(read->readDwgFile(file), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(read->getAcDbObjectId(id, false, handle), Acad::eOk);
    AcDbObjectPointer<T> object(id, AcDb::kForRead);
    EXPECT_EQ(object.openStatus(), Acad::eOk);
    return object.openStatus() == Acad::eOk ? geologyFiled(*object.object()) : std::vector<std::uint8_t>();
}
