// Intrusive reference counting, the deferred-release pool and the create/init pattern every engine object follows.
#pragma once

#include <new>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Deletes the object when the count reaches zero.
    void release();
    // Hands one reference to the deferred-release pool, which drops it at the end of the frame.
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

protected:
    Ref() = default;

private:
    unsigned _referenceCount = 1;
};

// The pool drained by the Director at the end of every frame. Main thread only.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    // Releases every object added so far; objects added while clearing wait for the next clear.
    void clear();
    bool contains(const Ref* object) const;
    std::size_t size() const { return _objects.size(); }

private:
    AutoreleasePool() { _objects.reserve(256); _draining.reserve(256); }
    std::vector<Ref*> _objects;
    std::vector<Ref*> _draining;
};

// Allocates T, runs init(object), and hands it to the pool; deletes it and returns null when init fails.
template <class T, class Init>
T* createAndInitWith(Init&& init)
{
    T* object = new (std::nothrow) T();
    if (object && init(*object)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

// The same with the object's own init(args...).
template <class T, class... Args>
T* createAndInit(Args&&... args)
{
    return createAndInitWith<T>([&](T& object) { return object.init(std::forward<Args>(args)...); });
}

// Points slot at value, retaining value and releasing what slot held before.
template <class T>
void assignRetained(T*& slot, T* value)
{
    if (value == slot) {
        return;
    }
    if (value) {
        value->retain();
    }
    if (slot) {
        slot->release();
    }
    slot = value;
}

// Owning handle that retains on copy and releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o._p) {}
    RefPtr(RefPtr&& o) noexcept : _p(o._p) { o._p = nullptr; }
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(_p, o._p); return *this; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const T* p) const { return _p == p; }

private:
    T* _p = nullptr;
};

} // namespace engine

// Declares the usual `static T* create()` of a class whose init takes no arguments.
#define ENGINE_CREATE_FUNC(T) \
    static T* create() { return ::engine::createAndInit<T>(); }
