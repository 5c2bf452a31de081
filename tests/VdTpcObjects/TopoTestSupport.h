#pragma once
// What the topographic-plan module's tests share: the module loaded through the host's linker
// for a suite, rules and signs built from short descriptions, a rule or sign written out as
// text (views by number) to compare whole trees, and DWG filer copies.

#include "CTpDataRule.h"
#include "CTpDataTrait.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbDictionary.h"
#include "db/AcDbLinetypeTable.h"
#include "db/AcDbLinetypeTableRecord.h"
#include "db/DwgMemoryFiler.h"
#include "rx/AcRxDynamicLinker.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace vdTopoTest
{
class ModuleTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(acrxLoadModule(L"VdTpcObjects10.dbx", false)); }
    static void TearDownTestSuite() { vdhost::unloadAllModules(); }
};

inline std::wstring text(const CTpDataRuleSign& element)
{
    std::wostringstream out;
    out << L"[" << element.GetType();
    if (element.GetType() == 1 || element.GetType() == 3)
        out << L" " << element.GetLength();
    else if (element.GetType() == 2)
        out << L" " << element.GetName().GetString() << L" " << element.GetScale() << L" " << element.GetAngle()
            << L" " << element.GetShiftX() << L" " << element.GetShiftY() << L" g" << element.IsGrip() << L" id"
            << element.GetID().asOldId();
    out << L"]";
    return out.str();
}

inline std::wstring text(const CTpDataRuleView& view)
{
    std::wostringstream out;
    out << L"view " << view.GetView() << L" p" << view.GetPlinegen() << L" o" << view.GetOffsetRequest() << L" b"
        << view.GetVertexBorder();
    for (int i = 0; i < view.GetCountLine(); ++i)
    {
        const CTpDataRuleLine* line = view.GetLine(i);
        out << L" {" << line->GetOffset() << L" " << line->GetWidth() << L" " << line->GetIndent();
        for (int k = 0; k < line->GetCountSubObject(); ++k)
            out << L" " << text(*line->GetSubObject(k));
        out << L"}";
    }
    return out.str();
}

// The rule with its views in the order of their numbers.
inline std::wstring text(const CTpDataRule& rule)
{
    std::map<int, std::wstring> views;
    for (int i = 0; i < rule.GetCountView(); ++i)
        views[rule.GetViewByIndex(i)->GetView()] = text(*rule.GetViewByIndex(i));
    std::wstring out = L"rule '" + std::wstring(rule.GetName().GetString()) + L"'";
    for (const auto& [number, view] : views)
        out += L"\n  " + view;
    return out;
}

inline std::wstring text(const CTpDataTrait& sign)
{
    std::wostringstream out;
    AcGePoint2d leftBottom, rightTop;
    sign.GetBorder(leftBottom, rightTop);
    out << L"sign '" << sign.GetName().GetString() << L"' origin " << sign.GetOrigin().x << L"," << sign.GetOrigin().y
        << L" border " << sign.GetBorderType() << L" " << leftBottom.x << L"," << leftBottom.y << L" " << rightTop.x
        << L"," << rightTop.y << L" bound " << sign.getBoundLeftBottom().x << L"," << sign.getBoundLeftBottom().y
        << L" " << sign.getBoundRightTop().x << L"," << sign.getBoundRightTop().y << L" commands "
        << sign.GetCountCommand();
    return out.str();
}

inline AcGeDoubleArray doubles(std::initializer_list<double> values)
{
    AcGeDoubleArray array;
    for (double value : values)
        array.append(value);
    return array;
}

// A view of the given number with lines given as (offset, width, indent, element lengths).
struct LineSpec
{
    double offset;
    double width;
    double indent;
    std::vector<double> lengths;
};

inline CTpDataRuleView* makeView(int number, const std::vector<LineSpec>& lines, int plinegen = 1,
                                 int offsetRequest = 0, double border = 0.1)
{
    auto* view = new CTpDataRuleView;
    view->SetView(number);
    view->SetPlinegen(plinegen);
    view->SetOffsetRequest(offsetRequest);
    view->SetVertexBorder(border);
    view->SetLineCount(static_cast<int>(lines.size()));
    for (size_t i = 0; i < lines.size(); ++i)
    {
        CTpDataRuleLine* line = view->GetLine(static_cast<int>(i));
        line->SetOffset(lines[i].offset);
        line->SetWidth(lines[i].width);
        line->SetIndent(lines[i].indent);
        for (double length : lines[i].lengths)
        {
            auto* element = new CTpDataRuleSign(length, 1);
            line->AddSubObject(element);
        }
    }
    return view;
}

// The dictionary under the key of the parent, made when absent; null id on failure.
inline AcDbObjectId childDictionary(const AcDbObjectId& parentId, const wchar_t* key)
{
    AcDbDictionary* parent = nullptr;
    if (acdbOpenObject(parent, parentId, AcDb::kForWrite) != Acad::eOk)
        return AcDbObjectId();
    AcDbObjectId id;
    if (parent->getAt(key, id) != Acad::eOk)
    {
        auto* child = new AcDbDictionary;
        if (parent->setAt(key, child, id) == Acad::eOk)
            child->close();
        else
            delete child;
    }
    parent->close();
    return id;
}

// Adds the object under the key of "Topo" → folder ("Rule" or "Sign") of the drawing's
// named-objects dictionary (made as needed); answers its id.
inline AcDbObjectId addTopo(AcDbDatabase& db, const wchar_t* folder, const wchar_t* key, AcDbObject* object)
{
    const AcDbObjectId topo = childDictionary(db.namedObjectsDictionaryId(), L"Topo");
    const AcDbObjectId folderId = childDictionary(topo, folder);
    AcDbDictionary* dictionary = nullptr;
    AcDbObjectId id;
    if (acdbOpenObject(dictionary, folderId, AcDb::kForWrite) != Acad::eOk)
    {
        delete object;
        return id;
    }
    if (dictionary->setAt(key, object, id) == Acad::eOk)
        object->close();
    else
        delete object;
    dictionary->close();
    return id;
}

// A new linetype record of the name; its id.
inline AcDbObjectId addLinetype(AcDbDatabase& db, const wchar_t* name)
{
    AcDbLinetypeTable* table = nullptr;
    AcDbObjectId id;
    if (db.getLinetypeTable(table, AcDb::kForWrite) != Acad::eOk)
        return id;
    auto* record = new AcDbLinetypeTableRecord;
    record->setName(name);
    if (table->add(id, record) == Acad::eOk)
        record->close();
    else
        delete record;
    table->close();
    return id;
}

// Writes the data through a file filer and answers the stream, rewound.
template <class Data> void fileOut(const Data& data, vdhost::DwgMemoryFiler& filer)
{
    ASSERT_EQ(data.dwgOutFields(&filer), Acad::eOk);
    filer.rewind();
}
} // namespace vdTopoTest
