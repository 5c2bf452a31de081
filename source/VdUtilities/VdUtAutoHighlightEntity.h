#pragma once
// VdUtAutoHighlightEntity: keeps one entity highlighted on screen for as long as the object
// lives. It highlights the entity when it is made and unhighlights it when it goes (redraw
// modes 3 and 4); a null id does nothing. Assignment copies the id and changes nothing on
// screen.

#include "VdUtilitiesExport.h"

#include "db/AcDbObjectId.h"

class VD_UTILITIES_API VdUtAutoHighlightEntity
{
public:
    explicit VdUtAutoHighlightEntity(const AcDbObjectId& id);
    ~VdUtAutoHighlightEntity();
    VdUtAutoHighlightEntity(const VdUtAutoHighlightEntity&) = delete;
    VdUtAutoHighlightEntity& operator=(const VdUtAutoHighlightEntity& other) = default;

    void highlight() const;
    void unhighlight() const;
    AcDbObjectId entityId() const { return m_id; }

private:
    // Redraws the entity in the mode; nothing for a null id.
    void redraw(int mode) const;

    AcDbObjectId m_id;
};
