#pragma once
// AfxMessageBox: the class library's message box, with the host program's name as caption,
// shown through the host's message-box route (MessageBoxW). Answers the button chosen.

#include "win/WinTypes.h"

int AfxMessageBox(LPCTSTR text, UINT type = 0, UINT helpId = 0);
