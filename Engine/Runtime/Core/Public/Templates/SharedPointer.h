// Reference-counted pointers with the engine's names, thin wrappers over std::shared_ptr and
// std::weak_ptr:
// - TSharedPtr<T>: shared ownership, may be null (IsValid, Get, Reset, ToSharedRef).
// - TSharedRef<T>: shared ownership, never null; made by MakeShared or ToSharedRef.
// - TWeakPtr<T>: does not own; Pin() gives a TSharedPtr that is null once the object is gone.
// - TSharedFromThis<T>: a base that lets an object owned by shared pointers hand out more of them
//   (AsShared, AsWeak); the object must be owned by a shared pointer when those are called.
// Counting is thread-safe whatever the ESPMode argument says.
#pragma once

#include "CoreTypes.h"
#include "Templates/TypeHash.h"

#include <memory>
#include <type_traits>
#include <utility>

enum class ESPMode : uint8
{
    NotThreadSafe = 0,
    ThreadSafe = 1
};

template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe> class TSharedRef;
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe> class TSharedPtr;
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe> class TWeakPtr;

namespace SharedPointerInternals
{
// A raw pointer on its way into shared ownership (see MakeShareable).
template <typename ObjectType> struct TRawPtrProxy
{
    ObjectType* Object;
};
} // namespace SharedPointerInternals

template <typename ObjectType, ESPMode Mode> class TSharedRef
{
    template <typename, ESPMode> friend class TSharedRef;
    template <typename, ESPMode> friend class TSharedPtr;

public:
    using ElementType = ObjectType;

    TSharedRef(const TSharedRef&) = default;
    TSharedRef& operator=(const TSharedRef&) = default;

    template <typename OtherType>
    requires std::is_convertible_v<OtherType*, ObjectType*>
    TSharedRef(const TSharedRef<OtherType, Mode>& Other) : Pointer(Other.Pointer)
    {
    }

    // Takes ownership of a new object, which must not be null.
    template <typename OtherType>
    requires std::is_convertible_v<OtherType*, ObjectType*>
    explicit TSharedRef(OtherType* Object) : Pointer(Object) { check(Object != nullptr); }

    template <typename OtherType>
    TSharedRef(SharedPointerInternals::TRawPtrProxy<OtherType> Proxy) : Pointer(Proxy.Object)
    {
        check(Proxy.Object != nullptr);
    }

    // Wraps a std::shared_ptr, which must not be null.
    static TSharedRef FromStd(std::shared_ptr<ObjectType> InPointer)
    {
        check(InPointer != nullptr);
        return TSharedRef(std::move(InPointer), 0);
    }

    ObjectType& Get() const { return *Pointer; }
    ObjectType& operator*() const { return *Pointer; }
    ObjectType* operator->() const { return Pointer.get(); }
    bool IsValid() const { return true; }
    bool IsUnique() const { return Pointer.use_count() == 1; }
    int32 GetSharedReferenceCount() const { return static_cast<int32>(Pointer.use_count()); }
    TSharedPtr<ObjectType, Mode> ToSharedPtr() const { return TSharedPtr<ObjectType, Mode>(*this); }
    TWeakPtr<ObjectType, Mode> ToWeakPtr() const { return TWeakPtr<ObjectType, Mode>(*this); }
    const std::shared_ptr<ObjectType>& GetStdPointer() const { return Pointer; }

    template <typename OtherType> bool operator==(const TSharedRef<OtherType, Mode>& Other) const
    {
        return Pointer == Other.Pointer;
    }

private:
    TSharedRef(std::shared_ptr<ObjectType> InPointer, int) : Pointer(std::move(InPointer)) {}

    std::shared_ptr<ObjectType> Pointer;
};

template <typename ObjectType, ESPMode Mode> class TSharedPtr
{
    template <typename, ESPMode> friend class TSharedPtr;
    template <typename, ESPMode> friend class TWeakPtr;

public:
    using ElementType = ObjectType;

    TSharedPtr() = default;
    TSharedPtr(std::nullptr_t) {}

    template <typename OtherType>
    requires std::is_convertible_v<OtherType*, ObjectType*>
    TSharedPtr(const TSharedPtr<OtherType, Mode>& Other) : Pointer(Other.Pointer)
    {
    }

    template <typename OtherType>
    requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(TSharedPtr<OtherType, Mode>&& Other)
        : Pointer(std::move(Other.Pointer))
    {
    }

    template <typename OtherType>
    requires std::is_convertible_v<OtherType*, ObjectType*>
    TSharedPtr(const TSharedRef<OtherType, Mode>& Other) : Pointer(Other.GetStdPointer())
    {
    }

    // Takes ownership of a new object (or holds nothing for null).
    template <typename OtherType>
    requires std::is_convertible_v<OtherType*, ObjectType*>
    explicit TSharedPtr(OtherType* Object) : Pointer(Object) {}

    template <typename OtherType>
    TSharedPtr(SharedPointerInternals::TRawPtrProxy<OtherType> Proxy) : Pointer(Proxy.Object)
    {
    }

    template <typename OtherType>
    requires std::is_convertible_v<OtherType*, ObjectType*> TSharedPtr(std::shared_ptr<OtherType> InPointer)
        : Pointer(std::move(InPointer))
    {
    }

    ObjectType* Get() const { return Pointer.get(); }
    bool IsValid() const { return Pointer != nullptr; }
    explicit operator bool() const { return Pointer != nullptr; }
    bool IsUnique() const { return Pointer.use_count() == 1; }
    int32 GetSharedReferenceCount() const { return static_cast<int32>(Pointer.use_count()); }
    void Reset() { Pointer.reset(); }

    ObjectType& operator*() const
    {
        check(IsValid());
        return *Pointer;
    }

    ObjectType* operator->() const
    {
        check(IsValid());
        return Pointer.get();
    }

    // The same object as a never-null reference; the pointer must be valid.
    TSharedRef<ObjectType, Mode> ToSharedRef() const
    {
        return TSharedRef<ObjectType, Mode>::FromStd(Pointer);
    }

    const std::shared_ptr<ObjectType>& GetStdPointer() const { return Pointer; }

    template <typename OtherType> bool operator==(const TSharedPtr<OtherType, Mode>& Other) const
    {
        return Pointer == Other.Pointer;
    }

    bool operator==(std::nullptr_t) const { return Pointer == nullptr; }

private:
    std::shared_ptr<ObjectType> Pointer;
};

template <typename ObjectType, ESPMode Mode> class TWeakPtr
{
    template <typename, ESPMode> friend class TWeakPtr;

public:
    using ElementType = ObjectType;

    TWeakPtr() = default;
    TWeakPtr(std::nullptr_t) {}

    template <typename OtherType>
    requires std::is_convertible_v<OtherType*, ObjectType*>
    TWeakPtr(const TSharedPtr<OtherType, Mode>& Shared) : Pointer(Shared.GetStdPointer())
    {
    }

    template <typename OtherType>
    requires std::is_convertible_v<OtherType*, ObjectType*>
    TWeakPtr(const TSharedRef<OtherType, Mode>& Shared) : Pointer(Shared.GetStdPointer())
    {
    }

    template <typename OtherType>
    requires std::is_convertible_v<OtherType*, ObjectType*> TWeakPtr(const TWeakPtr<OtherType, Mode>& Other)
        : Pointer(Other.Pointer)
    {
    }

    // A shared pointer to the object, or null once it has been destroyed.
    TSharedPtr<ObjectType, Mode> Pin() const { return TSharedPtr<ObjectType, Mode>(Pointer.lock()); }
    bool IsValid() const { return !Pointer.expired(); }
    void Reset() { Pointer.reset(); }

    // Whether both refer to the same (live) object.
    template <typename OtherType> bool HasSameObject(const OtherType* Other) const
    {
        return Pin().Get() == Other;
    }

    template <typename OtherType> bool operator==(const TWeakPtr<OtherType, Mode>& Other) const
    {
        return !Pointer.owner_before(Other.Pointer) && !Other.Pointer.owner_before(Pointer);
    }

private:
    std::weak_ptr<ObjectType> Pointer;
};

// Base for objects that hand out shared pointers to themselves.
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe>
class TSharedFromThis : public std::enable_shared_from_this<ObjectType>
{
public:
    TSharedRef<ObjectType, Mode> AsShared()
    {
        return TSharedRef<ObjectType, Mode>::FromStd(this->shared_from_this());
    }
    TSharedRef<const ObjectType, Mode> AsShared() const
    {
        return TSharedRef<const ObjectType, Mode>::FromStd(this->shared_from_this());
    }
    TWeakPtr<ObjectType, Mode> AsWeak() { return TWeakPtr<ObjectType, Mode>(AsShared()); }
    TWeakPtr<const ObjectType, Mode> AsWeak() const { return TWeakPtr<const ObjectType, Mode>(AsShared()); }

    bool DoesSharedInstanceExist() const { return !this->weak_from_this().expired(); }

protected:
    TSharedFromThis() = default;
    TSharedFromThis(const TSharedFromThis&) = default;
    TSharedFromThis& operator=(const TSharedFromThis&) { return *this; }
    ~TSharedFromThis() = default;
};

// Constructs an object owned by a new shared reference.
template <typename ObjectType, ESPMode Mode = ESPMode::ThreadSafe, typename... ArgTypes>
TSharedRef<ObjectType, Mode> MakeShared(ArgTypes&&... Args)
{
    return TSharedRef<ObjectType, Mode>::FromStd(
        std::make_shared<ObjectType>(std::forward<ArgTypes>(Args)...));
}

// Marks a new raw pointer for shared ownership: `TSharedPtr<FThing> Thing = MakeShareable(new FThing)`.
template <typename ObjectType>
SharedPointerInternals::TRawPtrProxy<ObjectType> MakeShareable(ObjectType* Object)
{
    return {Object};
}

template <typename ToType, typename FromType, ESPMode Mode>
TSharedPtr<ToType, Mode> StaticCastSharedPtr(const TSharedPtr<FromType, Mode>& Pointer)
{
    return TSharedPtr<ToType, Mode>(std::static_pointer_cast<ToType>(Pointer.GetStdPointer()));
}

template <typename ToType, typename FromType, ESPMode Mode>
TSharedRef<ToType, Mode> StaticCastSharedRef(const TSharedRef<FromType, Mode>& Reference)
{
    return TSharedRef<ToType, Mode>::FromStd(std::static_pointer_cast<ToType>(Reference.GetStdPointer()));
}

template <typename ToType, typename FromType, ESPMode Mode>
TSharedPtr<ToType, Mode> ConstCastSharedPtr(const TSharedPtr<FromType, Mode>& Pointer)
{
    return TSharedPtr<ToType, Mode>(std::const_pointer_cast<ToType>(Pointer.GetStdPointer()));
}

template <typename ToType, typename FromType, ESPMode Mode>
TSharedRef<ToType, Mode> ConstCastSharedRef(const TSharedRef<FromType, Mode>& Reference)
{
    return TSharedRef<ToType, Mode>::FromStd(std::const_pointer_cast<ToType>(Reference.GetStdPointer()));
}

template <typename ObjectType, ESPMode Mode> uint32 GetTypeHash(const TSharedPtr<ObjectType, Mode>& Pointer)
{
    return PointerHash(Pointer.Get());
}

template <typename ObjectType, ESPMode Mode> uint32 GetTypeHash(const TSharedRef<ObjectType, Mode>& Reference)
{
    return PointerHash(&Reference.Get());
}
