// ZantiException.h: the engine's exception classes, which carry a message text.
// Nothing in the program throws them (error paths return results); they are kept for callers
// that want a typed exception with a text.
#pragma once

#include "platform/base/CString.h"

// The base: the text field is empty after construction; subclasses say what the message is.
class CZantiException {
 public:
  virtual ~CZantiException() = default;
  virtual const CString& GetMessageText() const = 0;

 protected:
  CZantiException() = default;
  CZantiException(const CZantiException&) = default;
  CZantiException& operator=(const CZantiException&) = default;

  CString m_strMessage;
};

// A needed object or pointer was missing.
class CNullException : public CZantiException {
 public:
  explicit CNullException(const CString& message);
  const CString& GetMessageText() const override;
};
