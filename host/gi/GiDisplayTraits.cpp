#include "gi/GiDisplayTraits.h"

void vdhost::GiDisplayTraits::setColor(const Adesk::UInt16 color)
{
    // An index outside 0..256 is refused by the colour and leaves the trait as it was.
    m_values.color.setColorIndex(static_cast<Adesk::Int16>(color));
}

Adesk::UInt16 vdhost::GiDisplayTraits::color() const
{
    return static_cast<Adesk::UInt16>(m_values.color.colorIndex());
}
