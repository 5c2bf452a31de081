/*
 * Keeps a layout's plot rotation, name and block table record id, and files them in both the
 * binary and the DXF form. The binary form is a fixed sequence behind a version number; the DXF
 * form is split by subclass markers, the rotation under plot settings and the name and block under
 * the layout. Both readers collect into locals, check the rotation and only then set the members.
 * The class is registered through a static registrar object at the end.
 */
#include "db/AcDbLayout.h"

#include "db/AcDbDwgFiler.h"
#include "db/AcDbDxfFiler.h"
#include "db/DbClasses.h"
#include "db/resbuf.h"
#include "rx/RxClassRegistrar.h"

ACRX_DXF_DEFINE_MEMBERS(AcDbLayout, AcDbObject, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, LAYOUT,
                        ObjectDBX Classes)

namespace
{
// Version of the layout's own filed part.
constexpr Adesk::UInt32 kLayoutVersion = 1;

// The DXF writer and reader share these markers, so the text must match exactly on both sides.
const ACHAR* const kPlotSettingsSubclass = ACRX_T("AcDbPlotSettings");
const ACHAR* const kLayoutSubclass = ACRX_T("AcDbLayout");

// Takes an int so that numbers from a file can be tested before they are cast to PlotRotation. The
// range test relies on the enumerators being consecutive, 0 to 3.
bool isRotation(int value)
{
    return value >= AcDbLayout::k0degrees && value <= AcDbLayout::k270degrees;
}
} // namespace

AcDbLayout::AcDbLayout() = default;

AcDbLayout::~AcDbLayout() = default;

AcDbLayout::PlotRotation AcDbLayout::plotRotation() const
{
    assertReadEnabled();
    return m_plotRotation;
}

Acad::ErrorStatus AcDbLayout::setPlotRotation(PlotRotation rotation)
{
    // An enum argument can still hold a number outside its enumerators through a cast, hence the
    // test.
    if (!isRotation(rotation))
        return Acad::eInvalidInput;
    assertWriteEnabled();
    m_plotRotation = rotation;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::getLayoutName(const ACHAR*& name) const
{
    assertReadEnabled();
    // Points into the member without copying: the caller must not free it, and a later
    // setLayoutName or read may invalidate it.
    name = m_name.c_str();
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::setLayoutName(const ACHAR* name)
{
    if (name == nullptr)
        return Acad::eInvalidInput;
    assertWriteEnabled();
    // An empty name is accepted here, and no check is made that another layout has the same one.
    m_name = name;
    return Acad::eOk;
}

AcDbObjectId AcDbLayout::getBlockTableRecordId() const
{
    assertReadEnabled();
    return m_blockTableRecordId;
}

Acad::ErrorStatus AcDbLayout::setBlockTableRecordId(AcDbObjectId id)
{
    assertWriteEnabled();
    m_blockTableRecordId = id;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    filer->writeUInt32(kLayoutVersion);
    filer->writeInt16(static_cast<Adesk::Int16>(m_plotRotation));
    filer->writeString(m_name.c_str());
    // A soft pointer refers to the block without owning it or protecting it from a purge.
    filer->writeSoftPointerId(m_blockTableRecordId);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayout::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    if (version > kLayoutVersion)
        return Acad::eMakeMeProxy;
    Adesk::Int16 rotation = 0;
    ACHAR* name = nullptr;
    AcDbSoftPointerId block;
    filer->readInt16(&rotation);
    filer->readString(&name);
    filer->readSoftPointerId(&block);
    // Copied and freed at once, so the returns below need no cleanup of their own.
    const std::wstring text = name != nullptr ? name : L"";
    acutDelString(name);
    if (filer->filerStatus() != Acad::eOk)
        return filer->filerStatus();
    // Tested before the first assignment, so a bad rotation leaves all three members unchanged.
    if (!isRotation(rotation))
        return Acad::eInvalidInput;
    m_plotRotation = static_cast<PlotRotation>(rotation);
    m_name = text;
    m_blockTableRecordId = block;
    return Acad::eOk;
}

Acad::ErrorStatus AcDbLayout::dxfOutFields(AcDbDxfFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfOutFields(filer);
    if (es != Acad::eOk)
        return es;
    // The marker must come before the rotation: the reader demands it first and accepts code 73
    // only outside the layout part.
    filer->writeString(AcDb::kDxfSubclass, kPlotSettingsSubclass);
    filer->writeInt16(static_cast<AcDb::DxfCode>(73), static_cast<Adesk::Int16>(m_plotRotation));
    filer->writeString(AcDb::kDxfSubclass, kLayoutSubclass);
    filer->writeString(AcDb::kDxfText, m_name.c_str());
    filer->writeObjectId(AcDb::kDxfSoftPointerId, m_blockTableRecordId);
    return filer->filerStatus();
}

Acad::ErrorStatus AcDbLayout::dxfInFields(AcDbDxfFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dxfInFields(filer);
    if (es != Acad::eOk)
        return es;
    // This consumes the first marker, so the loop below starts inside the plot settings data.
    if (!filer->atSubclassData(kPlotSettingsSubclass))
        return filer->setError(Acad::eBadDxfSequence, ACRX_T("\nError: expected subclass marker %s"),
                               kPlotSettingsSubclass);
    // Groups absent from the data leave these starting values, which then replace whatever the
    // object held before.
    int rotation = k0degrees;
    std::wstring name;
    AcDbObjectId block;
    bool inLayout = false;
    for (;;)
    {
        resbuf item{};
        es = filer->readItem(&item);
        // The end of the object's data is the normal way out of the loop; another error returns at
        // once with the members untouched.
        if (es == Acad::eEndOfFile)
            break;
        if (es != Acad::eOk)
            return es;
        if (item.restype == AcDb::kDxfSubclass)
        {
            // The marker text is compared before it is freed. A marker other than AcDbLayout
            // switches the flag off again, so the name and block are taken only from the layout's
            // own part.
            inLayout = item.resval.rstring != nullptr && std::wstring(item.resval.rstring) == kLayoutSubclass;
            acutDelString(item.resval.rstring);
            continue;
        }
        // The same code can mean different things in different subclasses: 73 = 1 before the
        // AcDbLayout marker sets the rotation to 1, while a 73 after it is ignored.
        if (!inLayout && item.restype == 73)
            rotation = item.resval.rint;
        else if (inLayout && item.restype == AcDb::kDxfText)
        {
            name = item.resval.rstring != nullptr ? item.resval.rstring : L"";
            acutDelString(item.resval.rstring);
        }
        else if (inLayout && item.restype == AcDb::kDxfSoftPointerId)
            acdbGetObjectId(block, item.resval.rlname);
        else if (item.restype >= 0 && item.restype < 10 && item.restype != AcDb::kDxfText)
            acutDelString(item.resval.rstring);
    }
    // A rotation of 4, for example, fails here with a message, before the members are set.
    if (!isRotation(rotation))
        return filer->setError(Acad::eInvalidInput, ACRX_T("\nError: plot rotation %d outside 0..3"), rotation);
    m_plotRotation = static_cast<PlotRotation>(rotation);
    m_name = name;
    m_blockTableRecordId = block;
    return Acad::eOk;
}

namespace
{
void registerLayoutClass()
{
    // Its parents first, whichever library part registers first.
    vdhost::registerDbObjectClasses();
    // Registration comes after the parents because a runtime class is linked to its parent class
    // when it is set up.
    AcDbLayout::rxInit();
}

// Constructed during static initialisation, which hands the function over without an explicit call
// from other code.
vdhost::RxClassRegistrar registrar(&registerLayoutClass);
} // namespace
