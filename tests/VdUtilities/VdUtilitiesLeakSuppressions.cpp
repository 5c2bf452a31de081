// Fontconfig keeps a cache of the system's fonts for the life of the process, which Qt's text
// layout fills when the dialog helpers' tests fill combo and list boxes; the leak checker is
// told to leave it alone.

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig\n";
}
