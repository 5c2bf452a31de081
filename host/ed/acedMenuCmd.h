#pragma once
// Menu commands sent by module code: acedMenuCmd takes the menu macro text that selects a menu
// page ("S=GROUP.PAGE"). The headless host has a screen menu only (no pull-down, image or
// button menus): it keeps the page shown, the pages shown before it (the screen menu's history,
// as deep as the editor keeps it) and the record of the commands sent, which tests read.

#include "db/resbuf.h"

#include <string>
#include <vector>

// "S=name" shows the screen menu page `name` and remembers the page it replaces; "S=" alone
// goes back to the page shown before (nothing when there is none). Names are kept as given
// (blanks around them removed). RTNORM; RTERROR for null, an empty text or any other section
// than S (which the host has no menu for); a refused command changes nothing and is not
// recorded.
int acedMenuCmd(const ACHAR* str);

namespace vdhost
{
// The standard page, shown at start and after resetScreenMenu.
inline constexpr const wchar_t* kStandardScreenMenu = L"ACAD.S";
// The page shown now.
const std::wstring& currentScreenMenu();
// Every accepted acedMenuCmd text since the last reset, in order.
const std::vector<std::wstring>& menuCommands();
// Back to the standard page with no history and no record.
void resetScreenMenu();
} // namespace vdhost
