// Properties: the description of one reflected value (a member of a class or struct, a function
// parameter, or the element of a container).
//
// Rules a caller must know:
// - A property is owned by its struct (or by its container property) and lives as long as it.
// - Values are addressed through a container: ContainerPtrToValuePtr(Object) is the address of
//   the value inside an object or struct instance. Value operations take the value's address.
// - Each property carries the type ops of its C++ type (construct, destruct, copy, compare), so
//   values can be made and copied without knowing the type. Generated classes use them to lay
//   out and construct their added properties.
// - CastField<FIntProperty>(Property) answers the property as a given kind, or null.
#pragma once

#include "Containers/UnrealString.h"
#include "CoreTypes.h"
#include "Templates/Function.h"
#include "UObject/NameTypes.h"
#include "UObject/ObjectMacros.h"

#include <memory>
#include <new>
#include <type_traits>
#include <typeinfo>

class UObject;
class UStruct;
class UClass;
class UScriptStruct;
class UEnum;
class UFunction;

// What one C++ type needs to be handled without knowing it.
struct COREUOBJECT_API FPropertyTypeOps
{
    int32 Size = 0;
    int32 Alignment = 1;
    void (*Construct)(void* Dest) = nullptr;
    void (*Destruct)(void* Dest) = nullptr;
    void (*Copy)(void* Dest, const void* Source) = nullptr;
    // Null when the type has no operator==.
    bool (*Equal)(const void* A, const void* B) = nullptr;
    // The C++ type. Every module that handles a type holds a table of its own for it, so tables
    // are told apart by this and not by their address.
    const std::type_info* Type = nullptr;

    // Whether A and B are tables of one C++ type (false when either is null).
    static bool IsSameType(const FPropertyTypeOps* A, const FPropertyTypeOps* B)
    {
        return A && B && (A == B || (A->Type && B->Type && *A->Type == *B->Type));
    }
};

template <typename K, typename V, typename A, typename F> class TMap;
template <typename E, typename K, typename A> class TSet;

namespace UE::CoreUObject::Private
{
// Whether a type's compare op can use its operator==. TArray and TOptional declare == only for
// comparable elements, so a struct holding an array of a type without == has no usable == either
// and is compared property by property. Sets and maps have no ==; their properties compare
// element by element. The container cases also look at the elements, should a container ever
// declare == for every element type.
template <class T>
concept CHasEqualityOperator = requires(const T& A, const T& B)
{
    {
        A == B
        } -> std::convertible_to<bool>;
};
template <class T> struct TIsEqualityComparable
{
    static constexpr bool Value = CHasEqualityOperator<T>;
};
template <class E, class A> struct TIsEqualityComparable<TArray<E, A>>
{
    static constexpr bool Value = CHasEqualityOperator<TArray<E, A>> && TIsEqualityComparable<E>::Value;
};
template <class E, class K, class A> struct TIsEqualityComparable<TSet<E, K, A>>
{
    static constexpr bool Value = CHasEqualityOperator<TSet<E, K, A>> && TIsEqualityComparable<E>::Value;
};
template <class K, class V, class A, class F> struct TIsEqualityComparable<TMap<K, V, A, F>>
{
    static constexpr bool Value = CHasEqualityOperator<TMap<K, V, A, F>> && TIsEqualityComparable<K>::Value &&
                                  TIsEqualityComparable<V>::Value;
};
template <class T>
concept CEqualityComparable = TIsEqualityComparable<T>::Value;

template <class T> struct TPropertyTypeOpsFor
{
    static void Construct(void* Dest) { new (Dest) T(); }
    static void Destruct(void* Dest) { static_cast<T*>(Dest)->~T(); }
    static void Copy(void* Dest, const void* Source)
    {
        *static_cast<T*>(Dest) = *static_cast<const T*>(Source);
    }
    static bool Equal(const void* A, const void* B)
    {
        if constexpr (CEqualityComparable<T>)
        {
            return *static_cast<const T*>(A) == *static_cast<const T*>(B);
        }
        else
        {
            return false;
        }
    }
    static inline const FPropertyTypeOps Ops{static_cast<int32>(sizeof(T)),
                                             static_cast<int32>(alignof(T)),
                                             &Construct,
                                             &Destruct,
                                             &Copy,
                                             CEqualityComparable<T> ? &Equal : nullptr,
                                             &typeid(T)};
};
} // namespace UE::CoreUObject::Private

// The ops table of a C++ type in the calling module. Another module's table of the same type may
// lie elsewhere: compare tables with FPropertyTypeOps::IsSameType.
template <class T> const FPropertyTypeOps* GetPropertyTypeOps()
{
    return &UE::CoreUObject::Private::TPropertyTypeOpsFor<std::remove_cv_t<T>>::Ops;
}

enum class EPropertyKind : uint8
{
    Bool,
    Int8,
    Int16,
    Int32,
    Int64,
    Byte,
    UInt16,
    UInt32,
    UInt64,
    Float,
    Double,
    Enum,
    Name,
    Str,
    Text,
    Struct,
    Object,
    Class,
    WeakObject,
    SoftObject,
    SoftClass,
    Interface,
    Array,
    Map,
    Set,
    Delegate,
    MulticastDelegate,
};

// Port flags of the text form.
enum EPropertyPortFlags : uint32
{
    PPF_None = 0,
    PPF_Delimited = 1u << 0, // inside a struct or container: strings are quoted
};

class COREUOBJECT_API FProperty
{
public:
    FProperty(EPropertyKind InKind, FName InName, int32 InOffset, EPropertyFlags InFlags,
              const FPropertyTypeOps* InOps);
    virtual ~FProperty();
    FProperty(const FProperty&) = delete;
    FProperty& operator=(const FProperty&) = delete;

    FName GetFName() const { return Name; }
    FString GetName() const { return Name.ToString(); }
    FString GetAuthoredName() const { return Name.ToString(); }
    EPropertyKind GetKind() const { return Kind; }
    int32 GetOffset_ForInternal() const { return Offset; }
    int32 GetSize() const { return Ops->Size; }
    int32 GetElementSize() const { return Ops->Size; }
    int32 GetMinAlignment() const { return Ops->Alignment; }
    const FPropertyTypeOps* GetTypeOps() const { return Ops; }
    UStruct* GetOwnerStruct() const { return Owner; }
    // "int32", "TArray<FName>", "FVector": for messages.
    FString GetTypeName() const;

    EPropertyFlags GetPropertyFlags() const { return PropertyFlags; }
    bool HasAnyPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) != 0; }
    bool HasAllPropertyFlags(EPropertyFlags Flags) const { return (PropertyFlags & Flags) == Flags; }
    void SetPropertyFlags(EPropertyFlags Flags) { PropertyFlags |= Flags; }
    void ClearPropertyFlags(EPropertyFlags Flags) { PropertyFlags &= ~Flags; }

    template <class T = void> T* ContainerPtrToValuePtr(void* Container) const
    {
        return reinterpret_cast<T*>(static_cast<uint8*>(Container) + Offset);
    }
    template <class T = void> const T* ContainerPtrToValuePtr(const void* Container) const
    {
        return reinterpret_cast<const T*>(static_cast<const uint8*>(Container) + Offset);
    }

    // ---- Value operations (on the value's address) ----------------------------------------
    void InitializeValue(void* Dest) const { Ops->Construct(Dest); }
    void DestroyValue(void* Dest) const { Ops->Destruct(Dest); }
    void CopyCompleteValue(void* Dest, const void* Source) const
    {
        if (Dest != Source)
        {
            Ops->Copy(Dest, Source);
        }
    }
    void InitializeValue_InContainer(void* Container) const
    {
        InitializeValue(ContainerPtrToValuePtr(Container));
    }
    void DestroyValue_InContainer(void* Container) const { DestroyValue(ContainerPtrToValuePtr(Container)); }
    void CopyCompleteValue_InContainer(void* Dest, const void* Source) const
    {
        CopyCompleteValue(ContainerPtrToValuePtr(Dest), ContainerPtrToValuePtr(Source));
    }
    // Equal values (structs without operator== compare member by member).
    virtual bool Identical(const void* A, const void* B) const;
    bool Identical_InContainer(const void* A, const void* B) const
    {
        return Identical(ContainerPtrToValuePtr(A), ContainerPtrToValuePtr(B));
    }

    // Same kind and the same inner types, so a value can be copied from one to the other.
    virtual bool SameType(const FProperty* Other) const;

    // Holds strong object references (itself or inside a struct or container).
    virtual bool ContainsObjectReference() const { return false; }

    // ---- Text form (the engine's "(A=1,B="x")" notation) ----------------------------------
    void ExportTextItem(FString& ValueStr, const void* PropertyValue, uint32 PortFlags = PPF_None) const;
    FString ExportText(const void* PropertyValue, uint32 PortFlags = PPF_None) const
    {
        FString Out;
        ExportTextItem(Out, PropertyValue, PortFlags);
        return Out;
    }
    // Reads one value at the start of Buffer into Data. Returns the position after the value, or
    // null on malformed input (ErrorText says why; Data may be partly written).
    const TCHAR* ImportText(const TCHAR* Buffer, void* Data, uint32 PortFlags = PPF_None,
                            FString* ErrorText = nullptr) const;
    // The whole text must be one value (surrounding whitespace allowed).
    bool ImportTextWhole(const FString& Text, void* Data, FString* ErrorText = nullptr) const;

    // Used when a property is added to a struct.
    void SetOwner(UStruct* InOwner) { Owner = InOwner; }
    void SetOffset(int32 InOffset) { Offset = InOffset; }

protected:
    EPropertyKind Kind;
    FName Name;
    int32 Offset = 0;
    EPropertyFlags PropertyFlags = CPF_None;
    const FPropertyTypeOps* Ops = nullptr;
    UStruct* Owner = nullptr;
};

class COREUOBJECT_API FBoolProperty : public FProperty
{
public:
    FBoolProperty(FName InName, int32 InOffset, EPropertyFlags InFlags);
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Bool; }
    bool GetPropertyValue(const void* Value) const { return *static_cast<const bool*>(Value); }
    void SetPropertyValue(void* Value, bool bNew) const { *static_cast<bool*>(Value) = bNew; }
    bool GetPropertyValue_InContainer(const void* Container) const
    {
        return GetPropertyValue(ContainerPtrToValuePtr(Container));
    }
    void SetPropertyValue_InContainer(void* Container, bool bNew) const
    {
        SetPropertyValue(ContainerPtrToValuePtr(Container), bNew);
    }
};

// Integers and floating-point numbers of every width.
class COREUOBJECT_API FNumericProperty : public FProperty
{
public:
    using FProperty::FProperty;
    static bool IsKind(EPropertyKind K) { return K >= EPropertyKind::Int8 && K <= EPropertyKind::Double; }
    bool IsInteger() const { return Kind <= EPropertyKind::UInt64; }
    bool IsFloatingPoint() const { return Kind == EPropertyKind::Float || Kind == EPropertyKind::Double; }
    bool IsSigned() const;
    int64 GetSignedIntPropertyValue(const void* Value) const;
    uint64 GetUnsignedIntPropertyValue(const void* Value) const;
    double GetFloatingPointPropertyValue(const void* Value) const;
    // Writes an integer; false (nothing written) when it does not fit the property's width.
    bool SetIntPropertyValue(void* Value, int64 NewValue) const;
    bool SetIntPropertyValue(void* Value, uint64 NewValue) const;
    void SetFloatingPointPropertyValue(void* Value, double NewValue) const;
    // The representable range of an integer property.
    void GetIntRange(int64& OutMin, uint64& OutMax) const;
};

#define UE_NUMERIC_PROPERTY(ClassName, KindName)                                                             \
    class ClassName : public FNumericProperty                                                                \
    {                                                                                                        \
    public:                                                                                                  \
        using FNumericProperty::FNumericProperty;                                                            \
        static bool IsKind(EPropertyKind K) { return K == EPropertyKind::KindName; }                         \
    };
UE_NUMERIC_PROPERTY(FInt8Property, Int8)
UE_NUMERIC_PROPERTY(FInt16Property, Int16)
UE_NUMERIC_PROPERTY(FIntProperty, Int32)
UE_NUMERIC_PROPERTY(FInt64Property, Int64)
UE_NUMERIC_PROPERTY(FByteProperty, Byte)
UE_NUMERIC_PROPERTY(FUInt16Property, UInt16)
UE_NUMERIC_PROPERTY(FUInt32Property, UInt32)
UE_NUMERIC_PROPERTY(FUInt64Property, UInt64)
UE_NUMERIC_PROPERTY(FFloatProperty, Float)
UE_NUMERIC_PROPERTY(FDoubleProperty, Double)
#undef UE_NUMERIC_PROPERTY

class COREUOBJECT_API FEnumProperty : public FProperty
{
public:
    FEnumProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyTypeOps* InOps,
                  UEnum* InEnum, FNumericProperty* InUnderlying);
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Enum; }
    UEnum* GetEnum() const { return Enum; }
    FNumericProperty* GetUnderlyingProperty() const { return Underlying.get(); }
    int64 GetValue(const void* Value) const { return Underlying->GetSignedIntPropertyValue(Value); }
    bool SetValue(void* Value, int64 NewValue) const
    {
        return Underlying->SetIntPropertyValue(Value, NewValue);
    }
    bool SameType(const FProperty* Other) const override;

private:
    UEnum* Enum;
    std::unique_ptr<FNumericProperty> Underlying;
};

class COREUOBJECT_API FNameProperty : public FProperty
{
public:
    using FProperty::FProperty;
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Name; }
};

class COREUOBJECT_API FStrProperty : public FProperty
{
public:
    using FProperty::FProperty;
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Str; }
};

class COREUOBJECT_API FTextProperty : public FProperty
{
public:
    using FProperty::FProperty;
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Text; }
    // Identical as far as saving and loading can tell: localised texts by namespace, key and
    // source, string-table texts by table and key; every other text (culture invariant, made from
    // a string, generated by Format or AsNumber, empty) by its display string, since that is what
    // is saved. A localised or string-table text never equals one of the other kind.
    bool Identical(const void* A, const void* B) const override;
};

class COREUOBJECT_API FStructProperty : public FProperty
{
public:
    FStructProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, UScriptStruct* InStruct);
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Struct; }
    UScriptStruct* Struct;
    bool Identical(const void* A, const void* B) const override;
    bool SameType(const FProperty* Other) const override;
    bool ContainsObjectReference() const override;
};

// Object, class, weak, soft object and soft class references: all name a class.
class COREUOBJECT_API FObjectPropertyBase : public FProperty
{
public:
    FObjectPropertyBase(EPropertyKind InKind, FName InName, int32 InOffset, EPropertyFlags InFlags,
                        const FPropertyTypeOps* InOps, UClass* InPropertyClass);
    static bool IsKind(EPropertyKind K)
    {
        return K >= EPropertyKind::Object && K <= EPropertyKind::SoftClass;
    }
    UClass* PropertyClass;
    bool SameType(const FProperty* Other) const override;
    bool ContainsObjectReference() const override
    {
        return Kind == EPropertyKind::Object || Kind == EPropertyKind::Class;
    }
    // The object a value refers to (resolving weak and soft references without loading).
    UObject* GetObjectPropertyValue(const void* Value) const;
    // Stores an object (or for soft references its path); no class check.
    void SetObjectPropertyValue(void* Value, UObject* NewValue) const;
    UObject* GetObjectPropertyValue_InContainer(const void* Container) const
    {
        return GetObjectPropertyValue(ContainerPtrToValuePtr(Container));
    }
    void SetObjectPropertyValue_InContainer(void* Container, UObject* NewValue) const
    {
        SetObjectPropertyValue(ContainerPtrToValuePtr(Container), NewValue);
    }
};

class COREUOBJECT_API FObjectProperty : public FObjectPropertyBase
{
public:
    using FObjectPropertyBase::FObjectPropertyBase;
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Object || K == EPropertyKind::Class; }
};

// A UClass* or TSubclassOf<T>; MetaClass is T (PropertyClass is UClass).
class COREUOBJECT_API FClassProperty : public FObjectProperty
{
public:
    FClassProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyTypeOps* InOps,
                   UClass* InMetaClass);
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Class; }
    UClass* MetaClass;
    bool SameType(const FProperty* Other) const override;
};

class COREUOBJECT_API FWeakObjectProperty : public FObjectPropertyBase
{
public:
    using FObjectPropertyBase::FObjectPropertyBase;
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::WeakObject; }
};

class COREUOBJECT_API FSoftObjectProperty : public FObjectPropertyBase
{
public:
    using FObjectPropertyBase::FObjectPropertyBase;
    static bool IsKind(EPropertyKind K)
    {
        return K == EPropertyKind::SoftObject || K == EPropertyKind::SoftClass;
    }
};

class COREUOBJECT_API FSoftClassProperty : public FSoftObjectProperty
{
public:
    FSoftClassProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyTypeOps* InOps,
                       UClass* InMetaClass);
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::SoftClass; }
    UClass* MetaClass;
    bool SameType(const FProperty* Other) const override;
};

// A TScriptInterface<I>: the object and its interface address.
class COREUOBJECT_API FInterfaceProperty : public FProperty
{
public:
    FInterfaceProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyTypeOps* InOps,
                       UClass* InInterfaceClass);
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Interface; }
    UClass* InterfaceClass;
    bool SameType(const FProperty* Other) const override;
    bool ContainsObjectReference() const override { return true; }
};

// How an array property reaches the elements of its TArray without knowing the element type.
struct COREUOBJECT_API FScriptArrayOps
{
    int32 (*Num)(const void* Array) = nullptr;
    void* (*GetData)(void* Array) = nullptr;
    // Grows with default elements or shrinks; the elements' addresses may change.
    void (*Resize)(void* Array, int32 NewNum) = nullptr;
    // Appends one default element and returns its address; the room grows geometrically, so an
    // array filled one element at a time is copied a bounded number of times per element. The
    // other elements' addresses may change.
    void* (*AddDefaulted)(void* Array) = nullptr;
    // Makes room for Num elements in all (a reader that knows the count sizes the array once).
    void (*Reserve)(void* Array, int32 Num) = nullptr;
};

class COREUOBJECT_API FArrayProperty : public FProperty
{
public:
    FArrayProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyTypeOps* InOps,
                   const FScriptArrayOps* InArrayOps, FProperty* InInner);
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Array; }
    FProperty* Inner; // owned; its offset is 0
    const FScriptArrayOps* ArrayOps;
    bool Identical(const void* A, const void* B) const override;
    bool SameType(const FProperty* Other) const override;
    bool ContainsObjectReference() const override { return Inner->ContainsObjectReference(); }

    int32 Num(const void* Array) const { return ArrayOps->Num(Array); }
    void* GetElementPtr(void* Array, int32 Index) const
    {
        return static_cast<uint8*>(ArrayOps->GetData(Array)) + static_cast<SIZE_T>(Index) * Inner->GetSize();
    }
    const void* GetElementPtr(const void* Array, int32 Index) const
    {
        return GetElementPtr(const_cast<void*>(Array), Index);
    }
    void Resize(void* Array, int32 NewNum) const { ArrayOps->Resize(Array, NewNum); }
    // Appends one default element and returns its address (see FScriptArrayOps::AddDefaulted).
    void* AddDefaultedElement(void* Array) const
    {
        if (ArrayOps->AddDefaulted)
        {
            return ArrayOps->AddDefaulted(Array);
        }
        const int32 Index = Num(Array);
        Resize(Array, Index + 1);
        return GetElementPtr(Array, Index);
    }
    void Reserve(void* Array, int32 Number) const
    {
        if (ArrayOps->Reserve)
        {
            ArrayOps->Reserve(Array, Number);
        }
    }

private:
    std::unique_ptr<FProperty> InnerOwner;
};

// Scratch value of a property's type, constructed and destroyed with it.
class COREUOBJECT_API FPropertyValueBuffer
{
public:
    explicit FPropertyValueBuffer(const FProperty* InProperty);
    ~FPropertyValueBuffer();
    FPropertyValueBuffer(const FPropertyValueBuffer&) = delete;
    FPropertyValueBuffer& operator=(const FPropertyValueBuffer&) = delete;
    void* Get() const { return Data; }

private:
    const FProperty* Property;
    void* Data;
};

struct COREUOBJECT_API FScriptSetOps
{
    int32 (*Num)(const void* Set) = nullptr;
    void (*Empty)(void* Set) = nullptr;
    // Visits each element in iteration order.
    void (*ForEach)(void* Set, TFunctionRef<void(void* Element)> Visit) = nullptr;
    // Adds a copy of the element (replacing an equal one).
    void (*Add)(void* Set, const void* Element) = nullptr;
    bool (*Contains)(const void* Set, const void* Element) = nullptr;
    // Rebuilds the hash after elements were changed in place.
    void (*Rehash)(void* Set) = nullptr;
    // As Add, moving the element in (it is left valid but unspecified): a reader's scratch element
    // needs no second copy of its strings.
    void (*AddMoved)(void* Set, void* Element) = nullptr;
    // Makes room for Num elements in all.
    void (*Reserve)(void* Set, int32 Num) = nullptr;
};

class COREUOBJECT_API FSetProperty : public FProperty
{
public:
    FSetProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyTypeOps* InOps,
                 const FScriptSetOps* InSetOps, FProperty* InElement);
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Set; }
    FProperty* ElementProp; // owned
    const FScriptSetOps* SetOps;
    bool Identical(const void* A, const void* B) const override;
    bool SameType(const FProperty* Other) const override;
    bool ContainsObjectReference() const override { return ElementProp->ContainsObjectReference(); }
    // Adds the element, moving it in where the set's ops can (see FScriptSetOps::AddMoved).
    void AddElementMoved(void* Set, void* Element) const
    {
        if (SetOps->AddMoved)
        {
            SetOps->AddMoved(Set, Element);
        }
        else
        {
            SetOps->Add(Set, Element);
        }
    }

private:
    std::unique_ptr<FProperty> ElementOwner;
};

struct COREUOBJECT_API FScriptMapOps
{
    int32 (*Num)(const void* Map) = nullptr;
    void (*Empty)(void* Map) = nullptr;
    void (*ForEach)(void* Map, TFunctionRef<void(void* Key, void* Value)> Visit) = nullptr;
    // Adds or replaces the pair.
    void (*Add)(void* Map, const void* Key, const void* Value) = nullptr;
    void* (*Find)(void* Map, const void* Key) = nullptr;
    void (*Rehash)(void* Map) = nullptr;
    // As Add (a key already there keeps its slot and takes the new pair), moving the key and value
    // in (they are left valid but unspecified).
    void (*AddMoved)(void* Map, void* Key, void* Value) = nullptr;
    // Makes room for Num pairs in all.
    void (*Reserve)(void* Map, int32 Num) = nullptr;
};

class COREUOBJECT_API FMapProperty : public FProperty
{
public:
    FMapProperty(FName InName, int32 InOffset, EPropertyFlags InFlags, const FPropertyTypeOps* InOps,
                 const FScriptMapOps* InMapOps, FProperty* InKey, FProperty* InValue);
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Map; }
    FProperty* KeyProp;   // owned
    FProperty* ValueProp; // owned
    const FScriptMapOps* MapOps;
    bool Identical(const void* A, const void* B) const override;
    bool SameType(const FProperty* Other) const override;
    bool ContainsObjectReference() const override
    {
        return KeyProp->ContainsObjectReference() || ValueProp->ContainsObjectReference();
    }
    // Adds or replaces the pair, moving the key and value in where the map's ops can (see
    // FScriptMapOps::AddMoved).
    void AddPairMoved(void* Map, void* Key, void* Value) const
    {
        if (MapOps->AddMoved)
        {
            MapOps->AddMoved(Map, Key, Value);
        }
        else
        {
            MapOps->Add(Map, Key, Value);
        }
    }

private:
    std::unique_ptr<FProperty> KeyOwner;
    std::unique_ptr<FProperty> ValueOwner;
};

// A dynamic delegate (FScriptDelegate) or multicast delegate (FMulticastScriptDelegate).
class COREUOBJECT_API FDelegatePropertyBase : public FProperty
{
public:
    FDelegatePropertyBase(EPropertyKind InKind, FName InName, int32 InOffset, EPropertyFlags InFlags,
                          const FPropertyTypeOps* InOps, UFunction* (*InGetSignature)());
    static bool IsKind(EPropertyKind K)
    {
        return K == EPropertyKind::Delegate || K == EPropertyKind::MulticastDelegate;
    }
    // The function describing the delegate's parameters.
    UFunction* GetSignatureFunction() const { return GetSignature ? GetSignature() : nullptr; }
    bool SameType(const FProperty* Other) const override;

private:
    UFunction* (*GetSignature)();
};

class COREUOBJECT_API FDelegateProperty : public FDelegatePropertyBase
{
public:
    using FDelegatePropertyBase::FDelegatePropertyBase;
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::Delegate; }
};

class COREUOBJECT_API FMulticastDelegateProperty : public FDelegatePropertyBase
{
public:
    using FDelegatePropertyBase::FDelegatePropertyBase;
    static bool IsKind(EPropertyKind K) { return K == EPropertyKind::MulticastDelegate; }
};

template <class T> T* CastField(FProperty* Property)
{
    return Property && T::IsKind(Property->GetKind()) ? static_cast<T*>(Property) : nullptr;
}
template <class T> const T* CastField(const FProperty* Property)
{
    return Property && T::IsKind(Property->GetKind()) ? static_cast<const T*>(Property) : nullptr;
}
template <class T> T* CastFieldChecked(FProperty* Property)
{
    T* Result = CastField<T>(Property);
    check(Result);
    return Result;
}
template <class T> const T* CastFieldChecked(const FProperty* Property)
{
    const T* Result = CastField<T>(Property);
    check(Result);
    return Result;
}
