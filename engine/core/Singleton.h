// Singleton.h: the engine's single-instance template (GetInstance creates, ReleaseInstance ends).
#pragma once

#include <mutex>

namespace ZANTITV::BASE {

// Singleton<T>: T derives from Singleton<T> and befriends it so that only GetInstance makes one.
// GetInstance may be called from any thread; ReleaseInstance only while no other thread uses the
// instance (the owner's exit path).
template <class T>
class Singleton {
 public:
  // The instance, made on first use; a later call after ReleaseInstance starts afresh.
  static T* GetInstance() {
    std::lock_guard<std::mutex> lock(InstanceMutex());
    if (!s_pInstance) s_pInstance = new T();
    return s_pInstance;
  }
  // Destroys the instance if there is one.
  static void ReleaseInstance() {
    T* instance = nullptr;
    {
      std::lock_guard<std::mutex> lock(InstanceMutex());
      instance = s_pInstance;
      s_pInstance = nullptr;
    }
    delete instance;
  }
  // The instance without making one; null when none exists.
  static T* PeekInstance() {
    std::lock_guard<std::mutex> lock(InstanceMutex());
    return s_pInstance;
  }

  Singleton(const Singleton&) = delete;
  Singleton& operator=(const Singleton&) = delete;

 protected:
  Singleton() = default;
  virtual ~Singleton() = default;

 private:
  static std::mutex& InstanceMutex() {
    static std::mutex mutex;
    return mutex;
  }
  inline static T* s_pInstance = nullptr;
};

}  // namespace ZANTITV::BASE
