/*
 * Holds the one polyline drawer of the process in a function-local static, empty until the setter
 * moves one in and returns its predecessor.
 */
#include "gi/GiPolylineDrawer.h"

#include <utility>

namespace
{
vdhost::GiPolylineDrawer& installedDrawer()
{
    static vdhost::GiPolylineDrawer drawer;
    return drawer;
}
} // namespace

vdhost::GiPolylineDrawer vdhost::setGiPolylineDrawer(GiPolylineDrawer drawer)
{
    GiPolylineDrawer previous = std::move(installedDrawer());
    installedDrawer() = std::move(drawer);
    return previous;
}

const vdhost::GiPolylineDrawer& vdhost::giPolylineDrawer()
{
    return installedDrawer();
}
