#pragma once
// The base module's string table and pictures, registered for its instance by its DLL entry
// while it is loaded.

#include "win/WinTypes.h"

// Registers the strings, the product icon (3000) and the other pictures of the base module for
// `instance`; vdbsUnregisterResources takes them back.
void vdbsRegisterResources(HINSTANCE instance);
void vdbsUnregisterResources(HINSTANCE instance);
