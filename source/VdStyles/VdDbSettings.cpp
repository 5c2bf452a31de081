/*
 * Files values that live as members of derived objects, each under a name. Registration fills
 * three parallel arrays with name, type and member address; writing walks them and stores what
 * each member holds at that moment. Reading takes the stored entries one by one, looks each name
 * up in the arrays and passes the value to apply, which converts it into the member. Registration
 * therefore has to come before reading, because an entry whose name is not yet in the arrays is
 * dropped.
 */
#include "VdDbSettings.h"

#include "vdstStoreFunctions.h"

#include "db/AcDbDwgFiler.h"

#include <climits>
#include <cmath>

ACRX_DXF_DEFINE_MEMBERS(VdDbSettings, AcDbObject, 29, 6, 3071, VDDBSETTINGS, VdStyles | Хранилище установок)

namespace vdDbSettings
{
// The version the record carries.
constexpr Adesk::UInt32 kStoredVersion = 30;

// A stored value, held until its name is looked up.
struct StoredValue
{
    // Matches no ValueType, so a value whose type was not read fits no member.
    int type = -1;
    Adesk::Int32 integer = 0;
    double real = 0.0;
    CString text;
    AcDbHardPointerId id;
};

// Stores the value into the member registered with the type; false when the two types do
// not fit together.
bool apply(const StoredValue& stored, int memberType, void* member)
{
    // The member type decides how the untyped address is cast back, so it must be the type the
    // address was registered with.
    switch (memberType)
    {
    // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3. The finite and range tests
    // come before lround because it has no defined result for NaN or for values outside its range.
    // The limit is symmetric: 2147483647.0 is taken, -2147483648.0 is refused.
    case VdDbSettings::kValueInteger:
        if (stored.type == VdDbSettings::kValueInteger)
            *static_cast<int*>(member) = stored.integer;
        else if (stored.type == VdDbSettings::kValueDouble && std::isfinite(stored.real) &&
                 std::fabs(stored.real) <= static_cast<double>(INT_MAX))
            *static_cast<int*>(member) = static_cast<int>(std::lround(stored.real));
        else
            return false;
        return true;
    // Every 32-bit integer has an exact double, so this direction needs no range test.
    case VdDbSettings::kValueDouble:
        if (stored.type == VdDbSettings::kValueDouble)
            *static_cast<double*>(member) = stored.real;
        else if (stored.type == VdDbSettings::kValueInteger)
            *static_cast<double*>(member) = stored.integer;
        else
            return false;
        return true;
    case VdDbSettings::kValueString:
        if (stored.type != VdDbSettings::kValueString)
            return false;
        *static_cast<CString*>(member) = stored.text;
        return true;
    case VdDbSettings::kValueObjectId:
        if (stored.type != VdDbSettings::kValueObjectId)
            return false;
        *static_cast<AcDbObjectId*>(member) = stored.id;
        return true;
    default:
        return false;
    }
}
} // namespace vdDbSettings

VdDbSettings::VdDbSettings() = default;

VdDbSettings::~VdDbSettings() = default;

void VdDbSettings::createDefault(AcDbDatabase* /*db*/) {}

void VdDbSettings::registerValue(const CString& name, int* value)
{
    assertWriteEnabled();
    append(name, kValueInteger, value);
}

void VdDbSettings::registerValue(const CString& name, double* value)
{
    assertWriteEnabled();
    append(name, kValueDouble, value);
}

void VdDbSettings::registerValue(const CString& name, CString* value)
{
    assertWriteEnabled();
    append(name, kValueString, value);
}

void VdDbSettings::registerValue(const CString& name, AcDbObjectId* value)
{
    assertWriteEnabled();
    append(name, kValueObjectId, value);
}

// The pointer must really address an object of the type named by the argument; void* carries
// nothing to check that against.
void VdDbSettings::registerValue(const CString& name, ValueType type, void* value)
{
    assertWriteEnabled();
    switch (type)
    {
    case kValueInteger:
        registerValue(name, static_cast<int*>(value));
        break;
    case kValueDouble:
        registerValue(name, static_cast<double*>(value));
        break;
    case kValueString:
        registerValue(name, static_cast<CString*>(value));
        break;
    case kValueObjectId:
        registerValue(name, static_cast<AcDbObjectId*>(value));
        break;
    default:
        break;
    }
}

// A null address or a known name leaves the arrays untouched. Otherwise the three grow together,
// so that one index gives the name, type and address of the same value.
void VdDbSettings::append(const CString& name, ValueType type, void* value)
{
    if (value == nullptr || indexOf(name) >= 0)
        return;
    m_names.append(name);
    m_types.append(type);
    m_members.append(value);
}

// A linear, case-sensitive search; -1 means the name is not registered.
int VdDbSettings::indexOf(const CString& name) const
{
    for (int i = 0; i < m_names.length(); ++i)
        if (m_names[i] == name)
            return i;
    return -1;
}

Acad::ErrorStatus VdDbSettings::dwgOutFields(AcDbDwgFiler* filer) const
{
    assertReadEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgOutFields(filer);
    if (es != Acad::eOk)
        return es;
    if ((es = filer->writeUInt32(vdDbSettings::kStoredVersion)) != Acad::eOk)
        return es;
    // Entries go out in registration order, but the reader matches them by name, so a changed
    // order of registration loses no values.
    filer->writeInt32(m_names.length());
    for (int i = 0; i < m_names.length(); ++i)
    {
        filer->writeString(m_names[i]);
        filer->writeInt32(m_types[i]);
        // The type is written ahead of the content because the reader needs it to pick the
        // matching read call; each case here must keep its counterpart in dwgInFields.
        switch (m_types[i])
        {
        case kValueInteger:
            filer->writeInt32(*static_cast<const int*>(m_members[i]));
            break;
        case kValueDouble:
            filer->writeDouble(*static_cast<const double*>(m_members[i]));
            break;
        case kValueString:
            filer->writeString(*static_cast<const CString*>(m_members[i]));
            break;
        case kValueObjectId:
            filer->writeHardPointerId(*static_cast<const AcDbObjectId*>(m_members[i]));
            break;
        default:
            break;
        }
    }
    return filer->filerStatus();
}

Acad::ErrorStatus VdDbSettings::dwgInFields(AcDbDwgFiler* filer)
{
    assertWriteEnabled();
    Acad::ErrorStatus es = AcDbObject::dwgInFields(filer);
    if (es != Acad::eOk)
        return es;
    Adesk::UInt32 version = 0;
    if ((es = filer->readUInt32(&version)) != Acad::eOk)
        return es;
    // Tested before the count, so a refused record leaves the registered members as they were.
    if (version == 1 || version > vdDbSettings::kStoredVersion)
        return Acad::eMakeMeProxy;
    if (version == 0)
        return Acad::eOk;
    Adesk::Int32 count = 0;
    if ((es = filer->readInt32(&count)) != Acad::eOk)
        return es;
    // Each entry is at least a name and a type.
    if (!vdstFilerHolds(filer, count, 2))
    {
        // The failure is set on the filer as well as returned, so code that looks only at the
        // filer's status sees it too.
        filer->setFilerStatus(Acad::eFilerError);
        return Acad::eFilerError;
    }
    for (Adesk::Int32 i = 0; i < count && filer->filerStatus() == Acad::eOk; ++i)
    {
        const CString name = vdstReadString(filer);
        vdDbSettings::StoredValue stored;
        Adesk::Int32 type = -1;
        filer->readInt32(&type);
        stored.type = type;
        // The content is read by its stored type and before the name is looked up. An entry that
        // nobody registered must still be consumed, or the next read would start in the middle of
        // it.
        switch (type)
        {
        case kValueInteger:
            filer->readInt32(&stored.integer);
            break;
        case kValueDouble:
            filer->readDouble(&stored.real);
            break;
        case kValueString:
            stored.text = vdstReadString(filer);
            break;
        case kValueObjectId:
            filer->readHardPointerId(&stored.id);
            break;
        default:
            break;
        }
        // A half-read entry is not applied; members set by earlier entries keep their new values.
        if (filer->filerStatus() != Acad::eOk)
            break;
        const int index = indexOf(name);
        // The result of apply is not needed: a stored integer 2 reaches a double member as 2.0,
        // while a stored string leaves that member alone and the loop goes on.
        if (index >= 0)
            vdDbSettings::apply(stored, m_types[index], m_members[index]);
    }
    return filer->filerStatus();
}
