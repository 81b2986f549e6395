#pragma once
#include <mutex>

namespace OrvantaGames {

// One shared instance of a plain class, made on first request from any thread.
template <class T>
class Singleton {
public:
    static T& Instance() {
        std::lock_guard lock(lockObj);
        if (!instance) instance = new T();  // lives for the process
        return *instance;
    }

private:
    static inline T* instance = nullptr;
    static inline std::mutex lockObj;
};

}  // namespace OrvantaGames
