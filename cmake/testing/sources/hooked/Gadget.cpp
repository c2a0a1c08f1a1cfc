// Gadget.cpp: a shipped source of the hooked fixture tree.
int Plain();

int UnlistedHookForTesting() { return Plain(); }
