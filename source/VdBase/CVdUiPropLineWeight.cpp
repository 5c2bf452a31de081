/*
 * Implements a property row whose value is a line weight, turned into text on each FormatProperty
 * call. GetLineWeight reads the innermost first value object, and SetLineWeight writes both the
 * first value object and the row. OnClickButton runs the picker and ends the edit when a choice
 * was made.
 */
#include "CVdUiPropLineWeight.h"

#include "CVdUiPropManager.h"
#include "vdbsPickers.h"

IMPLEMENT_DYNAMIC(CVdUiPropLineWeight, CVdUiProp)

CVdUiPropLineWeight::CVdUiPropLineWeight(const CString& name, AcDb::LineWeight weight, int byLayerByBlockOffered,
                                         const wchar_t* description, DWORD data)
    : CVdUiProp(name, _variant_t(L"ByBlock"), description, data), m_weight(weight), m_bLogical(byLayerByBlockOffered)
{
    m_nButtonKind = 2;
    m_bAllowEdit = 0;
}

AcDb::LineWeight CVdUiPropLineWeight::GetLineWeight() const
{
    const CVdUiProp* object = this;
    // Follows first value objects downwards; an object of another type at the end makes the row
    // answer with its own weight.
    while (object->GetSubValuesCount() > 0)
        object = object->GetSubValue(0);
    const auto* weight = dynamic_cast<const CVdUiPropLineWeight*>(object);
    return (weight ? weight : this)->m_weight;
}

void CVdUiPropLineWeight::SetLineWeight(AcDb::LineWeight weight)
{
    if (auto* first = dynamic_cast<CVdUiPropLineWeight*>(GetSubValue(0)))
        first->m_weight = weight;
    m_weight = weight;
    m_bVaries = 0;
    Redraw();
}

CString CVdUiPropLineWeight::FormatProperty()
{
    if (m_bVaries)
        return CVdUiPropManager::GetVariesItemText();
    return vdbsLineWeightToString(m_weight);
}

bool CVdUiPropLineWeight::ChooseWeight(AcDb::LineWeight& weight)
{
    return vdbsGetLineWeight(&weight, m_bLogical, nullptr) == 1;
}

void CVdUiPropLineWeight::OnClickButton(CPoint)
{
    if (!m_pOwner)
        return;
    m_bPressed = 1;
    m_pOwner->CWnd::Invalidate();
    ReleaseCapture();
    // The picker works on a local copy, so a cancel leaves the row's weight and its varies mark as
    // they were.
    AcDb::LineWeight weight = m_weight;
    if (ChooseWeight(weight))
    {
        m_weight = weight;
        m_bVaries = 0;
        OnEndEdit();
    }
    m_bPressed = 0;
    Redraw();
}

CVdUiProp* CVdUiPropLineWeight::GetCopy()
{
    CVdUiPropLineWeight* copy = new CVdUiPropLineWeight(m_strName, m_weight, m_bLogical, m_strDescription, m_dwData);
    SetCopy(copy);
    return copy;
}
