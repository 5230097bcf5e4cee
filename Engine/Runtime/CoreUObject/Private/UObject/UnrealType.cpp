/*
 * Gives typed access to values that callers hold only as untyped memory: a property's Kind selects
 * how the bytes are read or written, and its Ops table supplies per-type operations such as
 * equality. Identical compares two values, while SameType compares two property descriptions and
 * ignores their names and offsets. Containers answer SameType by asking their element, key or
 * value properties, so nested types are settled by recursion. Integer writes check the range of
 * the kind before they store. FPropertyValueBuffer holds one initialised value of a property on
 * the heap for as long as the buffer lives.
 */
#include "UObject/UnrealType.h"

#include "PropertyTextUtils.h"
#include "UObject/Class.h"
#include "UObject/Interface.h"
#include "UObject/Reflection.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

FProperty::FProperty(EPropertyKind InKind, FName InName, int32 InOffset, EPropertyFlags InFlags,
                     const FPropertyTypeOps* InOps)
    : Kind(InKind), Name(InName), Offset(InOffset), PropertyFlags(InFlags), Ops(InOps)
{
    // Identical reads Ops->Equal without testing Ops itself, so a missing table has to be stopped
    // here, at construction.
    check(Ops);
}

FProperty::~FProperty() = default;

// A type whose table has no Equal function compares as different even from itself, so false can
// also mean that the values cannot be compared.
bool FProperty::Identical(const void* A, const void* B) const
{
    return Ops->Equal ? Ops->Equal(A, B) : false;
}

bool FProperty::SameType(const FProperty* Other) const
{
    // Tables of one type can lie in several modules: the table's type decides.
    return Other && Other->Kind == Kind &&
           (Other->Ops == Ops || FPropertyTypeOps::IsSameType(Other->Ops, Ops));
}

// Accepts the text only when ImportText succeeds and nothing but whitespace follows the point
// where it stopped.
bool FProperty::ImportTextWhole(const FString& Text, void* Data, FString* ErrorText) const
{
    const TCHAR* Buffer = *Text;
    const TCHAR* End = ImportText(Buffer, Data, PPF_None, ErrorText);
    if (!End)
    {
        return false;
    }
    while (FChar::IsWhitespace(*End))
    {
        ++End;
    }
    // ImportText has already run on Data by now, so a false result does not promise that Data is
    // unchanged. If it stops after the 12 of "12 x", the loop skips the blank and the x is
    // refused.
    if (*End != '\0')
    {
        if (ErrorText)
        {
            *ErrorText =
                FString::Printf(TEXT("unexpected text after the value of %s: '%s'"), *GetName(), End);
        }
        return false;
    }
    return true;
}

// Builds a C++-like name from Kind, and containers recurse into their inner properties: a map from
// Name to an array of Int32 gives "TMap<FName, TArray<int32>>". The casts rely on Kind matching
// the real subclass. A value of Kind without a case falls out of the switch to "unknown".
FString FProperty::GetTypeName() const
{
    switch (Kind)
    {
    case EPropertyKind::Bool:
        return TEXT("bool");
    case EPropertyKind::Int8:
        return TEXT("int8");
    case EPropertyKind::Int16:
        return TEXT("int16");
    case EPropertyKind::Int32:
        return TEXT("int32");
    case EPropertyKind::Int64:
        return TEXT("int64");
    case EPropertyKind::Byte:
        return TEXT("uint8");
    case EPropertyKind::UInt16:
        return TEXT("uint16");
    case EPropertyKind::UInt32:
        return TEXT("uint32");
    case EPropertyKind::UInt64:
        return TEXT("uint64");
    case EPropertyKind::Float:
        return TEXT("float");
    case EPropertyKind::Double:
        return TEXT("double");
    case EPropertyKind::Enum:
        return GetNameSafe(static_cast<const FEnumProperty*>(this)->GetEnum());
    case EPropertyKind::Name:
        return TEXT("FName");
    case EPropertyKind::Str:
        return TEXT("FString");
    case EPropertyKind::Text:
        return TEXT("FText");
    case EPropertyKind::Struct:
        return TEXT("F") + GetNameSafe(static_cast<const FStructProperty*>(this)->Struct);
    case EPropertyKind::Object:
        return GetNameSafe(static_cast<const FObjectPropertyBase*>(this)->PropertyClass) + TEXT("*");
    case EPropertyKind::Class:
        return TEXT("TSubclassOf<") + GetNameSafe(static_cast<const FClassProperty*>(this)->MetaClass) +
               TEXT(">");
    case EPropertyKind::WeakObject:
        return TEXT("TWeakObjectPtr<") +
               GetNameSafe(static_cast<const FObjectPropertyBase*>(this)->PropertyClass) + TEXT(">");
    case EPropertyKind::SoftObject:
        return TEXT("TSoftObjectPtr<") +
               GetNameSafe(static_cast<const FObjectPropertyBase*>(this)->PropertyClass) + TEXT(">");
    case EPropertyKind::SoftClass:
        return TEXT("TSoftClassPtr<") + GetNameSafe(static_cast<const FSoftClassProperty*>(this)->MetaClass) +
               TEXT(">");
    case EPropertyKind::Interface:
        return TEXT("TScriptInterface<") +
               GetNameSafe(static_cast<const FInterfaceProperty*>(this)->InterfaceClass) + TEXT(">");
    case EPropertyKind::Array:
        return TEXT("TArray<") + static_cast<const FArrayProperty*>(this)->Inner->GetTypeName() + TEXT(">");
    case EPropertyKind::Set:
        return TEXT("TSet<") + static_cast<const FSetProperty*>(this)->ElementProp->GetTypeName() + TEXT(">");
    case EPropertyKind::Map:
        return TEXT("TMap<") + static_cast<const FMapProperty*>(this)->KeyProp->GetTypeName() + TEXT(", ") +
               static_cast<const FMapProperty*>(this)->ValueProp->GetTypeName() + TEXT(">");
    case EPropertyKind::Delegate:
        return TEXT("delegate");
    case EPropertyKind::MulticastDelegate:
        return TEXT("multicast delegate");
    }
    return TEXT("unknown");
}

// ---- Bool and numbers ------------------------------------------------------------------------------------

FBoolProperty::FBoolProperty(FName InName, int32 InOffset, EPropertyFlags InFlags)
    : FProperty(EPropertyKind::Bool, InName, InOffset, InFlags, GetPropertyTypeOps<bool>())
{
}

bool FNumericProperty::IsSigned() const
{
    switch (Kind)
    {
    case EPropertyKind::Int8:
    case EPropertyKind::Int16:
    case EPropertyKind::Int32:
    case EPropertyKind::Int64:
    case EPropertyKind::Float:
    case EPropertyKind::Double:
        return true;
    default:
        return false;
    }
}

// Widens the stored number to int64. Floating-point values lose their fraction toward zero, so
// -2.7 gives -2, and a UInt64 above INT64_MAX comes out negative. Kinds that are not numeric give
// 0.
int64 FNumericProperty::GetSignedIntPropertyValue(const void* Value) const
{
    switch (Kind)
    {
    case EPropertyKind::Int8:
        return *static_cast<const int8*>(Value);
    case EPropertyKind::Int16:
        return *static_cast<const int16*>(Value);
    case EPropertyKind::Int32:
        return *static_cast<const int32*>(Value);
    case EPropertyKind::Int64:
        return *static_cast<const int64*>(Value);
    case EPropertyKind::Byte:
        return *static_cast<const uint8*>(Value);
    case EPropertyKind::UInt16:
        return *static_cast<const uint16*>(Value);
    case EPropertyKind::UInt32:
        return *static_cast<const uint32*>(Value);
    case EPropertyKind::UInt64:
        return static_cast<int64>(*static_cast<const uint64*>(Value));
    case EPropertyKind::Float:
        return static_cast<int64>(*static_cast<const float*>(Value));
    case EPropertyKind::Double:
        return static_cast<int64>(*static_cast<const double*>(Value));
    default:
        return 0;
    }
}

// Negative values are sign-extended first and then reinterpreted, so an Int8 of -1 gives
// UINT64_MAX, not 255. Test IsSigned first where that matters.
uint64 FNumericProperty::GetUnsignedIntPropertyValue(const void* Value) const
{
    if (Kind == EPropertyKind::UInt64)
    {
        return *static_cast<const uint64*>(Value);
    }
    return static_cast<uint64>(GetSignedIntPropertyValue(Value));
}

double FNumericProperty::GetFloatingPointPropertyValue(const void* Value) const
{
    switch (Kind)
    {
    case EPropertyKind::Float:
        return *static_cast<const float*>(Value);
    case EPropertyKind::Double:
        return *static_cast<const double*>(Value);
    // UInt64 needs its own case: by way of the int64 getter, a value of 2^63 or more would turn
    // into a negative double.
    case EPropertyKind::UInt64:
        return static_cast<double>(*static_cast<const uint64*>(Value));
    default:
        return static_cast<double>(GetSignedIntPropertyValue(Value));
    }
}

// The bounds differ in type because no single 64-bit integer type holds both INT64_MIN and
// UINT64_MAX. Other kinds, Float and Double among them, get the empty-looking range 0 to 0, which
// is why the setters deal with floating point before they ask.
void FNumericProperty::GetIntRange(int64& OutMin, uint64& OutMax) const
{
    switch (Kind)
    {
    case EPropertyKind::Int8:
        OutMin = INT8_MIN;
        OutMax = INT8_MAX;
        return;
    case EPropertyKind::Int16:
        OutMin = INT16_MIN;
        OutMax = INT16_MAX;
        return;
    case EPropertyKind::Int32:
        OutMin = INT32_MIN;
        OutMax = INT32_MAX;
        return;
    case EPropertyKind::Int64:
        OutMin = INT64_MIN;
        OutMax = INT64_MAX;
        return;
    case EPropertyKind::Byte:
        OutMin = 0;
        OutMax = UINT8_MAX;
        return;
    case EPropertyKind::UInt16:
        OutMin = 0;
        OutMax = UINT16_MAX;
        return;
    case EPropertyKind::UInt32:
        OutMin = 0;
        OutMax = UINT32_MAX;
        return;
    case EPropertyKind::UInt64:
        OutMin = 0;
        OutMax = UINT64_MAX;
        return;
    default:
        OutMin = 0;
        OutMax = 0;
        return;
    }
}

namespace
{
// Narrowing keeps the low bits, which also carries negative numbers: -5 arrives as
// 0xFFFFFFFFFFFFFFFB and as an int8 becomes 0xFB, again -5. The range check must come earlier,
// since 300 would end up in a uint8 as 44.
template <class T> void StoreInt(void* Value, uint64 Bits)
{
    *static_cast<T*>(Value) = static_cast<T>(Bits);
}

// Stores the low bits of an integer that is known to fit the kind.
void StoreIntOfKind(EPropertyKind Kind, void* Value, uint64 Bits)
{
    switch (Kind)
    {
    case EPropertyKind::Int8:
        return StoreInt<int8>(Value, Bits);
    case EPropertyKind::Int16:
        return StoreInt<int16>(Value, Bits);
    case EPropertyKind::Int32:
        return StoreInt<int32>(Value, Bits);
    case EPropertyKind::Int64:
        return StoreInt<int64>(Value, Bits);
    case EPropertyKind::Byte:
        return StoreInt<uint8>(Value, Bits);
    case EPropertyKind::UInt16:
        return StoreInt<uint16>(Value, Bits);
    case EPropertyKind::UInt32:
        return StoreInt<uint32>(Value, Bits);
    case EPropertyKind::UInt64:
        return StoreInt<uint64>(Value, Bits);
    default:
        return;
    }
}
} // namespace

bool FNumericProperty::SetIntPropertyValue(void* Value, int64 NewValue) const
{
    // Floating-point kinds take any integer and report success, even where precision is lost:
    // 16777217 stored in a Float becomes 16777216.
    if (IsFloatingPoint())
    {
        SetFloatingPointPropertyValue(Value, static_cast<double>(NewValue));
        return true;
    }
    int64 Min = 0;
    uint64 Max = 0;
    GetIntRange(Min, Max);
    // The upper bound is compared as unsigned, so it is tried only for positive numbers. Without
    // that guard -5 would convert to a huge value and be refused for an Int8, although it lies
    // above the minimum of -128. On refusal the stored value stays as it was.
    if (NewValue < Min || (NewValue > 0 && static_cast<uint64>(NewValue) > Max))
    {
        return false;
    }
    StoreIntOfKind(Kind, Value, static_cast<uint64>(NewValue));
    return true;
}

bool FNumericProperty::SetIntPropertyValue(void* Value, uint64 NewValue) const
{
    if (IsFloatingPoint())
    {
        SetFloatingPointPropertyValue(Value, static_cast<double>(NewValue));
        return true;
    }
    int64 Min = 0;
    uint64 Max = 0;
    GetIntRange(Min, Max);
    // An unsigned input cannot fall below any minimum, so the upper bound is enough: 200 fits a
    // Byte, but is refused for an Int8, whose maximum is 127.
    if (NewValue > Max)
    {
        return false;
    }
    StoreIntOfKind(Kind, Value, NewValue);
    return true;
}

// Writes only Float and Double; for any other kind the call does nothing and reports nothing, so
// integers must go through SetIntPropertyValue.
void FNumericProperty::SetFloatingPointPropertyValue(void* Value, double NewValue) const
{
    if (Kind == EPropertyKind::Float)
    {
        *static_cast<float*>(Value) = static_cast<float>(NewValue);
    }
    else if (Kind == EPropertyKind::Double)
    {
        *static_cast<double*>(Value) = NewValue;
    }
}

// ---- Enum, struct, references ----------------------------------------------------------------------------

FEnumProperty::FEnumProperty(FName InName, int32 InOffset, EPropertyFlags InFlags,
                             const FPropertyTypeOps* InOps, UEnum* InEnum, FNumericProperty* InUnderlying)
    : FProperty(EPropertyKind::Enum, InName, InOffset, InFlags, InOps), Enum(InEnum), Underlying(InUnderlying)
{
}

bool FEnumProperty::SameType(const FProperty* Other) const
{
    // The base test runs first because it proves that Other is not null and has the same Kind,
    // which makes the cast valid. The enum is compared as well, so equal tables alone do not make
    // two enum properties match.
    return FProperty::SameType(Other) && static_cast<const FEnumProperty*>(Other)->Enum == Enum;
}

bool FTextProperty::Identical(const void* A, const void* B) const
{
    const FText& TextA = *static_cast<const FText*>(A);
    const FText& TextB = *static_cast<const FText*>(B);
    // The plain test comes first as a shortcut; only texts that it finds different go on to the
    // rules below.
    if (TextA.IdenticalTo(TextB))
    {
        return true;
    }
    const bool bIdentityA = UE::CoreUObject::Private::IsTextStoredByIdentity(TextA);
    const bool bIdentityB = UE::CoreUObject::Private::IsTextStoredByIdentity(TextB);
    // A text stored by identity can match only another such text, and then by deep comparison. One
    // with an identity and one without differ even when both display the same string.
    if (bIdentityA || bIdentityB)
    {
        return bIdentityA && bIdentityB && TextA.IdenticalTo(TextB, ETextIdenticalModeFlags::DeepCompare);
    }
    // Neither text has an identity to store, so the displayed string decides, and case counts:
    // "Yes" and "yes" differ.
    return TextA.ToString().Equals(TextB.ToString(), ESearchCase::CaseSensitive);
}

// InStruct must not be null and must already have its StructOps, because the table is read here,
// once, and handed to the base constructor.
FStructProperty::FStructProperty(FName InName, int32 InOffset, EPropertyFlags InFlags,
                                 UScriptStruct* InStruct)
    : FProperty(EPropertyKind::Struct, InName, InOffset, InFlags, InStruct->StructOps), Struct(InStruct)
{
}

// The struct makes the comparison itself, in place of the Equal entry of the Ops table that the
// base version would use.
bool FStructProperty::Identical(const void* A, const void* B) const
{
    return Struct->CompareScriptStruct(A, B);
}

bool FStructProperty::SameType(const FProperty* Other) const
{
    // The UScriptStruct pointer identifies the type, so the Ops tables are not compared here.
    return Other && Other->GetKind() == Kind && static_cast<const FStructProperty*>(Other)->Struct == Struct;
}

bool FStructProperty::ContainsObjectReference() const
{
    return Struct->HasObjectReferences();
}

FObjectPropertyBase::FObjectPropertyBase(EPropertyKind InKind, FName InName, int32 InOffset,
                                         EPropertyFlags InFlags, const FPropertyTypeOps* InOps,
                                         UClass* InPropertyClass)
    : FProperty(InKind, InName, InOffset, InFlags, InOps), PropertyClass(InPropertyClass)
{
}

bool FObjectPropertyBase::SameType(const FProperty* Other) const
{
    return Other && Other->GetKind() == Kind &&
           static_cast<const FObjectPropertyBase*>(Other)->PropertyClass == PropertyClass;
}

// Value must point to storage of the form that Kind implies: a raw pointer, a weak pointer or a
// soft pointer. A weak slot can yield null although it was set, once its object is gone.
UObject* FObjectPropertyBase::GetObjectPropertyValue(const void* Value) const
{
    switch (Kind)
    {
    case EPropertyKind::Object:
    case EPropertyKind::Class:
        return *static_cast<UObject* const*>(Value);
    case EPropertyKind::WeakObject:
        return static_cast<const FWeakObjectPtr*>(Value)->Get();
    case EPropertyKind::SoftObject:
    case EPropertyKind::SoftClass:
        return static_cast<const FSoftObjectPtr*>(Value)->Get();
    default:
        return nullptr;
    }
}

// Stores in the same form that GetObjectPropertyValue reads. NewValue is not compared with
// PropertyClass, so a caller that needs a matching class must test for it beforehand.
void FObjectPropertyBase::SetObjectPropertyValue(void* Value, UObject* NewValue) const
{
    switch (Kind)
    {
    case EPropertyKind::Object:
    case EPropertyKind::Class:
        *static_cast<UObject**>(Value) = NewValue;
        return;
    case EPropertyKind::WeakObject:
        *static_cast<FWeakObjectPtr*>(Value) = NewValue;
        return;
    case EPropertyKind::SoftObject:
    case EPropertyKind::SoftClass:
        // For a soft reference, null means clearing the stored path, which is a separate call from
        // pointing it at an object.
        if (NewValue)
        {
            static_cast<FSoftObjectPtr*>(Value)->SetObject(NewValue);
        }
        else
        {
            static_cast<FSoftObjectPtr*>(Value)->ResetPath();
        }
        return;
    default:
        return;
    }
}

FClassProperty::FClassProperty(FName InName, int32 InOffset, EPropertyFlags InFlags,
                               const FPropertyTypeOps* InOps, UClass* InMetaClass)
    : FObjectProperty(EPropertyKind::Class, InName, InOffset, InFlags, InOps, UClass::StaticClass()),
      MetaClass(InMetaClass)
{
}

// PropertyClass is UClass for every property built by this constructor, so the base test cannot
// tell TSubclassOf<A> from TSubclassOf<B>; MetaClass does.
bool FClassProperty::SameType(const FProperty* Other) const
{
    return FObjectPropertyBase::SameType(Other) &&
           static_cast<const FClassProperty*>(Other)->MetaClass == MetaClass;
}

FSoftClassProperty::FSoftClassProperty(FName InName, int32 InOffset, EPropertyFlags InFlags,
                                       const FPropertyTypeOps* InOps, UClass* InMetaClass)
    : FSoftObjectProperty(EPropertyKind::SoftClass, InName, InOffset, InFlags, InOps, UClass::StaticClass()),
      MetaClass(InMetaClass)
{
}

// As with FClassProperty, MetaClass makes the difference. The Kind test in the base keeps a soft
// class property apart from a hard one with the same MetaClass.
bool FSoftClassProperty::SameType(const FProperty* Other) const
{
    return FObjectPropertyBase::SameType(Other) &&
           static_cast<const FSoftClassProperty*>(Other)->MetaClass == MetaClass;
}

FInterfaceProperty::FInterfaceProperty(FName InName, int32 InOffset, EPropertyFlags InFlags,
                                       const FPropertyTypeOps* InOps, UClass* InInterfaceClass)
    : FProperty(EPropertyKind::Interface, InName, InOffset, InFlags, InOps), InterfaceClass(InInterfaceClass)
{
}

bool FInterfaceProperty::SameType(const FProperty* Other) const
{
    return Other && Other->GetKind() == Kind &&
           static_cast<const FInterfaceProperty*>(Other)->InterfaceClass == InterfaceClass;
}

// ---- Containers -------------------------------------------------------------------------------------------

FArrayProperty::FArrayProperty(FName InName, int32 InOffset, EPropertyFlags InFlags,
                               const FPropertyTypeOps* InOps, const FScriptArrayOps* InArrayOps,
                               FProperty* InInner)
    : FProperty(EPropertyKind::Array, InName, InOffset, InFlags, InOps), Inner(InInner), ArrayOps(InArrayOps),
      InnerOwner(InInner)
{
}

// Order counts, so [1, 2] and [2, 1] differ, and two empty arrays are equal. Elements go through
// Inner->Identical and so follow the rules of their own property type, such as those for texts.
bool FArrayProperty::Identical(const void* A, const void* B) const
{
    const int32 Num = ArrayOps->Num(A);
    if (Num != ArrayOps->Num(B))
    {
        return false;
    }
    for (int32 Index = 0; Index < Num; ++Index)
    {
        if (!Inner->Identical(GetElementPtr(A, Index), GetElementPtr(B, Index)))
        {
            return false;
        }
    }
    return true;
}

// Only the element type is compared, by recursion: arrays of arrays match when their innermost
// properties do.
bool FArrayProperty::SameType(const FProperty* Other) const
{
    return Other && Other->GetKind() == Kind &&
           Inner->SameType(static_cast<const FArrayProperty*>(Other)->Inner);
}

FSetProperty::FSetProperty(FName InName, int32 InOffset, EPropertyFlags InFlags,
                           const FPropertyTypeOps* InOps, const FScriptSetOps* InSetOps, FProperty* InElement)
    : FProperty(EPropertyKind::Set, InName, InOffset, InFlags, InOps), ElementProp(InElement),
      SetOps(InSetOps), ElementOwner(InElement)
{
}

// With equal counts and no duplicates inside a set, finding each element of A in B is enough to
// prove equality, whatever the order. Membership is decided by the set's own Contains, not by
// ElementProp->Identical.
bool FSetProperty::Identical(const void* A, const void* B) const
{
    if (SetOps->Num(A) != SetOps->Num(B))
    {
        return false;
    }
    bool bAllFound = true;
    // ForEach takes a mutable pointer, hence the const_cast; the callback only reads. After the
    // first miss the remaining elements are still visited, but no longer looked up.
    SetOps->ForEach(const_cast<void*>(A),
                    [&](void* Element) { bAllFound = bAllFound && SetOps->Contains(B, Element); });
    return bAllFound;
}

bool FSetProperty::SameType(const FProperty* Other) const
{
    return Other && Other->GetKind() == Kind &&
           ElementProp->SameType(static_cast<const FSetProperty*>(Other)->ElementProp);
}

FMapProperty::FMapProperty(FName InName, int32 InOffset, EPropertyFlags InFlags,
                           const FPropertyTypeOps* InOps, const FScriptMapOps* InMapOps, FProperty* InKey,
                           FProperty* InValue)
    : FProperty(EPropertyKind::Map, InName, InOffset, InFlags, InOps), KeyProp(InKey), ValueProp(InValue),
      MapOps(InMapOps), KeyOwner(InKey), ValueOwner(InValue)
{
}

// Counts are compared first, because the loop walks only A and would not notice extra keys in B.
bool FMapProperty::Identical(const void* A, const void* B) const
{
    if (MapOps->Num(A) != MapOps->Num(B))
    {
        return false;
    }
    bool bAllSame = true;
    MapOps->ForEach(const_cast<void*>(A),
                    [&](void* Key, void* Value)
                    {
                        if (!bAllSame)
                        {
                            return;
                        }
                        // Keys are matched by the map's own lookup, values by
                        // ValueProp->Identical. For {a:1, b:2} against {a:1, c:2} the counts
                        // agree, but b is not found, so Other is null and the maps differ.
                        const void* Other = MapOps->Find(const_cast<void*>(B), Key);
                        bAllSame = Other && ValueProp->Identical(Value, Other);
                    });
    return bAllSame;
}

bool FMapProperty::SameType(const FProperty* Other) const
{
    // Other may still be null here. OtherMap is dereferenced only after the null and Kind tests
    // below, so keep those first in the chain.
    const FMapProperty* OtherMap = static_cast<const FMapProperty*>(Other);
    return Other && Other->GetKind() == Kind && KeyProp->SameType(OtherMap->KeyProp) &&
           ValueProp->SameType(OtherMap->ValueProp);
}

// The signature getter is stored and not called here, so building the property does not need the
// UFunction to exist yet.
FDelegatePropertyBase::FDelegatePropertyBase(EPropertyKind InKind, FName InName, int32 InOffset,
                                             EPropertyFlags InFlags, const FPropertyTypeOps* InOps,
                                             UFunction* (*InGetSignature)())
    : FProperty(InKind, InName, InOffset, InFlags, InOps), GetSignature(InGetSignature)
{
}

bool FDelegatePropertyBase::SameType(const FProperty* Other) const
{
    // Compares the getter addresses and calls neither, so two delegate properties match only when
    // they were built with the same getter.
    return Other && Other->GetKind() == Kind &&
           static_cast<const FDelegatePropertyBase*>(Other)->GetSignature == GetSignature;
}

// ---- Scratch values
// -----------------------------------------------------------------------------------------

FPropertyValueBuffer::FPropertyValueBuffer(const FProperty* InProperty) : Property(InProperty)
{
    // The minimums of 16 for alignment and 1 for size hold whatever the property reports: an
    // alignment of 4 becomes 16, one of 32 stays.
    const SIZE_T Alignment = static_cast<SIZE_T>(std::max(Property->GetMinAlignment(), 16));
    Data = ::operator new(static_cast<SIZE_T>(std::max(Property->GetSize(), 1)), std::align_val_t(Alignment));
    Property->InitializeValue(Data);
}

FPropertyValueBuffer::~FPropertyValueBuffer()
{
    // The value must be destroyed while its memory still exists, and this needs Property, which
    // therefore has to outlive the buffer.
    Property->DestroyValue(Data);
    // Aligned delete must be given the alignment used by the matching new, so this expression and
    // the one in the constructor have to change together.
    const SIZE_T Alignment = static_cast<SIZE_T>(std::max(Property->GetMinAlignment(), 16));
    ::operator delete(Data, std::align_val_t(Alignment));
}
