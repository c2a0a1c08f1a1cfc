// Plain.cpp: a shipped source of the source hook check's clean fixture tree.
int Plain() { return 1; }
