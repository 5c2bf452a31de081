#pragma once
// CGdiObject: the base of pens, brushes, fonts and bitmaps. Its handle names the object
// itself, so CDC::SelectObject and the FromHandle functions find it again.

#include "mfc/CObject.h"
#include "win/WinTypes.h"

class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    CGdiObject() = default;
    ~CGdiObject() override = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;

    // Releases what the object holds; FALSE when it held nothing.
    virtual BOOL DeleteObject();
    HANDLE GetSafeHandle() const { return m_hObject; }

    // Non-null while the object holds a pen, brush, font or bitmap.
    HANDLE m_hObject = nullptr;

protected:
    void markCreated() { m_hObject = static_cast<HANDLE>(this); }
};
