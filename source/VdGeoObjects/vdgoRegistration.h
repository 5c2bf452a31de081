#pragma once
// The application text every geology class registers (the host shows it for proxies of the
// class): the module name in double quotes with three fields, each after six tabs and a blank
// (no blank for the site, the geology sample line and the settings, as they were always
// written), a "|", a label padded with blanks to 18 characters and its value.

#define VDGO_APP_FIELDS(BLANK, DESCRIPTION)                                                                  \
    L"\"VdGeoObjects"                                                                                        \
    L"\t\t\t\t\t"                                                                                            \
    L"\t" BLANK L"|Product Desc:     " DESCRIPTION L"\t\t\t\t\t\t" BLANK L"|Company:          Vardino"       \
    L"\t\t\t\t\t\t" BLANK L"|WEB Address:      www.vardino.ru\""

#define VDGO_APP_TEXT(DESCRIPTION) VDGO_APP_FIELDS(L" ", DESCRIPTION)
#define VDGO_APP_TEXT_NO_BLANK(DESCRIPTION) VDGO_APP_FIELDS(L"", DESCRIPTION)
