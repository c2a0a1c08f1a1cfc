# platform/sys: POSIX threads, dlopen and the C library; nothing else to link.
