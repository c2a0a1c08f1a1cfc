/* HooksFixture.c: a static library with, when built with WITH_HOOK, a test hook no dynamic table
   would show, for the tests of the hook check (CheckExports.cmake with HOOKS_ONLY). */
int plain_entry(void) { return 1; }
#ifdef WITH_HOOK
__attribute__((visibility("hidden"))) int HiddenHookForTesting(void) { return 2; }
#endif
