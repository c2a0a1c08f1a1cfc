// ZantiException.cpp: the engine's exception classes.
#include "engine/core/ZantiException.h"

CNullException::CNullException(const CString& message) { m_strMessage = message; }

const CString& CNullException::GetMessageText() const { return m_strMessage; }
