#pragma once
// The pictures the base module's controls load by number: the pick (bitmap 5005) and select
// (5006) button images, the list controls' cell cursor (cursor 2017), the menus' check mark
// (icon 3009) and the tool window's caption buttons (icons 3008 and 3011: the pin standing and
// lying, 3010: help). They are drawn here in code and entered into the base module's resource
// table on first use.

// Enters the pictures into the base module's table when they are not there yet.
void vdbsEnsureUiPictures();
