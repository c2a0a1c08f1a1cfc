// Boardtag.cpp: placeholder until the export lands.
