// Soft object and class pointers: a path plus a weak cache of the object once it is found.
//
// Rules a caller must know:
// - IsNull(): no path. IsValid(): the object is loaded now (Get() is not null). IsPending(): a
//   path whose object is not loaded (or not of the type).
// - Get() resolves without loading; LoadSynchronous() loads through the asset registry and
//   answers null when the object cannot be loaded or is not a T (a class not derived from T for
//   TSoftClassPtr).
// - Two soft pointers are equal when their paths are.
#pragma once

#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"

#include <type_traits>

// The untyped part shared by every TSoftObjectPtr and TSoftClassPtr (properties use it).
class COREUOBJECT_API FSoftObjectPtr
{
public:
    FSoftObjectPtr() = default;
    explicit FSoftObjectPtr(const FSoftObjectPath& InPath) : Path(InPath) {}
    explicit FSoftObjectPtr(const UObject* Object) : Path(Object), Cache(Object) {}

    const FSoftObjectPath& GetUniqueID() const { return Path; }
    const FSoftObjectPath& ToSoftObjectPath() const { return Path; }
    void SetPath(const FSoftObjectPath& InPath)
    {
        Path = InPath;
        Cache.Reset();
    }
    void SetObject(const UObject* Object)
    {
        Path = FSoftObjectPath(Object);
        Cache = Object;
    }
    void ResetPath()
    {
        Path.Reset();
        Cache.Reset();
    }

    bool IsNull() const { return Path.IsNull(); }
    // The loaded object, or null; never loads.
    UObject* Get() const;
    UObject* LoadSynchronous() const;

    bool operator==(const FSoftObjectPtr& Other) const { return Path == Other.Path; }
    friend uint32 GetTypeHash(const FSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.Path); }

private:
    FSoftObjectPath Path;
    mutable FWeakObjectPtr Cache;
};

template <class T> class TSoftObjectPtr : public FSoftObjectPtr
{
public:
    using ElementType = T;

    TSoftObjectPtr() = default;
    TSoftObjectPtr(std::nullptr_t) {}
    TSoftObjectPtr(const FSoftObjectPath& InPath) : FSoftObjectPtr(InPath) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TSoftObjectPtr(U* Object) : FSoftObjectPtr(static_cast<const UObject*>(static_cast<const T*>(Object)))
    {
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    TSoftObjectPtr(const TSoftObjectPtr<U>& Other) : FSoftObjectPtr(Other.ToSoftObjectPath())
    {
    }

    T* Get() const { return Cast<T>(FSoftObjectPtr::Get()); }
    T* operator->() const { return Get(); }
    bool IsValid() const { return Get() != nullptr; }
    bool IsPending() const { return !IsNull() && Get() == nullptr; }
    explicit operator bool() const { return IsValid(); }
    T* LoadSynchronous() const { return Cast<T>(FSoftObjectPtr::LoadSynchronous()); }
    void Reset() { ResetPath(); }

    FString ToString() const { return ToSoftObjectPath().ToString(); }
    FString GetLongPackageName() const { return ToSoftObjectPath().GetLongPackageName(); }
    FString GetAssetName() const { return ToSoftObjectPath().GetAssetName(); }

    bool operator==(const TSoftObjectPtr& Other) const
    {
        return ToSoftObjectPath() == Other.ToSoftObjectPath();
    }
    bool operator!=(const TSoftObjectPtr& Other) const { return !(*this == Other); }
    friend uint32 GetTypeHash(const TSoftObjectPtr& Ptr) { return GetTypeHash(Ptr.ToSoftObjectPath()); }
};

template <class T> class TSoftClassPtr : public FSoftObjectPtr
{
public:
    using ElementType = T;

    TSoftClassPtr() = default;
    TSoftClassPtr(std::nullptr_t) {}
    TSoftClassPtr(const FSoftObjectPath& InPath) : FSoftObjectPtr(InPath) {}
    TSoftClassPtr(const UClass* Class) : FSoftObjectPtr(static_cast<const UObject*>(Class)) {}
    template <class U> TSoftClassPtr(const TSubclassOf<U>& Class) : TSoftClassPtr(Class.Get()) {}

    // The loaded class when it derives from T, else null.
    UClass* Get() const { return Filter(Cast<UClass>(FSoftObjectPtr::Get())); }
    bool IsValid() const { return Get() != nullptr; }
    bool IsPending() const { return !IsNull() && Get() == nullptr; }
    explicit operator bool() const { return IsValid(); }
    UClass* LoadSynchronous() const { return Filter(Cast<UClass>(FSoftObjectPtr::LoadSynchronous())); }
    void Reset() { ResetPath(); }

    FString ToString() const { return ToSoftObjectPath().ToString(); }
    FString GetLongPackageName() const { return ToSoftObjectPath().GetLongPackageName(); }
    FString GetAssetName() const { return ToSoftObjectPath().GetAssetName(); }

    bool operator==(const TSoftClassPtr& Other) const
    {
        return ToSoftObjectPath() == Other.ToSoftObjectPath();
    }
    bool operator!=(const TSoftClassPtr& Other) const { return !(*this == Other); }
    friend uint32 GetTypeHash(const TSoftClassPtr& Ptr) { return GetTypeHash(Ptr.ToSoftObjectPath()); }

private:
    static UClass* Filter(UClass* Class)
    {
        return Class && Class->IsChildOf(T::StaticClass()) ? Class : nullptr;
    }
};
