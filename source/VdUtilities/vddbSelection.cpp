// Interactive selection by entity or by layer, picking, and the aperture and pick-box squares.

#include "vddbSelection.h"

#include "VdUtDlgPickLayers.h"
#include "VdUtInputFilter.h"
#include "VdUtInputMonitor.h"
#include "VdUtilitiesModule.h"
#include "vdutCoordinates.h"
#include "vdutEditor.h"
#include "vdutMessages.h"

#include "VdMtRedirect.h"

#include "db/AcDbEntity.h"
#include "db/AcDbObjectPointer.h"
#include "ed/AcApDocManager.h"
#include "ed/EdInput.h"
#include "ed/EdScreen.h"
#include "ed/acedMenuCmd.h"
#include "ed/acedRedraw.h"
#include "ed/EdSelection.h"
#include "ed/EdSelectionWcMatch.h"
#include "ed/acedSysVar.h"
#include "mfc/CString.h"
#include "mfc/CStringArray.h"
#include "ui/CMDIFrameWnd.h"
#include "ui/acedMainFrame.h"

#include <optional>
#include <vector>

// The default when the user just presses Enter in vddbSelectEntities: nonzero means by layer, 0 by
// entity. The mode last used is stored here and becomes the default of the next call.
VD_UTILITIES_API int g_nSelectMode = 1; // C linkage from the header

namespace
{
// ERRNO after an empty input.
constexpr int kVddbErrnoEmptyInput = 52;

// The utilities module's resources current for the life of the object.
class VddbSelectionResources
{
public:
    VddbSelectionResources() { acDocManager->pushResourceHandle(vdutModuleInstance()); }
    ~VddbSelectionResources() { acDocManager->popResourceHandle(); }
    // Push and pop must stay paired: a copy would pop a handle it never pushed.
    VddbSelectionResources(const VddbSelectionResources&) = delete;
    VddbSelectionResources& operator=(const VddbSelectionResources&) = delete;
};

void vddbSetErrno(int value)
{
    resbuf rb{};
    rb.restype = RTSHORT;
    rb.resval.rint = static_cast<short>(value);
    acedSetVar(L"ERRNO", &rb);
}

// Answers 0 when the variable cannot be read. That differs from kVddbErrnoEmptyInput, so the pick
// loops treat it as a miss and ask again instead of finishing.
int vddbGetErrno()
{
    resbuf rb{};
    if (acedGetVar(L"ERRNO", &rb) != RTNORM || rb.restype != RTSHORT)
        return 0;
    return rb.resval.rint;
}

// On failure, which includes a variable of another type, value keeps what the caller put in it.
bool vddbGetRealVar(const wchar_t* name, double& value)
{
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM || rb.restype != RTREAL)
        return false;
    value = rb.resval.rreal;
    return true;
}

bool vddbGetPointVar(const wchar_t* name, double point[3])
{
    resbuf rb{};
    if (acedGetVar(name, &rb) != RTNORM || (rb.restype != RTPOINT && rb.restype != RT3DPOINT))
        return false;
    point[0] = rb.resval.rpoint[0];
    point[1] = rb.resval.rpoint[1];
    point[2] = rb.resval.rpoint[2];
    return true;
}

// Half the side of the square of the variable (APERTURE or PICKBOX, in pixels) in drawing
// units: n x VIEWSIZE / screen height. The code of reading the variable.
int vddbSquareHalf(const wchar_t* variable, double& half)
{
    resbuf rb{};
    const int rc = acedGetVar(variable, &rb);
    if (rc != RTNORM)
        return rc;
    double viewSize = 0.0;
    double screen[3] = {0.0, 0.0, 0.0};
    // The height is a divisor below, so zero is refused; written as !(x > 0), the test refuses a
    // NaN as well.
    if (!vddbGetRealVar(L"VIEWSIZE", viewSize) || !vddbGetPointVar(L"SCREENSIZE", screen) || !(screen[1] > 0.0))
        return RTERROR;
    // For example, 10 pixels with VIEWSIZE 100 on a screen 1000 pixels high give 10 x 100 / 1000 =
    // 1 unit, a square of side 2.
    half = rb.resval.rint * viewSize / screen[1];
    return RTNORM;
}

// The node only borrows the text, which must outlive it. Release it with vdutRelResbuf, which
// leaves strings alone.
resbuf* vddbNewNode(short type, const wchar_t* text)
{
    auto* rb = new resbuf{};
    rb->restype = type;
    rb->resval.rstring = const_cast<wchar_t*>(text);
    return rb;
}

// Highlights (true, redraw mode 3) or unhighlights (mode 4) every member of the set.
void vddbHighlightSet(const ads_name ss, bool on)
{
    Adesk::Int32 count = 0;
    if (acedSSLength(ss, &count) != RTNORM)
        return;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        ads_name entity;
        if (acedSSName(ss, i, entity) == RTNORM)
            acedRedraw(entity, on ? kVdRedrawHighlight : kVdRedrawUnhighlight);
    }
}

// Adds every entity of the layer that passes the caller's filter to the set, highlighted.
void vddbAddLayerEntities(const resbuf* filter, const CString& layer, ads_name ss)
{
    // Selection filters match layer names as wildcard patterns, where # stands for any digit, so
    // the name goes through wcLiteral first. The string must live until the chain is released at
    // the end.
    const CString pattern(vdhost::wcLiteral(std::wstring_view(layer.GetString())).c_str());
    // A shallow copy of the caller's chain followed by (-4 "<OR") (8 name) (-4 "OR>"); the
    // strings stay the caller's and ours.
    resbuf* head = nullptr;
    // Points at the link to fill next, first head and then the rbnext of the last node, so nodes
    // are appended in order without a special case for the first.
    resbuf** tail = &head;
    if (filter == nullptr)
        *tail = vddbNewNode(8, pattern);
    else
    {
        for (const resbuf* rb = filter; rb != nullptr; rb = rb->rbnext)
        {
            auto* copy = new resbuf(*rb);
            // The copied link still leads into the caller's chain, whose nodes must never be
            // reached when ours is released.
            copy->rbnext = nullptr;
            *tail = copy;
            tail = &copy->rbnext;
        }
        *tail = vddbNewNode(-4, L"<OR");
        tail = &(*tail)->rbnext;
        *tail = vddbNewNode(8, pattern);
        tail = &(*tail)->rbnext;
        *tail = vddbNewNode(-4, L"OR>");
    }
    ads_name found;
    Adesk::Int32 selected = 0;
    // The X mode searches the whole drawing, not just what is visible. A caller's filter (0
    // "LINE") has become (0 "LINE") (-4 "<OR") (8 pattern) (-4 "OR>") by now. The found set
    // exists, and is freed, only on RTNORM.
    if (acedSSGet(L"_X", nullptr, nullptr, head, found) == RTNORM)
    {
        acedSSLength(found, &selected);
        for (Adesk::Int32 i = 0; i < selected; ++i)
        {
            ads_name entity;
            if (acedSSName(found, i, entity) != RTNORM)
                continue;
            acedRedraw(entity, kVdRedrawHighlight);
            acedSSAdd(entity, ss, ss);
        }
        acedSSFree(found);
    }
    Adesk::Int32 total = 0;
    acedSSLength(ss, &total);
    // Printed even when nothing matched, with 0 as the first number. If the set held 5 entities
    // and the layer brings 3 new ones, the text shows 3 and 8.
    vdutPrintf(140, static_cast<int>(selected), static_cast<int>(total));
    vdutRelResbuf(head);
}

// Adds the layer unless the list has it already (compared exactly).
void vddbTakeLayer(const resbuf* filter, const CString& layer, std::vector<CString>& added, ads_name ss)
{
    for (const CString& name : added)
        if (name.Compare(layer) == 0)
        {
            vdutPrintf(137);
            return;
        }
    // Recorded before the search, so a layer without matching entities also counts as added the
    // next time.
    added.push_back(layer);
    vdutPrintf(136, static_cast<const wchar_t*>(layer));
    vddbAddLayerEntities(filter, layer, ss);
}

// The layer list of the selection by layer: every layer of the working database that does
// not come from an external reference, under text 138, with the main frame as parent.
class VddbLayerList
{
public:
    VddbLayerList() : m_dialog(acedGetAcadFrame())
    {
        // The names are read once, when the object is made; each run of the dialog offers this
        // same list.
        vdedLayCopyAll(m_allNames);
        m_dialog.m_pArrAllNames = &m_allNames;
        m_dialog.m_pArrChosenNames = &m_chosenNames;
        m_dialog.m_strTitle = vdutLoadString(138);
        m_dialog.SetHelpTheme(L"Vardino.chm::/ut_lay.htm");
    }
    VddbLayerList(const VddbLayerList&) = delete;
    VddbLayerList& operator=(const VddbLayerList&) = delete;

    // Runs the list with nothing chosen; the names chosen after OK, none after Cancel.
    CStringArray& choose()
    {
        // The dialog object is reused, so names from an earlier run must go first. The returned
        // array is the member itself and is overwritten by the next call.
        m_chosenNames.RemoveAll();
        m_dialog.DoModal();
        acedGetAcadFrame()->SetFocus();
        return m_chosenNames;
    }

private:
    // Both arrays are declared before the dialog, which holds pointers to them, so they are
    // destroyed after it. Those pointers are also why the class cannot be copied.
    CStringArray m_allNames;
    CStringArray m_chosenNames;
    VdUtDlgPickLayers m_dialog;
};

// Asks for entities or the layer dialog again and again, adding whole layers to ss, until an empty
// input ends the loop. On 1 the caller owns the set; on 0 it is already freed or was never made.
int vddbSelectByLayer(const resbuf* filter, ads_name ss, VddbLayerList& layerList)
{
    g_nSelectMode = 1;
    const VdUtInputFilter layerUnderCursor;
    if (acedSSAdd(nullptr, nullptr, ss) != RTNORM)
        return 0;
    std::vector<CString> added;
    const CString prompt = vdutLoadString(134);
    for (;;)
    {
        // Cleared before each pick, so that a code read after RTERROR belongs to this pick and not
        // to an earlier one.
        vddbSetErrno(0);
        acedMenuCmd(L"S=Vardino.06_BRKEDT");
        acedInitGet(0, L"Диалог Д Dialog _Dialog Dialog Dialog");
        ads_name picked;
        ads_point point;
        const int rc = acedEntSel(prompt, picked, point);
        // Done before rc is examined, so every way out of the loop has passed it.
        acedMenuCmd(L"S=");
        if (rc == RTKWORD)
        {
            const CStringArray& chosen = layerList.choose();
            for (INT_PTR i = 0; i < chosen.GetSize(); ++i)
                vddbTakeLayer(filter, chosen.GetAt(i), added, ss);
        }
        else if (rc == RTNORM)
        {
            AcDbObjectId id;
            if (acdbGetObjectId(id, picked) != Acad::eOk)
                continue;
            CString layer;
            {
                // The inner block closes the entity before vddbTakeLayer redraws and selects the
                // entities of its layer, this one among them. The name returned by layer() is the
                // caller's to free, hence the copy.
                AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
                if (entity.openStatus() != Acad::eOk)
                    continue;
                ACHAR* name = entity->layer();
                layer = name;
                acutDelString(name);
            }
            vddbTakeLayer(filter, layer, added, ss);
        }
        else if (rc == RTCAN)
        {
            // The highlight must be taken off while the set still lists its members, so this comes
            // before acedSSFree.
            vddbHighlightSet(ss, false);
            vddbSetErrno(RTCAN);
            acedSSFree(ss);
            return 0;
        }
        else if (rc == RTERROR)
        {
            // RTERROR stands for both an empty input and a pick that hit nothing; ERRNO tells them
            // apart. Only the first ends the loop.
            if (vddbGetErrno() == kVddbErrnoEmptyInput)
                break;
            vdutPrintf(135);
        }
    }
    vddbHighlightSet(ss, false);
    Adesk::Int32 count = 0;
    acedSSLength(ss, &count);
    if (count == 0)
    {
        acedSSFree(ss);
        return 0;
    }
    return 1;
}

// Repeats the prompt until an entity is picked or the user leaves: RTNORM with id set, RTREJ,
// RTCAN or RTKWORD as received, or RTERROR for an empty input. The point is written only on RTNORM
// and may be null.
int vddbPick(const wchar_t* prompt, const wchar_t* keywords, AcDbObjectId& id, AcGePoint3d* point, BOOL monitor)
{
    std::optional<VdUtInputMonitor> underCursor;
    // Made only on request, and kept in the optional so that it lasts through all repeats of the
    // prompt.
    if (monitor)
        underCursor.emplace(1, 1);
    for (;;)
    {
        vddbSetErrno(0);
        // Keywords set by acedInitGet hold for one input call only, so they are given again on
        // each round.
        if (keywords != nullptr)
            acedInitGet(0, keywords);
        ads_name picked;
        ads_point at;
        const int rc = acedEntSel(prompt, picked, at);
        switch (rc)
        {
        case RTNORM:
            // A picked name that yields no object id is dropped without a message and the prompt
            // comes back.
            if (acdbGetObjectId(id, picked) != Acad::eOk)
                continue;
            if (point != nullptr)
                point->set(at[0], at[1], at[2]);
            return RTNORM;
        case RTREJ:
        case RTCAN:
        case RTKWORD:
            return rc;
        case RTERROR:
            if (vddbGetErrno() == kVddbErrnoEmptyInput)
                return RTERROR;
            vdutPrintf(135);
            break;
        default:
            break;
        }
    }
}
} // namespace

extern "C" VD_UTILITIES_API int vddbSelectEntities(const resbuf* filter, ads_name ss)
{
    vddbSetErrno(0);
    // Declared before the layer list, so the module's resources are current while the dialog
    // object is built and until it is destroyed.
    const VddbSelectionResources resources;
    VddbLayerList layerList;
    acedMenuCmd(L"S=Vardino.11_SELENT");
    // The words after the underscore are the answers for the words before it, by position:
    // пРимитив, Р and Entity give Entity; поСлою, С and Layer give Layer. The comparison below
    // therefore needs no local spelling.
    acedInitGet(0, L"пРимитив Р Entity поСлою С Layer _Entity Entity Entity Layer Layer Layer");
    wchar_t answer[kVdInputMaxChars + 1] = L"";
    const int rc = acedGetKword(vdutLoadString(g_nSelectMode != 0 ? 133 : 139), answer);
    acedMenuCmd(L"S=");
    if (rc != RTNORM && rc != RTNONE)
    {
        vddbSetErrno(rc);
        return 0;
    }
    // RTNONE is an empty input and takes the default that the prompt showed: text 133 offers the
    // layer mode, text 139 the entity mode.
    CString mode = rc == RTNONE ? CString(g_nSelectMode != 0 ? L"Layer" : L"Entity") : CString(answer);
    if (mode.Compare(L"Entity") == 0)
    {
        // Stored before the selection runs, so the mode is remembered even when the user then
        // cancels.
        g_nSelectMode = 0;
        const int selected = acedSSGet(nullptr, nullptr, nullptr, filter, ss);
        if (selected == RTCAN || selected == RTERROR)
        {
            vddbSetErrno(selected);
            return 0;
        }
        return 1;
    }
    return vddbSelectByLayer(filter, ss, layerList);
}

extern "C" VD_UTILITIES_API int vddbSelectEntitiesByCrossing(const resbuf* filter, ads_name ss,
                                                              const ads_point point)
{
    double half = 0.0;
    if (point == nullptr || vddbSquareHalf(L"APERTURE", half) != RTNORM)
        return 0;
    // With a half side of 1, the point (10, 20) gives a crossing window from (9, 19) to (11, 21);
    // the point's own z is not used.
    const ads_point low = {point[0] - half, point[1] - half, 0.0};
    const ads_point high = {point[0] + half, point[1] + half, 0.0};
    return acedSSGet(L"_C", low, high, filter, ss) == RTNORM ? 1 : 0;
}

extern "C" VD_UTILITIES_API int vddbPickEntity(const wchar_t* prompt, AcDbObjectId& id, AcGePoint3d* point,
                                               BOOL monitor)
{
    return vddbPick(prompt, nullptr, id, point, monitor);
}

extern "C" VD_UTILITIES_API int vddbPickEntityWhisKwords(const wchar_t* prompt, const wchar_t* keywords,
                                                         AcDbObjectId& id, AcGePoint3d* point, BOOL monitor)
{
    // A null list is replaced by a non-null string, so vddbPick still calls acedInitGet before
    // each prompt, which it does not do for vddbPickEntity.
    return vddbPick(prompt, keywords != nullptr ? keywords : L"", id, point, monitor);
}

extern "C" VD_UTILITIES_API void vddbAdsNameToObjectId(const ads_name ss, AcArray<AcDbObjectId>& ids)
{
    // Emptied first, so an unreadable set gives an empty array. Members without an object id are
    // skipped, and ids can be shorter than the set.
    ids.setLogicalLength(0);
    Adesk::Int32 count = 0;
    if (acedSSLength(ss, &count) != RTNORM)
        return;
    for (Adesk::Int32 i = 0; i < count; ++i)
    {
        ads_name entity;
        AcDbObjectId id;
        if (acedSSName(ss, i, entity) == RTNORM && acdbGetObjectId(id, entity) == Acad::eOk)
            ids.append(id);
    }
}

// Frees the nodes but not the strings they point to, as vddbAddLayerEntities needs for its
// borrowed texts. The nodes must come from new; a null chain is fine.
extern "C" VD_UTILITIES_API void vdutRelResbuf(resbuf* chain)
{
    while (chain != nullptr)
    {
        resbuf* next = chain->rbnext;
        delete chain;
        chain = next;
    }
}

// low and high are written only when RTNORM is returned; otherwise the code says why the size
// could not be worked out.
extern "C" VD_UTILITIES_API int vdutGetAperture(const double point[2], double low[2], double high[2])
{
    double half = 0.0;
    const int rc = vddbSquareHalf(L"APERTURE", half);
    if (rc != RTNORM)
        return rc;
    low[0] = point[0] - half;
    low[1] = point[1] - half;
    high[0] = point[0] + half;
    high[1] = point[1] + half;
    return rc;
}

extern "C" VD_UTILITIES_API int vdutGetPickbox(AcGePoint3d& point, double low[3], double high[3])
{
    // Runs before the size is read, and on the caller's own point, so it has happened even when
    // the function then fails.
    vdutTransToUcs(point);
    double half = 0.0;
    const int rc = vddbSquareHalf(L"PICKBOX", half);
    if (rc != RTNORM)
        return rc;
    // All three axes get the same half side, so the result is a cube around the point, not a flat
    // square.
    for (int i = 0; i < 3; ++i)
    {
        low[i] = point[i] - half;
        high[i] = point[i] + half;
    }
    return rc;
}

extern "C" VD_UTILITIES_API int vdutInAperture(const double point[2], const double low[2], const double high[2])
{
    // The native test takes every coordinate by address.
    double px = point[0];
    double py = point[1];
    double x1 = low[0];
    double y1 = low[1];
    double x2 = high[0];
    double y2 = high[1];
    return VdMtRedirect::MM_KA4(&px, &py, &x1, &y1, &x2, &y2);
}

extern "C" VD_UTILITIES_API int vdutPntInScreen(const double point[2])
{
    double centre[3];
    double screen[3];
    double viewSize = 0.0;
    if (!vddbGetPointVar(L"VIEWCTR", centre) || !vddbGetRealVar(L"VIEWSIZE", viewSize) ||
        !vddbGetPointVar(L"SCREENSIZE", screen) || !(screen[1] > 0.0))
        return 0;
    // VIEWSIZE is the height of the view, so the width follows from the screen's proportions: 100
    // units on 1600 x 800 pixels give a half width of 100 x 1600 / 1600 = 100 and a half height of
    // 50. Points exactly on the border count as inside.
    const double halfWidth = viewSize * screen[0] / (2.0 * screen[1]);
    const double halfHeight = viewSize / 2.0;
    return centre[0] - halfWidth <= point[0] && point[0] <= centre[0] + halfWidth &&
                   centre[1] - halfHeight <= point[1] && point[1] <= centre[1] + halfHeight
               ? 1
               : 0;
}
