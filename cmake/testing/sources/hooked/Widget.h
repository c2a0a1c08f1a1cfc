// Widget.h: a shipped header of the hooked fixture tree.
struct Widget {
  int ListedHookForTesting() const;
};
