#pragma once
// Output to the command line and alerts. The headless host keeps the command-line text in a
// buffer that tests read (and optionally echoes it to stdout); alerts are kept as a list.

#include "rx/AcadErrorStatus.h"
#include "rx/AdeskTypes.h"

#include <string>
#include <vector>

// printf-style (the host's formatting core: %s takes a wide string); answers the number of
// characters written.
int acutPrintf(const ACHAR* format, ...);
// Writes the text as it is (no formatting); RTNORM.
int acedPrompt(const ACHAR* text);
// An alert box in a windowed host; here the message is kept (alertMessages).
// RTNORM.
int acedAlert(const ACHAR* text);
// Shows a fresh command prompt ("Команда: " on a line of its own), as the host does once a
// dialog has given the editor back; eOk.
Acad::ErrorStatus acedPostCommandPrompt();

namespace vdhost
{
const std::wstring& commandLineText();
void clearCommandLine();
const std::vector<std::wstring>& alertMessages();
void clearAlertMessages();
// Also write command-line output to stdout (UTF-8); off by default.
void setCommandLineEcho(bool echo);
} // namespace vdhost
