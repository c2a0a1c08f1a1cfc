// Object.h: the engine's root class, which names a class and thereby its logger.
#pragma once

#include "platform/base/WinTypes.h"

namespace ZANTITV::BASE {

// Object: every engine class that logs derives from it and passes GetClassName to GetLogger.
// No virtual destructor on purpose: a class deleted through a base pointer declares its own.
class Object {
 public:
  // The class's own name, a constant text that lives as long as the program.
  virtual LPCWSTR GetClassName() const = 0;

 protected:
  Object() = default;
  Object(const Object&) = default;
  Object& operator=(const Object&) = default;
  ~Object() = default;
};

}  // namespace ZANTITV::BASE
