#pragma once
// Profile labels for the label tests: access to the generator's label context, major link and
// overrides; label styles whose every label shows up in a display list as a tick (a two-point
// line starting at one anchor) followed by the lines of its text; and the labels read back
// from such a list.

#include "VdDbLabelStyle.h"
#include "VdDbTreeNode.h"
#include "VdRsLabelEntityLine.h"
#include "VdRsLabelEntityText.h"
#include "VdRsProfileGenerator.h"
#include "VdStValue.h"
#include "VdStValueDouble.h"
#include "vdstValueFunctions.h"

#include "db/AcDbDatabase.h"
#include "db/AcDbObjectPointer.h"
#include "vdstProductFunctions.h"
#include "gi/GiDisplayList.h"

#include <memory>
#include <string>
#include <vector>

struct VdRsProfileGeneratorTestAccess
{
    static VdRsProfileGenerator::LayoutData& context() { return VdRsProfileGenerator::layout_data; }
    static const VdRsProfileGenerator* major(const VdRsProfileGenerator& generator) { return generator.m_pMajor; }
    static std::size_t overrideCount(const VdRsProfileGenerator& generator)
    {
        return generator.m_overrideLabels.size();
    }
    static AcGeVector2d storedOffset(const VdRsProfileGenerator& generator, Adesk::UInt32 number)
    {
        return generator.m_overrideLabels.at(number).offset();
    }
};

namespace profileLabelTestSupport
{
// The token of a value name of the kind, with a precision when one is given.
inline CString token(VdSt::ValueType type, const wchar_t* name, int precision = -1)
{
    const std::unique_ptr<VdStValue> value(vdstDefaultValue(type, name, nullptr));
    if (precision >= 0)
        if (VdStValueDouble* number = value->asDouble())
            number->setPrecision(static_cast<VdSt::PrecisionType>(precision));
    return value->formatString();
}

// A new label style in the database (closed): a tick of length 1 and a text at the anchor.
inline AcDbObjectId addStyle(AcDbDatabase& db, unsigned long anchor, const CString& contents, bool visible = true,
                             const CString& name = CString())
{
    auto* style = new VdDbLabelStyle;
    if (!name.IsEmpty())
        style->setName(name);
    auto* tick = new VdRsLabelEntityLine(nullptr);
    tick->setName(L"tick");
    tick->startPointAnchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    tick->startPointAnchorPoint().setValue(anchor);
    tick->useEndPointAnchor().setValue(0);
    tick->length().setValue(1.0);
    tick->angle().setValue(0.0);
    style->layout().append(tick);
    auto* text = new VdRsLabelEntityText(nullptr);
    text->setName(L"text");
    text->anchorEntity().setValue(CString(L"<ОБЪЕКТ>"));
    text->anchorPoint().setValue(anchor);
    text->height().setValue(1.0);
    text->contents().setValue(contents);
    style->layout().append(text);
    style->visibility().setValue(visible ? 1 : 0);
    AcDbObjectId id;
    if (db.addAcDbObject(id, style) != Acad::eOk)
    {
        delete style;
        return AcDbObjectId::kNull;
    }
    style->close();
    return id;
}

// The folder of the key under "Profile" / "Profile_Label_Styles" of the styles root, made with
// the nodes above it where the drawing lacks them.
inline AcDbObjectId labelStyleFolder(AcDbDatabase& db, const wchar_t* key)
{
    AcDbObjectId id = vdstGetStylesRoot(&db);
    for (const wchar_t* step : {L"Profile", L"Profile_Label_Styles", key})
    {
        AcDbObjectPointer<VdDbTreeNode> node(id, AcDb::kForWrite);
        if (node.openStatus() != Acad::eOk)
            return AcDbObjectId::kNull;
        id = node->at(CString(step));
        if (id.isNull())
            id = node->create(step, step, 0, 0);
    }
    return id;
}

// Lists the style in the folder under the key (replacing what the key named).
inline void listStyle(const AcDbObjectId& folder, const wchar_t* key, const AcDbObjectId& style)
{
    AcDbObjectPointer<VdDbTreeNode> node(folder, AcDb::kForWrite);
    if (node.openStatus() == Acad::eOk)
    {
        node->remove(CString(key));
        node->setAt(key, style);
    }
}

// One drawn label: where its tick starts, the marker it was drawn under and its text lines.
struct Drawn
{
    AcGePoint3d at;
    Adesk::GsMarker marker = 0;
    std::wstring text;
};

inline std::vector<Drawn> labelsOf(const vdhost::GiDisplayList& list)
{
    std::vector<Drawn> labels;
    for (const vdhost::GiPrimitive& p : list)
    {
        if (p.kind == vdhost::GiPrimitive::kPolyline && p.points.size() == 2)
            labels.push_back({p.points[0], p.traits.marker, L""});
        else if (p.kind == vdhost::GiPrimitive::kText && !labels.empty())
            labels.back().text += (labels.back().text.empty() ? L"" : L"\n") + p.text;
    }
    return labels;
}
} // namespace profileLabelTestSupport
