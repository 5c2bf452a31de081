#pragma once
// The profile-data band style for its tests: access to its label context, callbacks and
// component list, a fixture with the style's classes registered in a drawing with a profile
// view, streams of older versions built by hand, and texts read back from a display list.

#include "ProfileViewTestSupport.h"

#include "VdDbProfileViewBandStyle.h"
#include "VdDbProfileViewBandStyleProfile.h"
#include "VdRsDisplayStyle.h"
#include "VdRsLabelEntityText.h"
#include "VdRsLabelLayout.h"

#include "db/DwgMemoryFiler.h"
#include "gi/GiDisplayList.h"
#include "mfc/COleVariant.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct VdDbProfileViewBandStyleProfileTestAccess
{
    using Style = VdDbProfileViewBandStyleProfile;

    static Style::LayoutData& context() { return Style::layout_data; }
    static AcArray<VdRsDisplayStyle*>& components(Style& style) { return style.m_arrDisplayStyles2d; }
    static int location(unsigned long anchor, AcGePoint2d& point)
    {
        return Style::layout_FeatureGetLocation(anchor, point, nullptr);
    }
    static int value(const CString& name, COleVariant& value, const VdStValue* format = nullptr)
    {
        return Style::layout_FeatureGetValue(name, value, format);
    }
    static int valuePVI(const CString& name, COleVariant& value, const VdStValue* format = nullptr)
    {
        return Style::layout_FeatureGetValuePVI(name, value, format);
    }
    // The layouts in member order.
    static std::vector<VdRsLabelLayout*> layouts(Style& style)
    {
        std::vector<VdRsLabelLayout*> list;
        for (int i = 0; i < Style::kLayoutCount; ++i)
            list.push_back(style.layoutAt(i));
        return list;
    }
};

namespace bandStyleProfileTestSupport
{
using Access = VdDbProfileViewBandStyleProfileTestAccess;

// The names of the 29 components of a style of today, in order.
inline std::vector<std::wstring> componentNames(const VdDbObjectStyle& style)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        names.emplace_back(style.displayStyle2dAt(i)->name().GetString());
    return names;
}

inline std::vector<int> componentVisibility(const VdDbObjectStyle& style)
{
    std::vector<int> flags;
    for (int i = 0; i < style.displayStyle2dCount(); ++i)
        flags.push_back(style.displayStyle2dAt(i)->visible());
    return flags;
}

// The names of the layout's components, in order.
inline std::vector<std::wstring> entityNames(const VdRsLabelLayout& layout)
{
    std::vector<std::wstring> names;
    for (int i = 0; i < layout.count(); ++i)
        names.emplace_back(layout.at(i)->name().GetString());
    return names;
}

// A layout record holding one text component of the given name, as an older style filed it.
inline void writeMarkedLayout(AcDbDwgFiler* filer, const wchar_t* mark)
{
    VdRsLabelLayout layout;
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(mark);
    layout.append(text);
    layout.dwgOutFields(filer);
}

// A stream as a style of `version` files it: the base record with the given component list
// (name, visible), the version, then what `body` writes.
inline std::vector<std::uint8_t> olderStream(AcDbDatabase* db, const std::vector<std::pair<std::wstring, int>>& list,
                                             Adesk::UInt32 version,
                                             const std::function<void(AcDbDwgFiler*)>& body)
{
    VdDbProfileViewBandStyleProfile source;
    AcArray<VdRsDisplayStyle*>& components = Access::components(source);
    for (VdRsDisplayStyle* component : components)
        delete component;
    components.setLogicalLength(0);
    for (const auto& [name, visible] : list)
        components.append(new VdRsDisplayStyle(CString(name.c_str()), &source, visible, 0));
    vdhost::DwgMemoryFiler filer(AcDb::kFileFiler, db);
    EXPECT_EQ(source.VdDbProfileViewBandStyle::dwgOutFields(&filer), Acad::eOk);
    filer.writeUInt32(version);
    body(&filer);
    return filer.bytes();
}

// The texts drawn, in order.
inline std::vector<std::wstring> textsOf(const vdhost::GiDisplayList& list)
{
    std::vector<std::wstring> texts;
    for (const vdhost::GiPrimitive& p : list)
        if (p.kind == vdhost::GiPrimitive::kText)
            texts.push_back(p.text);
    return texts;
}

inline double number(const COleVariant& value)
{
    return value.vt == VT_R8 ? value.dblVal : value.vt == VT_I4 ? static_cast<double>(value.lVal) : -12345.0;
}

inline std::wstring text(const COleVariant& value)
{
    return value.vt == VT_BSTR && value.bstrVal != nullptr ? std::wstring(value.bstrVal) : std::wstring();
}
} // namespace bandStyleProfileTestSupport

// A drawing with the band style classes registered (the module's table registers them when it
// has them) and a profile view.
class BandStyleProfileTest : public ProfileViewTest
{
protected:
    void SetUp() override
    {
        ProfileViewTest::SetUp();
        if (acrxClassDictionary->at(L"VdDbProfileViewBandStyle") == nullptr)
        {
            VdDbProfileViewBandStyle::rxInit();
            m_registered.push_back(L"VdDbProfileViewBandStyle");
        }
        if (acrxClassDictionary->at(L"VdDbProfileViewBandStyleProfile") == nullptr)
        {
            VdDbProfileViewBandStyleProfile::rxInit();
            m_registered.insert(m_registered.begin(), L"VdDbProfileViewBandStyleProfile");
        }
        acrxBuildClassHierarchy();
        bandStyleProfileTestSupport::Access::context() = VdDbProfileViewBandStyleProfile::LayoutData{};
    }
    void TearDown() override
    {
        bandStyleProfileTestSupport::Access::context() = VdDbProfileViewBandStyleProfile::LayoutData{};
        for (const std::wstring& name : m_registered)
        {
            if (AcRxObject* found = acrxClassDictionary->at(name.c_str()))
                deleteAcRxClass(static_cast<AcRxClass*>(found));
        }
        m_registered.clear();
        ProfileViewTest::TearDown();
    }

private:
    std::vector<std::wstring> m_registered;
};
