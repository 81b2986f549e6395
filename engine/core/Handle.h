#pragma once
#include <memory>

namespace engine {

// Shared between an engine object and every handle to it; cleared when the
// object is destroyed, so a handle never dangles.
struct LifeToken {
    bool alive = true;
};

// Base of nodes and components: an identity that knows whether it still lives.
class Object {
public:
    Object() : life_(std::make_shared<LifeToken>()) {}
    virtual ~Object() { life_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    bool alive() const { return life_->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return life_; }
    int instanceId() const { return id_; }

protected:
    void markDead() { life_->alive = false; }

private:
    std::shared_ptr<LifeToken> life_;
    int id_ = nextId();
    static int nextId() {
        static int n = 0;
        return ++n;
    }
};

// A reference to an engine object that reads empty once the object is destroyed.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* p) : ptr_(p), life_(p ? p->lifeToken() : nullptr) {}
    template <class U>
    Handle(const Handle<U>& o) : ptr_(o.rawUnchecked()), life_(o.token()) {}

    T* get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Handle& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    T* rawUnchecked() const { return ptr_; }
    const std::shared_ptr<LifeToken>& token() const { return life_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

}  // namespace engine
