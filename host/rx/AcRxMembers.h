#pragma once
// The members every run-time class declares and defines.
//
//   class MODULE_EXPORT VdDbThing : public AcDbEntity
//   {
//   public:
//       ACRX_DECLARE_MEMBERS(VdDbThing);
//       ...
//   };
//   ACRX_DXF_DEFINE_MEMBERS(VdDbThing, AcDbEntity, 29, 6, 3071, VDDBTHING, VdObjects|Caption)
//
// The export macro goes in front of the class name, so the static members and rxInit are
// exported with the class from a module built with hidden visibility.
//
// desc() answers the static class pointer gpDesc, filled from the class dictionary while it is
// null. rxInit() registers the class by the rule of vdhost::rxInitClass: a second rxInit with
// the class still registered does nothing, another class under the name aborts with "Class
// mismatch", and after deleteAcRxClass a new rxInit makes the class anew. The parent is named
// by its class name, so it must be registered first.

#include "rx/AcRxClass.h"
#include "rx/acrxRegistry.h"

#define ACRX_DECLARE_MEMBERS(CLASS_NAME)                                                                     \
public:                                                                                                      \
    static AcRxClass* gpDesc;                                                                                \
    static AcRxClass* desc();                                                                                \
    static CLASS_NAME* cast(const AcRxObject* inPtr)                                                         \
    {                                                                                                        \
        return (inPtr != nullptr && inPtr->isKindOf(CLASS_NAME::desc()))                                     \
                   ? static_cast<CLASS_NAME*>(const_cast<AcRxObject*>(inPtr))                                \
                   : nullptr;                                                                                \
    }                                                                                                        \
    AcRxClass* isA() const override;                                                                         \
    static void rxInit();                                                                                    \
    static void rxInit(AppNameChangeFuncPtr appNameChangeFunc)

// gpDesc, desc() and isA().
#define VD_ACRX_DEFINE_DESC(CLASS_NAME)                                                                      \
    AcRxClass* CLASS_NAME::gpDesc = nullptr;                                                                 \
    AcRxClass* CLASS_NAME::desc()                                                                            \
    {                                                                                                        \
        if (CLASS_NAME::gpDesc == nullptr)                                                                   \
            vdhost::rxAdoptClass(CLASS_NAME::gpDesc, ACRX_T(#CLASS_NAME));                                   \
        return CLASS_NAME::gpDesc;                                                                           \
    }                                                                                                        \
    AcRxClass* CLASS_NAME::isA() const                                                                       \
    {                                                                                                        \
        return CLASS_NAME::desc();                                                                           \
    }

// The two rxInit forms with the given registration values.
#define VD_ACRX_DEFINE_RXINIT(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION, PROXY_FLAGS,       \
                              CONSTRUCTOR, DXF_NAME, APP_NAME)                                               \
    void CLASS_NAME::rxInit()                                                                                \
    {                                                                                                        \
        CLASS_NAME::rxInit(nullptr);                                                                         \
    }                                                                                                        \
    void CLASS_NAME::rxInit(AppNameChangeFuncPtr appNameChangeFunc)                                          \
    {                                                                                                        \
        vdhost::rxInitClass(CLASS_NAME::gpDesc, ACRX_T(#CLASS_NAME), ACRX_T(#PARENT_CLASS), DWG_VERSION,     \
                            MAINTENANCE_VERSION, PROXY_FLAGS, CONSTRUCTOR, DXF_NAME, APP_NAME,               \
                            appNameChangeFunc);                                                              \
    }

// A class without a pseudo-constructor (abstract or not made by name); versions and proxy
// flags 0, no DXF or application name.
#define ACRX_NO_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS)                                                \
    VD_ACRX_DEFINE_DESC(CLASS_NAME)                                                                          \
    VD_ACRX_DEFINE_RXINIT(CLASS_NAME, PARENT_CLASS, 0, 0, 0, nullptr, nullptr, nullptr)

// A class with a pseudo-constructor (the default constructor). VERNO takes the place of the
// proxy flags, as in the short form of newAcRxClass (name, parent, flags, constructor);
// versions 0, no DXF or application name.
#define ACRX_CONS_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, VERNO)                                            \
    VD_ACRX_DEFINE_DESC(CLASS_NAME)                                                                          \
    VD_ACRX_DEFINE_RXINIT(                                                                                   \
        CLASS_NAME, PARENT_CLASS, 0, 0, VERNO, []() -> AcRxObject* { return new CLASS_NAME(); }, nullptr,    \
        nullptr)

// A database class filed to DWG and DXF: pseudo-constructor (the default constructor), DWG
// version and maintenance release, proxy flags, and the DXF name and application name written
// as bare tokens (stored as their text, e.g. VDDBLINE -> L"VDDBLINE"). An application name
// may hold '|'-separated fields; they are kept as written, except for blanks next to a '|',
// which code formatting adds around the operator (see vdhost::rxFieldsFromTokens).
#define ACRX_DXF_DEFINE_MEMBERS(CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION, PROXY_FLAGS,     \
                                DXF_NAME, APP)                                                               \
    VD_ACRX_DEFINE_DESC(CLASS_NAME)                                                                          \
    VD_ACRX_DEFINE_RXINIT(                                                                                   \
        CLASS_NAME, PARENT_CLASS, DWG_VERSION, MAINTENANCE_VERSION, PROXY_FLAGS,                             \
        []() -> AcRxObject* { return new CLASS_NAME(); }, ACRX_T(#DXF_NAME),                                 \
        vdhost::rxFieldsFromTokens(ACRX_T(#APP)).c_str())
