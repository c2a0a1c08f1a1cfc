// NamedObject_private.h: the find-or-create step shared by every named kernel-object kind.
#pragma once

#include <memory>
#include <string>

#include "platform/sys/KernelObject_private.h"

namespace zplatform::sys::detail {

// The find-or-create step shared by every named object kind. make() builds a new object;
// it may fail (nullptr, error already set). Sets the last error as CreateEvent/CreateMutex do.
template <typename T, typename Make>
HANDLE CreateNamed(LPCWSTR lpName, Make make) {
  if (!lpName || !*lpName) {
    std::shared_ptr<T> obj = make(L"");
    if (!obj) return nullptr;
    HANDLE h = InsertHandle(obj);
    if (h) SetLastError(ERROR_SUCCESS);
    return h;
  }
  const std::wstring name = NormaliseObjectName(lpName);
  std::lock_guard<std::mutex> named(NamedObjectsMutex());
  if (auto existing = FindNamedObject(name)) {
    auto typed = std::dynamic_pointer_cast<T>(existing);
    if (!typed) {
      SetLastError(ERROR_INVALID_HANDLE);
      return nullptr;
    }
    HANDLE h = InsertHandle(typed);
    if (h) SetLastError(ERROR_ALREADY_EXISTS);
    return h;
  }
  bool existedElsewhere = false;
  std::shared_ptr<T> obj = make(name, &existedElsewhere);
  if (!obj) return nullptr;
  RegisterNamedObject(name, obj);
  HANDLE h = InsertHandle(obj);
  if (h) SetLastError(existedElsewhere ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
  return h;
}

template <typename T>
HANDLE OpenNamed(LPCWSTR lpName) {
  if (!lpName || !*lpName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::lock_guard<std::mutex> named(NamedObjectsMutex());
  auto existing = FindNamedObject(NormaliseObjectName(lpName));
  if (!existing) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  auto typed = std::dynamic_pointer_cast<T>(existing);
  if (!typed) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return InsertHandle(typed);
}

}  // namespace zplatform::sys::detail
