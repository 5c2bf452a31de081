#pragma once
// Helpers of the simple curve tests: a point check, an owner of the curves an operation hands
// back, DWG and DXF round trips through the memory filers, and the DXF items of one subclass.

#include "db/AcDbDatabase.h"
#include "db/AcDbEntity.h"
#include "db/DwgMemoryFiler.h"
#include "db/DxfMemoryFiler.h"
#include "ge/AcGePoint3d.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Coordinates of points compared by EXPECT_POINT_NEAR agree to this.
inline constexpr double kPointTol = 1e-9;

#define EXPECT_POINT_NEAR(actual, ex, ey, ez)                                                                \
    do                                                                                                       \
    {                                                                                                        \
        const AcGePoint3d p_ = (actual);                                                                     \
        EXPECT_NEAR(p_.x, (ex), kPointTol);                                                                  \
        EXPECT_NEAR(p_.y, (ey), kPointTol);                                                                  \
        EXPECT_NEAR(p_.z, (ez), kPointTol);                                                                  \
    } while (false)

// Owns what an operation hands back.
struct Curves
{
    AcDbVoidPtrArray items;
    ~Curves()
    {
        for (void* item : items)
            delete static_cast<AcDbEntity*>(item);
    }
    template <class T> T* at(int i) const { return T::cast(static_cast<AcDbEntity*>(items[i])); }
};

// DWG round trip through a copy filer into a fresh object of the same class.
template <class T> std::unique_ptr<T> dwgCopy(const T& source)
{
    vdhost::DwgMemoryFiler filer(AcDb::kCopyFiler);
    EXPECT_EQ(source.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
    auto copy = std::make_unique<T>();
    EXPECT_EQ(copy->dwgInFields(&filer), Acad::eOk);
    EXPECT_TRUE(filer.atEnd());
    return copy;
}

// DXF readers look the layer up: a database for the filers.
inline AcDbDatabase& filerDb()
{
    static AcDbDatabase db;
    return db;
}

template <class T> std::unique_ptr<T> dxfCopy(const T& source)
{
    vdhost::DxfMemoryFiler filer(AcDb::kFileFiler, &filerDb());
    EXPECT_EQ(source.dxfOutFields(&filer), Acad::eOk);
    filer.rewind();
    auto copy = std::make_unique<T>();
    EXPECT_EQ(copy->dxfInFields(&filer), Acad::eOk) << filer.errorMessage();
    return copy;
}

// The items from the class's subclass marker on (after the entity part).
inline std::vector<vdhost::DxfMemoryFiler::Item> ownItems(const AcDbEntity& entity, const wchar_t* marker)
{
    vdhost::DxfMemoryFiler filer;
    entity.dxfOutFields(&filer);
    std::vector<vdhost::DxfMemoryFiler::Item> items;
    bool inside = false;
    for (const auto& item : filer.items())
    {
        inside = inside || (item.code == 100 && item.text == marker);
        if (inside)
            items.push_back(item);
    }
    return items;
}

inline std::vector<int> codesOf(const std::vector<vdhost::DxfMemoryFiler::Item>& items)
{
    std::vector<int> codes;
    for (const auto& item : items)
        codes.push_back(item.code);
    return codes;
}

inline std::vector<int> ownCodes(const AcDbEntity& entity, const wchar_t* marker)
{
    return codesOf(ownItems(entity, marker));
}
