// BoardtagNoExport.cpp: a card-identification library without its export, for the tests of
// callers that must cope with one.
extern "C" __attribute__((visibility("default"))) int ZANTI_GetBoardtag(void) { return 1; }
