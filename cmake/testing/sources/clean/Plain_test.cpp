// Plain_test.cpp: a test may name a hook.
int PlainForTesting();
