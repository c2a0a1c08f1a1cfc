/* ExportsFixture.c: a library exporting a listed name, an unlisted one and a test hook, for the
   tests of the export check (CheckExports.cmake). */
int listed_export(void) { return 1; }
int unlisted_export(void) { return 2; }
int HookForTesting(void) { return 3; }
