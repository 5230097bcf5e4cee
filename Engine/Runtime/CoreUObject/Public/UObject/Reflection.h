// Registering reflected classes, structs and enums in their source file. Include only from
// source files (it pulls in the math, text and container headers).
//
// Rules for classes: the class is a UObject-derived class whose C++ constructor is public and
// takes nothing or a `const FObjectInitializer&`; a config class (CLASS_Config) names its
// configuration with Class.ConfigName (default "Engine") and gets its default object loaded.
//
//   IMPLEMENT_CLASS(UConfigGame, "/Script/Production", CLASS_Config | CLASS_DefaultConfig)
//   {
//       Class.ConfigName("Game");
//       REFLECT_PROPERTY(Class, LoadingGateFailsafeTime, CPF_Config);
//       REFLECT_FUNCTION(Class, SetGamePaused, {"bIsPaused"});
//       Class.Interface<IDamageable>();
//   }
//   IMPLEMENT_STRUCT(FSMState, "/Script/StateMachineRuntime") { REFLECT_PROPERTY(Struct, Guid); }
//   IMPLEMENT_STRUCT(FTagSet, "/Script/Production")
//   {
//       REFLECT_PROPERTY(Struct, Tags);
//       Struct.TextForm(&ExportTagSetText, &ImportTagSetText);   // its own text form
//       Struct.JsonForm(&ExportTagSetJson, &ImportTagSetJson);   // its own JSON form
//       Struct.PostImport(&RebuildTagSetCache);                  // after every read
//   }
//   IMPLEMENT_ENUM(ESMThreadMode, "/Script/StateMachineRuntime")
//   {
//       Enum.Value(ESMThreadMode::Blocking, "Blocking");
//       Enum.Value(ESMThreadMode::Async, "Async", "Asynchronous");   // with a display name
//   }
//
// Rules a caller must know:
// - The body runs once, on the first StaticClass()/StaticStruct()/StaticEnum() call (every
//   registered type is also made before the first lookup by name).
// - A property's type is deduced from the member pointer: bool, integers, float, double, enums
//   declared with DECLARE_ENUM, FName, FString, FText, reflected structs, object pointers,
//   TSubclassOf, TWeakObjectPtr, TSoftObjectPtr, TSoftClassPtr, TScriptInterface, TArray, TMap,
//   TSet and dynamic delegates. Bit-field bools cannot be reflected; use plain bools.
// - Functions: member functions of the class (or of the I-class inside a UInterface class's
//   body), or static functions (StaticFunction). Parameter names are given in order; a missing
//   name becomes "ParamN". Non-const reference parameters are out parameters; the return value
//   is "ReturnValue".
// - A property of a dynamic delegate type makes the delegate's signature function here, so the
//   delegate's parameter classes must be complete in the registering source, unless the
//   delegate's header says DECLARE_DYNAMIC_DELEGATE_SIGNATURE_ELSEWHERE (UObject/ScriptDelegates.h).
//   Merely including a header that declares a delegate over forward-declared classes is fine.
#pragma once

#include "Containers/Map.h"
#include "Containers/Set.h"
#include "Internationalization/Text.h"
#include "Math/Box.h"
#include "Math/Box2D.h"
#include "Math/Color.h"
#include "Math/IntPoint.h"
#include "Math/IntVector.h"
#include "Math/InterpCurve.h"
#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Transform.h"
#include "Math/Vector.h"
#include "Math/Vector2D.h"
#include "Math/Vector4.h"
#include "Misc/DateTime.h"
#include "Misc/Guid.h"
#include "Misc/Timespan.h"
#include "Serialization/PropertyJson.h"
#include "Templates/SubclassOf.h"
#include "UObject/Class.h"
#include "UObject/Interface.h"
#include "UObject/ScriptDelegates.h"
#include "UObject/ScriptEvent.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/UObjectGlobals.h"
#include "UObject/WeakObjectPtr.h"

#include <atomic>
#include <cstring>
#include <initializer_list>
#include <type_traits>
#include <utility>

// Core's plain structs known to reflection ("/Script/CoreUObject.Vector" and so on).
DECLARE_BASE_STRUCTURE(FGuid)
DECLARE_BASE_STRUCTURE(FVector)
DECLARE_BASE_STRUCTURE(FVector2D)
DECLARE_BASE_STRUCTURE(FVector4)
DECLARE_BASE_STRUCTURE(FRotator)
DECLARE_BASE_STRUCTURE(FQuat)
DECLARE_BASE_STRUCTURE(FTransform)
DECLARE_BASE_STRUCTURE(FLinearColor)
DECLARE_BASE_STRUCTURE(FColor)
DECLARE_BASE_STRUCTURE(FIntPoint)
DECLARE_BASE_STRUCTURE(FIntVector)
DECLARE_BASE_STRUCTURE(FBox)
DECLARE_BASE_STRUCTURE(FBox2D)
DECLARE_BASE_STRUCTURE(FDateTime)
DECLARE_BASE_STRUCTURE(FTimespan)
DECLARE_BASE_STRUCTURE(FSoftObjectPath)
DECLARE_BASE_STRUCTURE(FSoftClassPath)
DECLARE_BASE_STRUCTURE(FInterpCurvePointFloat)
DECLARE_BASE_STRUCTURE(FInterpCurvePointVector)
DECLARE_BASE_STRUCTURE(FInterpCurvePointQuat)
DECLARE_BASE_STRUCTURE(FInterpCurveFloat)
DECLARE_BASE_STRUCTURE(FInterpCurveVector)
DECLARE_BASE_STRUCTURE(FInterpCurveQuat)
DECLARE_ENUM(EInterpCurveMode)

namespace UE::CoreUObject::Private
{
// ---- Type traits ------------------------------------------------------------------------------

template <class T>
concept CHasStaticStruct = requires
{
    {
        T::StaticStruct()
        } -> std::same_as<UScriptStruct*>;
    requires std::is_same_v<typename T::ThisStruct, T>;
};
// Holds just for types that have a TBaseStructure specialization. The primary template is declared
// without a body, so for other types the Get() expression is ill-formed and the concept answers
// false instead of failing the build.
template <class T>
concept CHasBaseStructure = requires
{
    TBaseStructure<T>::Get();
};
// CreateProperty tests this to choose the struct branch. A struct that merely inherits
// StaticStruct() from a base does not pass the first half, because its ThisStruct still names the
// base; without its own DECLARE_STRUCT it ends at the static_assert there.
template <class T>
concept CReflectedStruct = CHasStaticStruct<T> || CHasBaseStructure<T>;

// Answers the UScriptStruct of a type from either source, registering it on first use. If a type
// had both forms, its own StaticStruct() would win.
template <class T> UScriptStruct* GetStructFor()
{
    if constexpr (CHasStaticStruct<T>)
    {
        return T::StaticStruct();
    }
    else
    {
        return TBaseStructure<T>::Get();
    }
}

// Sorts member types into containers at compile time. Kind is 0 for no container, 1 for TArray, 2
// for TSet and 3 for TMap, and CreateProperty branches on these numbers, so both places must
// change together. The primary template has no Element, Key or Value, which is why Kind has to be
// tested before they are named.
template <class T> struct TContainerTraits
{
    static constexpr int Kind = 0;
};
template <class E, class A> struct TContainerTraits<TArray<E, A>>
{
    static constexpr int Kind = 1;
    using Element = E;
};
template <class E, class K, class A> struct TContainerTraits<TSet<E, K, A>>
{
    static constexpr int Kind = 2;
    using Element = E;
};
template <class K, class V, class A, class F> struct TContainerTraits<TMap<K, V, A, F>>
{
    static constexpr int Kind = 3;
    using Key = K;
    using Value = V;
};

// The same scheme for wrappers around an object type: 1 TSubclassOf, 2 TWeakObjectPtr, 3
// TSoftObjectPtr, 4 TSoftClassPtr, 5 TScriptInterface, 0 none of them. Type is the wrapped class,
// whose StaticClass() becomes the property's class.
template <class T> struct TReferenceTraits
{
    static constexpr int Kind = 0;
};
template <class U> struct TReferenceTraits<TSubclassOf<U>>
{
    static constexpr int Kind = 1;
    using Type = U;
};
template <class U> struct TReferenceTraits<TWeakObjectPtr<U>>
{
    static constexpr int Kind = 2;
    using Type = U;
};
template <class U> struct TReferenceTraits<TSoftObjectPtr<U>>
{
    static constexpr int Kind = 3;
    using Type = U;
};
template <class U> struct TReferenceTraits<TSoftClassPtr<U>>
{
    static constexpr int Kind = 4;
    using Type = U;
};
template <class U> struct TReferenceTraits<TScriptInterface<U>>
{
    static constexpr int Kind = 5;
    using Type = U;
};

// ---- Container ops ------------------------------------------------------------------------------

template <class TArrayType> struct TArrayOpsFor
{
    // These functions erase the element type: property code holds a void* and calls through the
    // table below. The pointer must be to exactly TArrayType, since the cast checks nothing.
    static int32 Num(const void* Array) { return static_cast<const TArrayType*>(Array)->Num(); }
    static void* GetData(void* Array) { return static_cast<TArrayType*>(Array)->GetData(); }
    static void Resize(void* Array, int32 NewNum) { static_cast<TArrayType*>(Array)->SetNum(NewNum); }
    // Appends one default-made element and returns its address, found from the new count: an array
    // of 3 becomes 4 and the result is GetData() + 3. The address goes stale as soon as the array
    // reallocates.
    static void* AddDefaulted(void* Array)
    {
        TArrayType& Target = *static_cast<TArrayType*>(Array);
        Target.Emplace();
        return Target.GetData() + (Target.Num() - 1);
    }
    static void Reserve(void* Array, int32 Number) { static_cast<TArrayType*>(Array)->Reserve(Number); }
    // One table per array type, with static lifetime, so properties can keep its address. The
    // initializers are positional and must follow the field order of FScriptArrayOps.
    static inline const FScriptArrayOps Ops{&Num, &GetData, &Resize, &AddDefaulted, &Reserve};
};

template <class TSetType> struct TSetOpsFor
{
    using E = typename TContainerTraits<TSetType>::Element;
    static int32 Num(const void* Set) { return static_cast<const TSetType*>(Set)->Num(); }
    static void Empty(void* Set) { static_cast<TSetType*>(Set)->Empty(); }
    // Hands out writable pointers to elements although the set treats them as constant. A visitor
    // that changes what an element hashes or compares by leaves the set's lookup wrong until
    // Rehash runs.
    static void ForEach(void* Set, TFunctionRef<void(void*)> Visit)
    {
        for (auto& Element : *static_cast<TSetType*>(Set))
        {
            Visit(const_cast<E*>(&Element));
        }
    }
    static void Add(void* Set, const void* Element)
    {
        static_cast<TSetType*>(Set)->Add(*static_cast<const E*>(Element));
    }
    // Takes the value out of Element instead of copying it. The caller still owns that object, now
    // in its moved-from state, and has to destroy it as usual.
    static void AddMoved(void* Set, void* Element)
    {
        static_cast<TSetType*>(Set)->Add(std::move(*static_cast<E*>(Element)));
    }
    static void Reserve(void* Set, int32 Number) { static_cast<TSetType*>(Set)->Reserve(Number); }
    static bool Contains(const void* Set, const void* Element)
    {
        return static_cast<const TSetType*>(Set)->Contains(*static_cast<const E*>(Element));
    }
    // Rebuilds the lookup after elements were edited in place. Elements that have become equal
    // collapse: if {1, 2, 3} was edited to {1, 3, 3}, adding them again leaves {1, 3}.
    static void Rehash(void* Set)
    {
        TSetType Old = std::move(*static_cast<TSetType*>(Set));
        // A moved-from container is merely in a valid state, so it is emptied explicitly before
        // the elements are added back.
        static_cast<TSetType*>(Set)->Empty();
        for (const auto& Element : Old)
        {
            static_cast<TSetType*>(Set)->Add(Element);
        }
    }
    // Positional, and in a different order from the definitions above. Empty and Rehash have the
    // same signature, so swapping those two would compile and silently clear sets that were meant
    // to be rebuilt.
    static inline const FScriptSetOps Ops{&Num,      &Empty,  &ForEach,  &Add,
                                          &Contains, &Rehash, &AddMoved, &Reserve};
};

template <class TMapType> struct TMapOpsFor
{
    using K = typename TContainerTraits<TMapType>::Key;
    using V = typename TContainerTraits<TMapType>::Value;
    static int32 Num(const void* Map) { return static_cast<const TMapType*>(Map)->Num(); }
    static void Empty(void* Map) { static_cast<TMapType*>(Map)->Empty(); }
    // The key pointer is made writable as in the set version, with the same duty to call Rehash
    // after a key changes. Values take no part in the lookup and may be changed freely.
    static void ForEach(void* Map, TFunctionRef<void(void*, void*)> Visit)
    {
        for (auto& Pair : *static_cast<TMapType*>(Map))
        {
            Visit(const_cast<K*>(&Pair.Key), &Pair.Value);
        }
    }
    static void Add(void* Map, const void* Key, const void* Value)
    {
        static_cast<TMapType*>(Map)->Add(*static_cast<const K*>(Key), *static_cast<const V*>(Value));
    }
    static void AddMoved(void* Map, void* Key, void* Value)
    {
        static_cast<TMapType*>(Map)->Add(std::move(*static_cast<K*>(Key)),
                                         std::move(*static_cast<V*>(Value)));
    }
    static void Reserve(void* Map, int32 Number) { static_cast<TMapType*>(Map)->Reserve(Number); }
    // Returns the address of the value inside the map, not of the pair, or null when the key is
    // absent. Adding entries or calling Rehash can move the values, so the pointer is for
    // immediate use.
    static void* Find(void* Map, const void* Key)
    {
        return static_cast<TMapType*>(Map)->Find(*static_cast<const K*>(Key));
    }
    // Keys that became equal through editing merge into one entry, and the value added last stays.
    // With A=1 and B=2, renaming B to A leaves a single A, holding whichever value the iteration
    // reached second.
    static void Rehash(void* Map)
    {
        TMapType Old = std::move(*static_cast<TMapType*>(Map));
        static_cast<TMapType*>(Map)->Empty();
        for (const auto& Pair : Old)
        {
            static_cast<TMapType*>(Map)->Add(Pair.Key, Pair.Value);
        }
    }
    // Positional like the set table, and here too Empty and Rehash share a signature, so the
    // compiler would not notice them being swapped.
    static inline const FScriptMapOps Ops{&Num, &Empty, &ForEach, &Add, &Find, &Rehash, &AddMoved, &Reserve};
};

// Flags a container hands to its element properties.
inline EPropertyFlags InnerFlags(EPropertyFlags Flags)
{
    // Flags outside this mask describe the container's own slot and stay with it. An array
    // registered with CPF_Edit | CPF_Config gives its elements CPF_Config alone, and an array
    // parameter's elements carry neither CPF_Parm nor CPF_OutParm, so they are not taken for
    // parameters themselves.
    return Flags & (CPF_InstancedReference | CPF_PersistentInstance | CPF_ExportObject | CPF_Transient |
                    CPF_SaveGame | CPF_Config);
}

// ---- Property factory ------------------------------------------------------------------------------

template <class M> FProperty* CreateProperty(FName Name, int32 Offset, EPropertyFlags Flags)
{
    // The type-erased operations for M, passed on by most branches. The bool branch does without
    // them, and the struct branch passes the UScriptStruct, whose StructOps were filled from this
    // same function template at registration.
    const FPropertyTypeOps* Ops = GetPropertyTypeOps<M>();
    if constexpr (std::is_same_v<M, bool>)
    {
        return new FBoolProperty(Name, Offset, Flags);
    }
    else if constexpr (std::is_same_v<M, int8>)
    {
        // From here the numeric branches match the exact type, and the property class, the
        // EPropertyKind and M must agree. A mismatch would compile, yet the property would read
        // the member with the wrong width or sign.
        return new FInt8Property(EPropertyKind::Int8, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_same_v<M, int16>)
    {
        return new FInt16Property(EPropertyKind::Int16, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_same_v<M, int32>)
    {
        return new FIntProperty(EPropertyKind::Int32, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_same_v<M, int64>)
    {
        return new FInt64Property(EPropertyKind::Int64, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_same_v<M, uint8>)
    {
        return new FByteProperty(EPropertyKind::Byte, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_same_v<M, uint16>)
    {
        return new FUInt16Property(EPropertyKind::UInt16, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_same_v<M, uint32>)
    {
        return new FUInt32Property(EPropertyKind::UInt32, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_same_v<M, uint64>)
    {
        return new FUInt64Property(EPropertyKind::UInt64, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_same_v<M, float>)
    {
        return new FFloatProperty(EPropertyKind::Float, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_same_v<M, double>)
    {
        return new FDoubleProperty(EPropertyKind::Double, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_enum_v<M>)
    {
        using FUnderlying = std::underlying_type_t<M>;
        // An enum is described twice: as an enum for its names and as a number for its raw value.
        // The inner property gets the same name and offset because it covers the same bytes; an
        // enum over uint8 holds an FByteProperty.
        FProperty* Underlying = CreateProperty<FUnderlying>(Name, Offset, Flags);
        // StaticEnum may register the enum at this moment, in the middle of another type's
        // registration. That works because the registration lock is recursive.
        return new FEnumProperty(Name, Offset, Flags, Ops, StaticEnum<M>(),
                                 static_cast<FNumericProperty*>(Underlying));
    }
    else if constexpr (std::is_same_v<M, FName>)
    {
        return new FNameProperty(EPropertyKind::Name, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_same_v<M, FString>)
    {
        return new FStrProperty(EPropertyKind::Str, Name, Offset, Flags, Ops);
    }
    else if constexpr (std::is_same_v<M, FText>)
    {
        return new FTextProperty(EPropertyKind::Text, Name, Offset, Flags, Ops);
    }
    else if constexpr (TContainerTraits<M>::Kind == 1)
    {
        using E = typename TContainerTraits<M>::Element;
        // The offset is 0 because an element property is applied to the address of an element, not
        // to the object that owns the array. The recursion builds nested element types the same
        // way.
        FProperty* Inner = CreateProperty<E>(Name, 0, InnerFlags(Flags));
        return new FArrayProperty(Name, Offset, Flags, Ops, &TArrayOpsFor<M>::Ops, Inner);
    }
    else if constexpr (TContainerTraits<M>::Kind == 2)
    {
        using E = typename TContainerTraits<M>::Element;
        FProperty* Element = CreateProperty<E>(Name, 0, InnerFlags(Flags));
        return new FSetProperty(Name, Offset, Flags, Ops, &TSetOpsFor<M>::Ops, Element);
    }
    else if constexpr (TContainerTraits<M>::Kind == 3)
    {
        using K = typename TContainerTraits<M>::Key;
        using V = typename TContainerTraits<M>::Value;
        // Key and value both get offset 0, since the map operations pass them as two separate
        // addresses rather than as one pair. Their names are fixed, unlike array and set elements,
        // which take the name of the container.
        FProperty* Key = CreateProperty<K>(FName(TEXT("Key")), 0, InnerFlags(Flags));
        FProperty* Value = CreateProperty<V>(FName(TEXT("Value")), 0, InnerFlags(Flags));
        return new FMapProperty(Name, Offset, Flags, Ops, &TMapOpsFor<M>::Ops, Key, Value);
    }
    else if constexpr (std::is_pointer_v<M> &&
                       std::is_base_of_v<UObject, std::remove_cv_t<std::remove_pointer_t<M>>>)
    {
        using U = std::remove_cv_t<std::remove_pointer_t<M>>;
        // A raw UClass* says nothing about which classes it may hold, so UObject serves as the
        // limit. TSubclassOf<U>, handled further down, narrows it to U.
        if constexpr (std::is_base_of_v<UClass, U>)
        {
            return new FClassProperty(Name, Offset, Flags, Ops, UObject::StaticClass());
        }
        else
        {
            // Asks for the class of the pointed-to type, which registers it if needed, so the type
            // must be complete here. Two classes that point to each other, or one that points to
            // itself, do not recurse endlessly, because GetOrRegisterNativeClass fills its slot
            // before it runs the body.
            return new FObjectProperty(EPropertyKind::Object, Name, Offset, Flags, Ops, U::StaticClass());
        }
    }
    else if constexpr (TReferenceTraits<M>::Kind == 1)
    {
        return new FClassProperty(Name, Offset, Flags, Ops, TReferenceTraits<M>::Type::StaticClass());
    }
    else if constexpr (TReferenceTraits<M>::Kind == 2)
    {
        return new FWeakObjectProperty(EPropertyKind::WeakObject, Name, Offset, Flags, Ops,
                                       TReferenceTraits<M>::Type::StaticClass());
    }
    else if constexpr (TReferenceTraits<M>::Kind == 3)
    {
        return new FSoftObjectProperty(EPropertyKind::SoftObject, Name, Offset, Flags, Ops,
                                       TReferenceTraits<M>::Type::StaticClass());
    }
    else if constexpr (TReferenceTraits<M>::Kind == 4)
    {
        return new FSoftClassProperty(Name, Offset, Flags, Ops, TReferenceTraits<M>::Type::StaticClass());
    }
    else if constexpr (TReferenceTraits<M>::Kind == 5)
    {
        // TScriptInterface names the I-class, which is not a UObject. Its UClassType leads to the
        // companion class that has a StaticClass().
        return new FInterfaceProperty(Name, Offset, Flags, Ops,
                                      TReferenceTraits<M>::Type::UClassType::StaticClass());
    }
    else if constexpr (std::is_base_of_v<FMulticastScriptDelegate, M>)
    {
        // Passes the function itself, not its result, so the signature is made when the property
        // first calls it. Taking the address still instantiates the template here, which is why
        // the parameter types have to be complete in this source.
        return new FMulticastDelegateProperty(EPropertyKind::MulticastDelegate, Name, Offset, Flags, Ops,
                                              &GetDelegateSignatureFunction<M>);
    }
    else if constexpr (std::is_base_of_v<FScriptDelegate, M>)
    {
        return new FDelegateProperty(EPropertyKind::Delegate, Name, Offset, Flags, Ops,
                                     &GetDelegateSignatureFunction<M>);
    }
    else if constexpr (CReflectedStruct<M>)
    {
        // The type operations are not passed, because the UScriptStruct carries them in StructOps.
        // GetStructFor may register the struct on the spot.
        return new FStructProperty(Name, Offset, Flags, GetStructFor<M>());
    }
    else
    {
        // The condition depends on M, so it is evaluated just for a type that reached this branch.
        // A plain false could be rejected by the compiler even when the branch is not used.
        static_assert(sizeof(M) == 0,
                      "This member type cannot be reflected: declare its struct with DECLARE_STRUCT, "
                      "its enum with DECLARE_ENUM, or use a supported container");
        return nullptr;
    }
}

// Offset of a data member inside T (Itanium ABI: a data member pointer holds the offset).
template <class M, class T> int32 MemberOffset(M T::*Member)
{
    // Stops the build where a data member pointer is not a single ptrdiff_t, because the copy
    // below would then read the wrong bytes.
    static_assert(sizeof(Member) == sizeof(std::ptrdiff_t));
    std::ptrdiff_t Offset = 0;
    // The language has no cast from a member pointer to an integer, so its bytes are copied. For
    // struct { int32 A; float B; } the pointer to B holds 4.
    std::memcpy(&Offset, &Member, sizeof(Offset));
    return static_cast<int32>(Offset);
}

// Offset of base class B inside T, found without an object.
template <class T, class B> int32 BaseOffset()
{
    // Raw bytes with the size and alignment of T. No T is ever constructed in them; they merely
    // supply an address for the cast, so no constructor runs.
    alignas(T) static unsigned char Storage[sizeof(T)];
    T* Derived = reinterpret_cast<T*>(Storage);
    // The cast to B shifts the pointer to where B sits inside T, and the distance from the start
    // is the offset: 0 for a base at the front, 48 for one that starts 48 bytes in. A null pointer
    // would not do as the starting point, since casting null to a base gives null again.
    return static_cast<int32>(reinterpret_cast<unsigned char*>(static_cast<B*>(Derived)) - Storage);
}

// ---- Function thunks ------------------------------------------------------------------------------

template <class R> struct TReturnStorage
{
    using Type = std::remove_cvref_t<R>;
};
template <> struct TReturnStorage<void>
{
    using Type = void;
};

// Gives each C++ method signature one function of uniform shape that can be stored in
// UFunction::NativeThunk. Arguments and result travel in one block of memory laid out by FLayout:
// Offsets[I] is the place of parameter I, and the entry after the last parameter is the place of
// the return value. The method itself is read from the UFunction at run time, so methods of one
// class with the same signature share a thunk.
template <class C, class FMethod, class R, class... A> struct TMethodThunk
{
    using FLayout = typename TCallLayout<typename TReturnStorage<R>::Type, TParamStorage<A>...>::Type;

    // Turns the object into the this pointer the method expects. C may be const, which
    // is_base_of_v ignores.
    static C* ResolveTarget(const UFunction* Function, UObject* Self)
    {
        if constexpr (std::is_base_of_v<UObject, C>)
        {
            return static_cast<C*>(Self);
        }
        else
        {
            // An I-class is not a UObject and may sit at a nonzero offset, so a plain cast of Self
            // is impossible. The object is asked for its address by the InterfaceClass that
            // AddMethod stored, and a null answer is handled in Call.
            return static_cast<C*>(Self->GetNativeInterfaceAddress(Function->InterfaceClass));
        }
    }

    // Uses each parameter in place in the block. The cast to A&& restores how the method declared
    // it: int32& binds to the slot, so the method's writes are seen by the caller; const FString&
    // reads the slot; and a by-value FString is moved out of it. The result is assigned, not
    // constructed, so parameter and return slots must all hold live objects before the call.
    template <SIZE_T... I>
    static void CallImpl(C* Target, FMethod Method, uint8* Parms, std::index_sequence<I...>)
    {
        if constexpr (std::is_void_v<R>)
        {
            (Target->*Method)(
                static_cast<A&&>(*reinterpret_cast<TParamStorage<A>*>(Parms + FLayout::Offsets[I]))...);
        }
        else
        {
            using FReturn = typename TReturnStorage<R>::Type;
            *reinterpret_cast<FReturn*>(Parms + FLayout::Offsets[sizeof...(A)]) = (Target->*Method)(
                static_cast<A&&>(*reinterpret_cast<TParamStorage<A>*>(Parms + FLayout::Offsets[I]))...);
        }
    }

    // The entry point stored in NativeThunk. Parms must be a block made for this function's
    // layout, as no types are checked at run time.
    static void Call(const UFunction* Function, UObject* Self, void* Parms)
    {
        FMethod Method;
        // AddMethod copied the method pointer into NativeStorage as bytes, and this reads it back.
        // FMethod has to be the very type that was stored; the builder guarantees it by deriving
        // both from the same deduced signature.
        std::memcpy(&Method, Function->NativeStorage, sizeof(Method));
        C* Target = Self ? ResolveTarget(Function, Self) : nullptr;
        // Without an object, or when the object yields no address for the interface, the call is
        // dropped. Parms stays untouched, so out parameters and the return slot keep what the
        // caller put there.
        if (!Target)
        {
            return;
        }
        CallImpl(Target, Method, static_cast<uint8*>(Parms), std::index_sequence_for<A...>{});
    }
};

// The counterpart for static functions, with the same block layout and the same rules for the
// slots.
template <class R, class... A> struct TStaticThunk
{
    using FLayout = typename TCallLayout<typename TReturnStorage<R>::Type, TParamStorage<A>...>::Type;
    using FFunction = R (*)(A...);

    // The casts work as in TMethodThunk: reference parameters refer to the block, by-value ones
    // are moved out of it, and the result is assigned to a slot that must already hold an object.
    template <SIZE_T... I> static void CallImpl(FFunction Fn, uint8* Parms, std::index_sequence<I...>)
    {
        if constexpr (std::is_void_v<R>)
        {
            Fn(static_cast<A&&>(*reinterpret_cast<TParamStorage<A>*>(Parms + FLayout::Offsets[I]))...);
        }
        else
        {
            using FReturn = typename TReturnStorage<R>::Type;
            *reinterpret_cast<FReturn*>(Parms + FLayout::Offsets[sizeof...(A)]) =
                Fn(static_cast<A&&>(*reinterpret_cast<TParamStorage<A>*>(Parms + FLayout::Offsets[I]))...);
        }
    }

    // The object is ignored, so unlike the method thunk this one runs even when it is null.
    static void Call(const UFunction* Function, UObject*, void* Parms)
    {
        FFunction Fn;
        std::memcpy(&Fn, Function->NativeStorage, sizeof(Fn));
        CallImpl(Fn, static_cast<uint8*>(Parms), std::index_sequence_for<A...>{});
    }
};

// Type objects made by registration (classes, structs, enums, functions, packages).
COREUOBJECT_API UFunction* NewNativeFunction(UClass* Owner, FName Name);
COREUOBJECT_API UScriptStruct* NewNativeStruct(const TCHAR* CppName, const TCHAR* PackagePath);
COREUOBJECT_API UEnum* NewNativeEnum(const TCHAR* CppName, const TCHAR* PackagePath);
COREUOBJECT_API UClass* NewNativeClass(const TCHAR* CppName, const TCHAR* PackagePath);
// The Finish functions close what the matching New function opened. They are called after the
// registration body has added its properties, functions or values.
COREUOBJECT_API void FinishNativeClass(UClass* Class);
COREUOBJECT_API void FinishNativeStruct(UScriptStruct* Struct);
COREUOBJECT_API void FinishNativeEnum(UEnum* Enum);
COREUOBJECT_API UFunction* NewDelegateSignature(const TCHAR* SignatureName);
// ReturnProperty is null for a function that returns void. Size and alignment describe the whole
// parameter block, return value included, as the caller has to allocate it.
COREUOBJECT_API void FinishFunction(UFunction* Function, FProperty* ReturnProperty, SIZE_T ParmsSize,
                                    SIZE_T ParmsAlign);
// The recursive lock every registration holds.
COREUOBJECT_API void LockRegistration();
COREUOBJECT_API void UnlockRegistration();

// Holds the registration lock for a scope, so that early returns release it too. The lock has to
// be recursive because registering one type registers its base and its property types on the same
// thread, inside the same scope. Copying is deleted since a second destructor would unlock twice.
struct COREUOBJECT_API FRegistrationLock
{
    FRegistrationLock() { LockRegistration(); }
    ~FRegistrationLock() { UnlockRegistration(); }
    FRegistrationLock(const FRegistrationLock&) = delete;
    FRegistrationLock& operator=(const FRegistrationLock&) = delete;
};

// Adds the parameter properties of a C++ signature to a function (return value last).
template <class R, class... A, SIZE_T... I>
void AddParameters(UFunction* Function, const TCHAR* const* NameData, SIZE_T NumNames,
                   std::index_sequence<I...>)
{
    using FLayout = typename TCallLayout<typename TReturnStorage<R>::Type, TParamStorage<A>...>::Type;
    // Names are matched by position, and a missing or null entry falls back to the zero-based
    // index. With {"bIsPaused"} for two parameters, the second is called "Param1". Surplus names
    // are ignored.
    auto ParamName = [&](SIZE_T Index)
    {
        return Index < NumNames && NameData[Index]
                   ? FName(NameData[Index])
                   : FName(*FString::Printf(TEXT("Param%d"), static_cast<int32>(Index)));
    };
    // A lambda cannot be given a bare type as an argument, so the type arrives wrapped in
    // std::type_identity. It must be the declared type A, not the storage type, which no longer
    // shows whether the parameter was a reference.
    auto ParamFlags = [](auto TypeTag)
    {
        using T = typename decltype(TypeTag)::type;
        EPropertyFlags Flags = CPF_Parm;
        if constexpr (TIsOutParam<T>)
        {
            // An FString& parameter becomes Parm | OutParm | ReferenceParm, while const FString&
            // takes the branch below and becomes Parm | ConstParm | ReferenceParm. A by-value
            // int32 keeps CPF_Parm alone.
            Flags |= CPF_OutParm | CPF_ReferenceParm;
        }
        else if constexpr (std::is_reference_v<T>)
        {
            Flags |= CPF_ConstParm | CPF_ReferenceParm;
        }
        return Flags;
    };
    (Function->AddProperty(CreateProperty<TParamStorage<A>>(
         ParamName(I), static_cast<int32>(FLayout::Offsets[I]), ParamFlags(std::type_identity<A>{}))),
     ...);
    (void)ParamFlags;
    (void)ParamName;
    // The comma fold above runs left to right, so the parameters are already added in declaration
    // order and the return value can follow them.
    FProperty* ReturnProperty = nullptr;
    if constexpr (!std::is_void_v<R>)
    {
        // Its offset is the layout entry after the last parameter: index 2 for a function with two
        // parameters. A function that returns a reference gets a property of the plain type, since
        // the thunk copies the result into the block.
        ReturnProperty = CreateProperty<typename TReturnStorage<R>::Type>(
            FName(TEXT("ReturnValue")), static_cast<int32>(FLayout::Offsets[sizeof...(A)]),
            CPF_Parm | CPF_OutParm | CPF_ReturnParm);
        Function->AddProperty(ReturnProperty);
    }
    FinishFunction(Function, ReturnProperty, FLayout::Size, FLayout::Align);
}

// Makes the index sequence that the other overload needs to pair each parameter with its offset
// and name. An empty list is fine and yields generated names throughout.
template <class R, class... A>
void AddParameters(UFunction* Function, std::initializer_list<const TCHAR*> Names)
{
    AddParameters<R, A...>(Function, Names.begin(), Names.size(), std::index_sequence_for<A...>{});
}

// The last argument is a null pointer that is never read. It exists so that the compiler can
// deduce A... from the delegate type, also when that type merely derives from
// TDynamicMulticastDelegate.
template <class... A>
void AddDelegateSignatureParameters(UFunction* Function, const TCHAR* const* Names, int32 NumNames,
                                    TDynamicMulticastDelegate<void(A...)>*)
{
    Function->FunctionFlags |= FUNC_Delegate;
    // A multicast delegate may call several bound functions, so its signature has no single result
    // and is registered as void.
    AddParameters<void, A...>(Function, Names, static_cast<SIZE_T>(NumNames),
                              std::index_sequence_for<A...>{});
}
// The single-bind form keeps R, so its signature function can have a return property.
template <class R, class... A>
void AddDelegateSignatureParameters(UFunction* Function, const TCHAR* const* Names, int32 NumNames,
                                    TDynamicDelegate<R(A...)>*)
{
    Function->FunctionFlags |= FUNC_Delegate;
    AddParameters<R, A...>(Function, Names, static_cast<SIZE_T>(NumNames), std::index_sequence_for<A...>{});
}
} // namespace UE::CoreUObject::Private

// Adds properties to a struct or class being registered.
template <class T> class TPropertyBuilder
{
public:
    using RegisteredType = T;

    // The builder merely borrows the struct, and is used for the length of one registration body.
    explicit TPropertyBuilder(UStruct* InStruct) : Struct(InStruct) {}

    // B is deduced apart from T because &T::Member has the type of the class that declares the
    // member. For an inherited member that is the base, not T.
    template <class M, class B>
    FProperty* Property(const TCHAR* Name, M B::*Member, EPropertyFlags Flags = CPF_None)
    {
        static_assert(std::is_base_of_v<B, T>,
                      "the member must belong to the registered type or a base of it");
        // Converting to a member pointer of T adds the place of the base inside T. A member 8
        // bytes into a base that starts at byte 16 of T ends up with offset 24; without this step
        // the property would point at byte 8 of the object.
        M T::*DerivedMember = Member;
        // Constness is removed because CreateProperty compares exact types, and a const int32
        // would match none of its branches.
        FProperty* Property = UE::CoreUObject::Private::CreateProperty<std::remove_cv_t<M>>(
            FName(Name), UE::CoreUObject::Private::MemberOffset(DerivedMember), Flags);
        Struct->AddProperty(Property);
        return Property;
    }

    UStruct* GetStruct() const { return Struct; }

protected:
    // Kept as UStruct so that structs and classes share the code above. The derived builders cast
    // it back, which is correct because their constructors accept just the matching type.
    UStruct* Struct;
};

template <class T> class TStructBuilder : public TPropertyBuilder<T>
{
public:
    explicit TStructBuilder(UScriptStruct* InStruct) : TPropertyBuilder<T>(InStruct) {}

    UScriptStruct* GetScriptStruct() const { return static_cast<UScriptStruct*>(this->Struct); }
    // A text form of its own (written as a string in JSON unless the struct has a JSON form).
    void TextForm(UScriptStruct::FExportTextFn Export, UScriptStruct::FImportTextFn Import)
    {
        // Both flags are set whatever the arguments are, so pass both functions; a null one would
        // still be announced as a native text form.
        GetScriptStruct()->ExportTextFn = Export;
        GetScriptStruct()->ImportTextFn = Import;
        GetScriptStruct()->StructFlags |= STRUCT_ExportTextItemNative | STRUCT_ImportTextItemNative;
    }
    // A JSON form of its own (see Serialization/PropertyJson.h).
    void JsonForm(FStructJsonForm::FExportFn Export, FStructJsonForm::FImportFn Import)
    {
        // The struct keeps a pointer to the form, so it has to outlive the builder. Being static
        // in a member of a class template, there is one per T.
        static FStructJsonForm Form;
        Form.Export = Export;
        Form.Import = Import;
        // Half a form counts as none: with an exporter but no importer the pointer stays null, so
        // a value is not written in a shape that cannot be read back.
        GetScriptStruct()->JsonForm = Export && Import ? &Form : nullptr;
    }
    // Runs on each value read from JSON or text, once the value is complete.
    void PostImport(UScriptStruct::FPostImportFn Hook) { GetScriptStruct()->PostImportFn = Hook; }
};

template <class T> class TClassBuilder : public TPropertyBuilder<T>
{
public:
    explicit TClassBuilder(UClass* InClass) : TPropertyBuilder<T>(InClass) {}

    UClass* GetClass() const { return static_cast<UClass*>(this->Struct); }
    void ConfigName(const TCHAR* Name) { GetClass()->ClassConfigName = FName(Name); }
    // Adds to the flags given to IMPLEMENT_CLASS; it cannot clear one.
    void AddClassFlags(EClassFlags Flags) { GetClass()->ClassFlags |= Flags; }

    // A member function of T (or, in a UInterface class's body, of its I-class).
    template <class C, class R, class... A>
    UFunction* Function(const TCHAR* Name, R (C::*Method)(A...),
                        std::initializer_list<const TCHAR*> ParamNames = {}, EFunctionFlags Flags = FUNC_None)
    {
        using FThunk = UE::CoreUObject::Private::TMethodThunk<C, R (C::*)(A...), R, A...>;
        // C is the class that declares the method. Whether it derives from UObject tells AddMethod
        // if the object itself is the target or if an interface address has to be looked up when
        // the function is called.
        return AddMethod<FThunk, R, A...>(Name, Method, ParamNames, Flags, std::is_base_of_v<UObject, C>);
    }
    template <class C, class R, class... A>
    UFunction* Function(const TCHAR* Name, R (C::*Method)(A...) const,
                        std::initializer_list<const TCHAR*> ParamNames = {}, EFunctionFlags Flags = FUNC_None)
    {
        using FThunk = UE::CoreUObject::Private::TMethodThunk<const C, R (C::*)(A...) const, R, A...>;
        // The thunk is made for const C, since a const method is called through a pointer to
        // const. FUNC_Const records the same fact for users of the UFunction.
        return AddMethod<FThunk, R, A...>(Name, Method, ParamNames, Flags | FUNC_Const,
                                          std::is_base_of_v<UObject, C>);
    }
    // A static function, callable on any object of the class (usually its default object).
    template <class R, class... A>
    UFunction* StaticFunction(const TCHAR* Name, R (*Fn)(A...),
                              std::initializer_list<const TCHAR*> ParamNames = {},
                              EFunctionFlags Flags = FUNC_None)
    {
        using FThunk = UE::CoreUObject::Private::TStaticThunk<R, A...>;
        // Passing true leaves InterfaceClass unset, as a static function needs no target address.
        return AddMethod<FThunk, R, A...>(Name, Fn, ParamNames, Flags | FUNC_Static, true);
    }

    // T implements the interface whose I-class is TInterface.
    template <class TInterface> void Interface()
    {
        static_assert(std::is_base_of_v<TInterface, T>, "the class must derive from the interface's I-class");
        FImplementedInterface Entry;
        // StaticClass() registers the interface's class first if that has not happened yet.
        Entry.Class = TInterface::UClassType::StaticClass();
        // Records where the I-class sits inside T, measured once here because it is the same for
        // all objects of T. The entry is appended without looking for an earlier one, so name each
        // interface once.
        Entry.PointerOffset = UE::CoreUObject::Private::BaseOffset<T, TInterface>();
        GetClass()->Interfaces.Add(Entry);
    }

private:
    // Common end of the three registering functions. The thunk type carries the signature, and the
    // callable supplies the actual function to run. R and A... are passed explicitly, because
    // FCallable alone does not name them.
    template <class FThunk, class R, class... A, class FCallable>
    UFunction* AddMethod(const TCHAR* Name, FCallable Callable,
                         std::initializer_list<const TCHAR*> ParamNames, EFunctionFlags Flags,
                         bool bObjectMember)
    {
        // Member function pointers are larger than plain ones (two words in the Itanium ABI), so
        // the fixed storage has to be checked against the type really stored.
        static_assert(sizeof(FCallable) <= UFunction::NativeStorageSize);
        UFunction* NewFunction = UE::CoreUObject::Private::NewNativeFunction(GetClass(), FName(Name));
        NewFunction->FunctionFlags |= Flags | FUNC_Native | FUNC_Public;
        NewFunction->NativeThunk = &FThunk::Call;
        // Stored as raw bytes because a UFunction cannot name the type. Only the thunk assigned
        // just above knows how to read them back, so the two must be set as a pair.
        std::memcpy(NewFunction->NativeStorage, &Callable, sizeof(Callable));
        if (!bObjectMember)
        {
            // In the body of an interface class, GetClass() is that class. ResolveTarget uses it
            // later to ask an object for its I-class address.
            NewFunction->InterfaceClass = GetClass();
        }
        // Also finishes the function, fixing its parameter block. It therefore comes before the
        // function is put into the class's map.
        UE::CoreUObject::Private::AddParameters<R, A...>(NewFunction, ParamNames);
        GetClass()->AddFunctionToFunctionMap(NewFunction, NewFunction->GetFName());
        return NewFunction;
    }
};

template <class E> class TEnumBuilder
{
public:
    explicit TEnumBuilder(UEnum* InEnum) : Enum(InEnum) {}

    // Entries keep the order of the calls. Values are widened to int64, so a negative enumerator
    // such as -1 keeps its value.
    void Value(E InValue, const TCHAR* Name, const TCHAR* DisplayName = nullptr)
    {
        UEnum::FEntry Entry;
        Entry.Name = FName(Name);
        Entry.Value = static_cast<int64>(InValue);
        // An empty string marks an entry for which no display name was given.
        Entry.DisplayName = DisplayName ? FString(DisplayName) : FString();
        Enum->Entries.Add(Entry);
    }
    UEnum* GetEnum() const { return Enum; }

private:
    UEnum* Enum;
};

namespace UE::CoreUObject::Private
{
// Queues a registration to run before the first lookup by name.
struct COREUOBJECT_API FDeferredRegistration
{
    // The registration macros define one static object of this type per registered type, so it
    // runs during static initialization. The order of that between source files is unspecified,
    // which is why it takes a plain function pointer and not a type object.
    explicit FDeferredRegistration(void (*Register)());
};

// Stored as the class's constructor. It builds T in memory that the initializer already points to,
// so it allocates nothing. A class that can be constructed from the initializer gets it, even if
// it also has a default constructor.
template <class T> void ConstructNative(const FObjectInitializer& ObjectInitializer)
{
    if constexpr (std::is_constructible_v<T, const FObjectInitializer&>)
    {
        new (ObjectInitializer.GetObj()) T(ObjectInitializer);
    }
    else
    {
        new (ObjectInitializer.GetObj()) T();
    }
}

// Registers a class once and answers the same pointer from then on. Slot is the static variable
// inside the class's own StaticClass(). The base class comes first, then size, flags and
// constructor, then the body, and the finishing step last.
template <class T>
UClass* GetOrRegisterNativeClass(std::atomic<UClass*>& Slot, const TCHAR* CppName, const TCHAR* PackagePath,
                                 EClassFlags Flags, void (*Body)(TClassBuilder<T>&))
{
    // ThisClass is inherited, so a class without its own DECLARE_CLASS would still compile with
    // its parent's. The comparison catches that.
    static_assert(std::is_same_v<typename T::ThisClass, T>, "the class body needs DECLARE_CLASS");
    // The common path once the class is known: one atomic read and no lock.
    if (UClass* Existing = Slot.load(std::memory_order_acquire))
    {
        return Existing;
    }
    FRegistrationLock Lock;
    // Looks again under the lock, because another thread may have registered the class while this
    // one waited. Without this check, the class would be made twice.
    if (UClass* Existing = Slot.load(std::memory_order_acquire))
    {
        return Existing;
    }
    UClass* Class = NewNativeClass(CppName, PackagePath);
    // The slot is filled before the base and the body are handled. A body that reflects a pointer
    // to its own class, or to a class that points back, calls StaticClass() again on this thread;
    // it then gets this pointer instead of starting a second registration. Such a nested call
    // receives a class still under construction, so it should just keep the pointer.
    Slot.store(Class, std::memory_order_release);
    if constexpr (requires { typename T::Super; })
    {
        // Registers the parent, and through it the whole chain up to the class without a Super,
        // before any property of this class is added.
        Class->SetSuperStruct(T::Super::StaticClass());
    }
    Class->ClassFlags |= Flags | CLASS_Native;
    Class->SetPropertiesSize(static_cast<int32>(sizeof(T)));
    Class->SetMinAlignment(static_cast<int32>(alignof(T)));
    if constexpr (std::is_abstract_v<T>)
    {
        // An abstract C++ class cannot be created, so it gets the flag automatically and no
        // constructor. Naming ConstructNative<T> for it would not compile.
        Class->ClassFlags |= CLASS_Abstract;
    }
    else
    {
        Class->ClassConstructor = &ConstructNative<T>;
    }
    // An object's address is used both as T and as UObject, so the UObject base must come first. A
    // class that lists an I-class with virtual functions ahead of its UObject parent fails here.
    // The extra parentheses keep the macro from splitting the expression at the template's comma.
    check((BaseOffset<T, UObject>() == 0));
    TClassBuilder<T> Builder(Class);
    Body(Builder);
    FinishNativeClass(Class);
    return Class;
}

// The struct version of GetOrRegisterNativeClass, with the same lock and double check. There is no
// constructor to store; creation and copying go through StructOps.
template <class T>
UScriptStruct* GetOrRegisterNativeStruct(std::atomic<UScriptStruct*>& Slot, const TCHAR* CppName,
                                         const TCHAR* PackagePath, UScriptStruct* (*GetSuper)(),
                                         void (*Body)(TStructBuilder<T>&))
{
    if (UScriptStruct* Existing = Slot.load(std::memory_order_acquire))
    {
        return Existing;
    }
    FRegistrationLock Lock;
    if (UScriptStruct* Existing = Slot.load(std::memory_order_acquire))
    {
        return Existing;
    }
    UScriptStruct* Struct = NewNativeStruct(CppName, PackagePath);
    // Filled early for the same reason as for classes: a struct holding a TArray of itself asks
    // for its own UScriptStruct while its body runs.
    Slot.store(Struct, std::memory_order_release);
    if (GetSuper)
    {
        // The base is asked for under the lock, on first registration. GetSuper is null for a
        // struct without a reflected base.
        Struct->SetSuperStruct(GetSuper());
    }
    // Set before the body runs, so that a property of this struct type made during the body
    // already finds the operations.
    Struct->StructOps = GetPropertyTypeOps<T>();
    Struct->StructFlags |= STRUCT_Native;
    Struct->SetPropertiesSize(static_cast<int32>(sizeof(T)));
    Struct->SetMinAlignment(static_cast<int32>(alignof(T)));
    TStructBuilder<T> Builder(Struct);
    Body(Builder);
    FinishNativeStruct(Struct);
    return Struct;
}

// Returns a function rather than the base's UScriptStruct because StaticStruct() evaluates it on
// each call; the base itself is needed just once. DECLARE_STRUCT with one argument sets
// SuperStruct to void, which gives null here, as does a type with no SuperStruct at all.
template <class T> UScriptStruct* (*SuperStructGetter())()
{
    if constexpr (requires { typename T::SuperStruct; })
    {
        if constexpr (!std::is_void_v<typename T::SuperStruct>)
        {
            return []() { return GetStructFor<typename T::SuperStruct>(); };
        }
        else
        {
            return nullptr;
        }
    }
    else
    {
        return nullptr;
    }
}

// The enum version: no base, size or constructor, as an enum consists of its entries alone.
template <class E>
UEnum* GetOrRegisterNativeEnum(std::atomic<UEnum*>& Slot, const TCHAR* CppName, const TCHAR* PackagePath,
                               void (*Body)(TEnumBuilder<E>&))
{
    if (UEnum* Existing = Slot.load(std::memory_order_acquire))
    {
        return Existing;
    }
    FRegistrationLock Lock;
    if (UEnum* Existing = Slot.load(std::memory_order_acquire))
    {
        return Existing;
    }
    UEnum* Enum = NewNativeEnum(CppName, PackagePath);
    Slot.store(Enum, std::memory_order_release);
    TEnumBuilder<E> Builder(Enum);
    Body(Builder);
    FinishNativeEnum(Enum);
    return Enum;
}
} // namespace UE::CoreUObject::Private

// The signature function of a dynamic delegate type: a function named after the delegate whose
// parameters are the delegate's.
template <class TDelegate> UFunction* GetDelegateSignatureFunction()
{
    // One slot per delegate type, since the static variable belongs to the template instance.
    static std::atomic<UFunction*> Slot{nullptr};
    if (UFunction* Existing = Slot.load(std::memory_order_acquire))
    {
        return Existing;
    }
    UE::CoreUObject::Private::FRegistrationLock Lock;
    if (UFunction* Existing = Slot.load(std::memory_order_acquire))
    {
        return Existing;
    }
    UFunction* Function = UE::CoreUObject::Private::NewDelegateSignature(TDelegate::SignatureName);
    // Published before the parameters are added. Creating a parameter property may register its
    // class, and that registration may ask for this same signature again.
    Slot.store(Function, std::memory_order_release);
    // The first entry of ParamNameList is skipped, and NumParamNames is the number of names after
    // it. For a list of two entries whose second is "Damage", the count is 1 and the first
    // parameter is called "Damage". The null pointer is there to select the overload and deduce
    // the signature.
    UE::CoreUObject::Private::AddDelegateSignatureParameters(
        Function, TDelegate::ParamNameList + 1, TDelegate::NumParamNames, static_cast<TDelegate*>(nullptr));
    return Function;
}

// Registers a member under its own name, so the reflected name can never drift from the member:
//   REFLECT_PROPERTY(Class, SaveSlotNames, CPF_Config);
//   REFLECT_FUNCTION(Class, SetGamePaused, {"bIsPaused"});
// Builder is the registration body's parameter (Class or Struct). The explicit-name forms
// (Class.Property(TEXT("Name"), &T::Member)) stay for the few names that differ from members.
#define REFLECT_PROPERTY(Builder, Member, ...)                                                               \
    (Builder).Property(TEXT(#Member),                                                                        \
                       &std::remove_reference_t<decltype(Builder)>::RegisteredType::Member __VA_OPT__(, )    \
                           __VA_ARGS__)
// The preprocessor splits a braced list such as {"A", "B"} at its comma, but __VA_ARGS__ puts the
// pieces back together unchanged. The builder arrives as a reference, which has to be stripped
// before RegisteredType can be named.
#define REFLECT_FUNCTION(Builder, Member, ...)                                                               \
    (Builder).Function(TEXT(#Member),                                                                        \
                       &std::remove_reference_t<decltype(Builder)>::RegisteredType::Member __VA_OPT__(, )    \
                           __VA_ARGS__)
#define REFLECT_STATIC_FUNCTION(Builder, Member, ...)                                                        \
    (Builder).StaticFunction(                                                                                \
        TEXT(#Member),                                                                                       \
        &std::remove_reference_t<decltype(Builder)>::RegisteredType::Member __VA_OPT__(, ) __VA_ARGS__)

// Two steps are needed because ## joins its operands without expanding them. The outer macro
// expands its arguments first, and the inner one then joins the results.
#define UE_REFLECTION_CONCAT_INNER(A, B) A##B
#define UE_REFLECTION_CONCAT(A, B) UE_REFLECTION_CONCAT_INNER(A, B)

// The registration's helpers are named after the type they register, so that sources compiled as
// one (a unity build) never define one twice.
#define IMPLEMENT_CLASS(TClass, PackagePath, ...)                                                            \
    static void UE_REFLECTION_CONCAT(UERegisterClassBody_, TClass)(TClassBuilder<TClass> & Class);           \
    UClass* TClass::StaticClass()                                                                            \
    {                                                                                                        \
        static std::atomic<UClass*> Registered{nullptr};                                                     \
        return ::UE::CoreUObject::Private::GetOrRegisterNativeClass<TClass>(                                 \
            Registered, TEXT(#TClass), TEXT(PackagePath),                                                    \
            static_cast<EClassFlags>(0 __VA_OPT__(| (__VA_ARGS__))),                                         \
            &UE_REFLECTION_CONCAT(UERegisterClassBody_, TClass));                                            \
    }                                                                                                        \
    static void UE_REFLECTION_CONCAT(UEDeferredClass_, TClass)()                                             \
    {                                                                                                        \
        (void)TClass::StaticClass();                                                                         \
    }                                                                                                        \
    static ::UE::CoreUObject::Private::FDeferredRegistration UE_REFLECTION_CONCAT(                           \
        UEDeferredClassReg_, TClass)(&UE_REFLECTION_CONCAT(UEDeferredClass_, TClass));                       \
    static void UE_REFLECTION_CONCAT(UERegisterClassBody_,                                                   \
                                     TClass)([[maybe_unused]] TClassBuilder<TClass> & Class)

// Ends in an open function header, so the braces the user writes after the macro become the
// registration body; that is why the body is declared at the top, before its address is taken. The
// type name is pasted into identifiers and must be a plain name: NS::FFoo would not form a valid
// one.
#define IMPLEMENT_STRUCT(TStruct, PackagePath)                                                               \
    static void UE_REFLECTION_CONCAT(UERegisterStructBody_, TStruct)(TStructBuilder<TStruct> & Struct);      \
    UScriptStruct* TStruct::StaticStruct()                                                                   \
    {                                                                                                        \
        static std::atomic<UScriptStruct*> Registered{nullptr};                                              \
        return ::UE::CoreUObject::Private::GetOrRegisterNativeStruct<TStruct>(                               \
            Registered, TEXT(#TStruct), TEXT(PackagePath),                                                   \
            ::UE::CoreUObject::Private::SuperStructGetter<TStruct>(),                                        \
            &UE_REFLECTION_CONCAT(UERegisterStructBody_, TStruct));                                          \
    }                                                                                                        \
    static void UE_REFLECTION_CONCAT(UEDeferredStruct_, TStruct)()                                           \
    {                                                                                                        \
        (void)TStruct::StaticStruct();                                                                       \
    }                                                                                                        \
    static ::UE::CoreUObject::Private::FDeferredRegistration UE_REFLECTION_CONCAT(                           \
        UEDeferredStructReg_, TStruct)(&UE_REFLECTION_CONCAT(UEDeferredStruct_, TStruct));                   \
    static void UE_REFLECTION_CONCAT(UERegisterStructBody_,                                                  \
                                     TStruct)([[maybe_unused]] TStructBuilder<TStruct> & Struct)

// For plain structs that cannot carry DECLARE_STRUCT (Core's types): TBaseStructure<T>::Get().
#define IMPLEMENT_BASE_STRUCTURE(TStruct, PackagePath)                                                       \
    static void UE_REFLECTION_CONCAT(UERegisterBaseStructureBody_,                                           \
                                     TStruct)(TStructBuilder<TStruct> & Struct);                             \
    UScriptStruct* TBaseStructure<TStruct>::Get()                                                            \
    {                                                                                                        \
        static std::atomic<UScriptStruct*> Registered{nullptr};                                              \
        return ::UE::CoreUObject::Private::GetOrRegisterNativeStruct<TStruct>(                               \
            Registered, TEXT(#TStruct), TEXT(PackagePath), nullptr,                                          \
            &UE_REFLECTION_CONCAT(UERegisterBaseStructureBody_, TStruct));                                   \
    }                                                                                                        \
    static void UE_REFLECTION_CONCAT(UEDeferredBaseStructure_, TStruct)()                                    \
    {                                                                                                        \
        (void)TBaseStructure<TStruct>::Get();                                                                \
    }                                                                                                        \
    static ::UE::CoreUObject::Private::FDeferredRegistration UE_REFLECTION_CONCAT(                           \
        UEDeferredBaseStructureReg_, TStruct)(&UE_REFLECTION_CONCAT(UEDeferredBaseStructure_, TStruct));     \
    static void UE_REFLECTION_CONCAT(UERegisterBaseStructureBody_,                                           \
                                     TStruct)([[maybe_unused]] TStructBuilder<TStruct> & Struct)

// Defines the StaticEnum specialization that DECLARE_ENUM declares. That declaration must be
// visible wherever StaticEnum is used for the enum, otherwise the compiler would refer to the
// undefined primary template. The enum name is pasted into identifiers as well, so it has to be
// unqualified.
#define IMPLEMENT_ENUM(TEnum, PackagePath)                                                                   \
    static void UE_REFLECTION_CONCAT(UERegisterEnumBody_, TEnum)(TEnumBuilder<TEnum> & Enum);                \
    template <> UEnum* StaticEnum<TEnum>()                                                                   \
    {                                                                                                        \
        static std::atomic<UEnum*> Registered{nullptr};                                                      \
        return ::UE::CoreUObject::Private::GetOrRegisterNativeEnum<TEnum>(                                   \
            Registered, TEXT(#TEnum), TEXT(PackagePath), &UE_REFLECTION_CONCAT(UERegisterEnumBody_, TEnum)); \
    }                                                                                                        \
    static void UE_REFLECTION_CONCAT(UEDeferredEnum_, TEnum)()                                               \
    {                                                                                                        \
        (void)StaticEnum<TEnum>();                                                                           \
    }                                                                                                        \
    static ::UE::CoreUObject::Private::FDeferredRegistration UE_REFLECTION_CONCAT(                           \
        UEDeferredEnumReg_, TEnum)(&UE_REFLECTION_CONCAT(UEDeferredEnum_, TEnum));                           \
    static void UE_REFLECTION_CONCAT(UERegisterEnumBody_, TEnum)([[maybe_unused]] TEnumBuilder<TEnum> & Enum)
