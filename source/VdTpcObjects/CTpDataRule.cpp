/*
 * Keeps the views of a rule in a map keyed by view number and carries them through copying, DWG
 * and DXF. The map holds plain pointers that the rule owns, so each path that drops or replaces a
 * view must also delete it. SetView and both readers therefore store through storeView, while
 * assignment and the destructor empty the map through removeAll. When filing, the rule handles its
 * name and view count, then lets each view write or read itself on the same filer.
 */
#include "CTpDataRule.h"

#include "VdTcDxfReader.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/AcDbSymbolUtilities.h"
#include "vdstStoreFunctions.h"

#include <memory>

CTpDataRule::CTpDataRule() = default;

// The members start out empty, so the assignment finds nothing to delete and only makes the
// copies.
CTpDataRule::CTpDataRule(const CTpDataRule& other) : CTpDataBase(other)
{
    *this = other;
}

CTpDataRule& CTpDataRule::operator=(const CTpDataRule& other)
{
    // Without this test, assigning a rule to itself would delete the views it is about to copy.
    if (this == &other)
        return *this;
    m_name = other.m_name;
    removeAll();
    POSITION position = other.m_views.GetStartPosition();
    while (position != nullptr)
    {
        WORD key = 0;
        CTpDataRuleView* view = nullptr;
        other.m_views.GetNextAssoc(position, key, view);
        auto* copy = new CTpDataRuleView(*view);
        // Makes the number in the copy agree with the key it is stored under, since storeView
        // later derives the key from that number.
        copy->SetView(key);
        m_views.SetAt(key, copy);
    }
    return *this;
}

CTpDataRule::~CTpDataRule()
{
    removeAll();
}

void CTpDataRule::removeAll()
{
    // GetNextAssoc moves the position on before the view is deleted, and the map entries
    // themselves stay until RemoveAll, so the walk remains valid. Until then the map holds
    // pointers to deleted views and must not be used.
    POSITION position = m_views.GetStartPosition();
    while (position != nullptr)
    {
        WORD key = 0;
        CTpDataRuleView* view = nullptr;
        m_views.GetNextAssoc(position, key, view);
        delete view;
    }
    m_views.RemoveAll();
}

int CTpDataRule::SetName(const CString& name)
{
    // A refused name leaves the current one in place.
    if (name.IsEmpty() || AcDbSymbolUtilities::Services::validateSymbolName(name, false) != Acad::eOk)
        return 0;
    m_name = name;
    return 1;
}

// Deletes the view stored under the view's number and stores the view there.
void CTpDataRule::storeView(CTpDataRuleView* view)
{
    // The key is the number cast to an unsigned 16-bit word: 3 is stored under 3, -1 under 65535.
    // GetView casts the same way, so it finds the view under the number given to SetView.
    const WORD key = static_cast<WORD>(view->GetView());
    CTpDataRuleView* held = nullptr;
    // Storing a view again under its own number must not delete it, hence the pointer comparison.
    if (m_views.Lookup(key, held) && held != view)
        delete held;
    m_views.SetAt(key, view);
}

int CTpDataRule::SetView(const int& number, CTpDataRuleView*& view)
{
    if (view == nullptr)
        return 0;
    view->SetView(number);
    storeView(view);
    return 1;
}

CTpDataRuleView* CTpDataRule::GetView(const int& number) const
{
    CTpDataRuleView* view = nullptr;
    if (!m_views.Lookup(static_cast<WORD>(number), view))
        return nullptr;
    return view;
}

CTpDataRuleView* CTpDataRule::GetViewByIndex(const int& index) const
{
    if (index < 0 || index >= GetCountView())
        return nullptr;
    // The map has no access by index, so the entries are counted from the start on each call. The
    // order is the map's, not that of the view numbers, and an index may mean another view after
    // the map changes.
    POSITION position = m_views.GetStartPosition();
    for (int i = 0; position != nullptr; ++i)
    {
        WORD key = 0;
        CTpDataRuleView* view = nullptr;
        m_views.GetNextAssoc(position, key, view);
        if (i == index)
            return view;
    }
    return nullptr;
}

void CTpDataRule::Dump()
{
    POSITION position = m_views.GetStartPosition();
    while (position != nullptr)
    {
        WORD key = 0;
        CTpDataRuleView* view = nullptr;
        m_views.GetNextAssoc(position, key, view);
        view->Dump();
    }
}

Acad::ErrorStatus CTpDataRule::dwgOutFields(AcDbDwgFiler* filer) const
{
    filer->writeString(m_name);
    filer->writeInt16(static_cast<Adesk::Int16>(m_views.GetCount()));
    POSITION position = m_views.GetStartPosition();
    while (position != nullptr && filer->filerStatus() == Acad::eOk)
    {
        WORD key = 0;
        CTpDataRuleView* view = nullptr;
        m_views.GetNextAssoc(position, key, view);
        view->dwgOutFields(filer);
    }
    return filer->filerStatus();
}

// Views read before a failing one stay in the rule; the failing view is deleted.
Acad::ErrorStatus CTpDataRule::dwgInFields(AcDbDwgFiler* filer)
{
    const CString name = vdstReadString(filer);
    Adesk::Int16 count = 0;
    if (filer->readInt16(&count) != Acad::eOk)
        return filer->filerStatus();
    m_name = name;
    // A view is at least its number, flags, border and line count.
    if (!vdstFilerHolds(filer, count, 4))
    {
        filer->setFilerStatus(Acad::eFilerError);
        return filer->filerStatus();
    }
    // The view belongs to the unique pointer until it has been read completely, so an early return
    // deletes it. Two views with the same number leave only the later one in the rule.
    for (int i = 0; i < count; ++i)
    {
        auto view = std::make_unique<CTpDataRuleView>();
        if (view->dwgInFields(filer) != Acad::eOk)
            return filer->filerStatus();
        storeView(view.release());
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataRule::dxfOutFields(AcDbDxfFiler* filer) const
{
    // The count and every view number are written in 8 bits: a rule that does not fit is
    // refused before anything is written.
    if (m_views.GetCount() > 255)
        return Acad::eInvalidInput;
    POSITION position = m_views.GetStartPosition();
    while (position != nullptr)
    {
        WORD key = 0;
        CTpDataRuleView* view = nullptr;
        m_views.GetNextAssoc(position, key, view);
        if (view->GetView() < 0 || view->GetView() > 255)
            return Acad::eInvalidInput;
    }
    filer->writeString(AcDb::kDxfText, m_name);
    filer->writeUInt8(AcDb::kDxfInt8, static_cast<Adesk::UInt8>(m_views.GetCount()));
    position = m_views.GetStartPosition();
    while (position != nullptr && filer->filerStatus() == Acad::eOk)
    {
        WORD key = 0;
        CTpDataRuleView* view = nullptr;
        m_views.GetNextAssoc(position, key, view);
        view->dxfOutFields(filer);
    }
    return filer->filerStatus();
}

Acad::ErrorStatus CTpDataRule::dxfInFields(AcDbDxfFiler* filer)
{
    VdTcDxfReader reader(filer);
    // Name and count are read into locals first, so a failure in either leaves the rule untouched.
    // Once they are accepted, the new name stays even if a view fails.
    const CString name = reader.string(1);
    const int count = reader.integer(280);
    if (!reader.ok())
        return reader.status();
    m_name = name;
    for (int i = 0; i < count; ++i)
    {
        auto view = std::make_unique<CTpDataRuleView>();
        const Acad::ErrorStatus es = view->dxfInFields(filer);
        if (es != Acad::eOk)
            return es;
        storeView(view.release());
    }
    return filer->filerStatus();
}
