// Reflection reads members through offsets taken from member pointers, finds interfaces through
// base offsets taken without an object, and keeps native method pointers as raw bytes. Each
// assumption about the compiler's layout behind that is checked here on live objects.
#include "TestTypes.h"

#include "UObject/Reflection.h"
#include "UObject/RegistrationCheck.h"
#include "UObject/UnrealType.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Has no virtual function while its sibling base has some. Both bases carry data, so they cannot
// share one address in the derived object: at least one of the two upcasts has to move the
// pointer, whichever base the compiler places first.
struct FLayoutBase
{
    int32 BaseValue = 1;
};

struct FLayoutSecondBase
{
    virtual ~FLayoutSecondBase() = default;
    // Returns 2 here and 3 in the override, so the result of a call tells which version ran.
    virtual int32 Which() const { return 2; }
    double SecondValue = 2.0;
};

struct FLayoutDerived : FLayoutBase, FLayoutSecondBase
{
    int32 Which() const override { return 3; }
    int32 Plus(int32 Amount) const { return DerivedValue + Amount; }
    // A single byte ahead of an eight-byte member usually leaves an alignment gap, so the offset
    // of DerivedValue is more than the sum of the sizes before it.
    char Padding = 'p';
    int64 DerivedValue = 3;
};

// Gives the distance in bytes, which is why both pointers are cast to uint8 before the
// subtraction. Member has to lie inside the object Container points to. Container may also be a
// base part of a larger object, and the result is then relative to that base.
int32 AddressOffset(const void* Container, const void* Member)
{
    return static_cast<int32>(static_cast<const uint8*>(Member) - static_cast<const uint8*>(Container));
}
} // namespace

TEST(ReflectionLayout, DataMemberPointersHoldTheMembersOffset)
{
    using namespace UE::CoreUObject::Private;
    // Only the addresses inside this object matter here; the expected offsets are measured on it.
    const FLayoutDerived Object;
    EXPECT_EQ(MemberOffset(&FLayoutDerived::DerivedValue), AddressOffset(&Object, &Object.DerivedValue));
    EXPECT_EQ(MemberOffset(&FLayoutDerived::Padding), AddressOffset(&Object, &Object.Padding));
    // A member of a base named through the base is an offset inside the base.
    EXPECT_EQ(MemberOffset(&FLayoutSecondBase::SecondValue),
              AddressOffset(static_cast<const FLayoutSecondBase*>(&Object), &Object.SecondValue));
}

TEST(ReflectionLayout, BaseOffsetsTakenWithoutAnObjectMatchTheCastOfALiveOne)
{
    using namespace UE::CoreUObject::Private;
    const FLayoutDerived Object;
    EXPECT_EQ((BaseOffset<FLayoutDerived, FLayoutBase>()),
              AddressOffset(&Object, static_cast<const FLayoutBase*>(&Object)));
    // The static_cast on the live object makes the compiler apply the real base adjustment, which
    // is what the offset taken without an object has to equal.
    EXPECT_EQ((BaseOffset<FLayoutDerived, FLayoutSecondBase>()),
              AddressOffset(&Object, static_cast<const FLayoutSecondBase*>(&Object)));

    UTestNativeDamageable* Damageable = NewObject<UTestNativeDamageable>();
    EXPECT_EQ((BaseOffset<UTestNativeDamageable, UObject>()), 0) << "UObject is the first base";
    // The lookup goes through the reflected class UTestDamageable, while the expected address
    // comes from a compile-time cast to ITestDamageable. The cast to void* comes after the cast to
    // the interface, so the adjusted address is compared and not the start of the object.
    EXPECT_EQ(Damageable->GetNativeInterfaceAddress(UTestDamageable::StaticClass()),
              static_cast<void*>(static_cast<ITestDamageable*>(Damageable)));
}

TEST(ReflectionLayout, MethodPointersFitTheNativeStorageAndSurviveACopyOfTheirBytes)
{
    using FVirtual = int32 (FLayoutSecondBase::*)() const;
    using FDerivedMethod = int32 (FLayoutDerived::*)(int32) const;
    // Checked at compile time because the copies below write sizeof(pointer) bytes into a buffer
    // of NativeStorageSize; a larger method pointer would run past its end.
    static_assert(sizeof(FVirtual) <= UFunction::NativeStorageSize);
    static_assert(sizeof(FDerivedMethod) <= UFunction::NativeStorageSize);

    alignas(16) uint8 Storage[UFunction::NativeStorageSize] = {};
    const FLayoutDerived Object;

    // The pointer names the base's version. After the round trip through bytes, the call on a
    // derived object has to give 3 and not 2, so the copied bytes still select the function
    // through the object's own type.
    const FVirtual Virtual = &FLayoutSecondBase::Which;
    std::memcpy(Storage, &Virtual, sizeof(Virtual));
    FVirtual VirtualBack = nullptr;
    std::memcpy(&VirtualBack, Storage, sizeof(VirtualBack));
    EXPECT_EQ((static_cast<const FLayoutSecondBase&>(Object).*VirtualBack)(), 3) << "still dispatches";

    // A method of a class with two bases keeps its this-adjustment.
    const FDerivedMethod Method = &FLayoutDerived::Plus;
    // Reuses the same buffer. Both method pointer types are written and read back with their own
    // size, so leftover bytes of the earlier, possibly larger one do no harm.
    std::memcpy(Storage, &Method, sizeof(Method));
    FDerivedMethod MethodBack = nullptr;
    std::memcpy(&MethodBack, Storage, sizeof(MethodBack));
    // DerivedValue is 3, and 3 + 4 gives 7. A wrong this pointer would read the 3 from some other
    // place in the object.
    EXPECT_EQ((Object.*MethodBack)(4), 7);
}

TEST(ReflectionLayout, EveryReflectedPropertyAddressesItsMember)
{
    UTestObject* Object = NewObject<UTestObject>();
    // Pairs the name a property is registered under with the address the compiler gives for that
    // member on this object, so a name bound to another member's offset shows up as a mismatch.
    const struct
    {
        const TCHAR* Name;
        const void* Member;
    } Cases[] = {
        {TEXT("bFlag"), &Object->bFlag},
        {TEXT("Int64Value"), &Object->Int64Value},
        {TEXT("DoubleValue"), &Object->DoubleValue},
        {TEXT("StringValue"), &Object->StringValue},
        {TEXT("Inner"), &Object->Inner},
        {TEXT("WeakRef"), &Object->WeakRef},
        {TEXT("Names"), &Object->Names},
        {TEXT("ModeToInner"), &Object->ModeToInner},
        {TEXT("OnTestEvent"), &Object->OnTestEvent},
        {TEXT("SaveGameValue"), &Object->SaveGameValue},
    };
    for (const auto& Case : Cases)
    {
        const FProperty* Property = UTestObject::StaticClass()->FindPropertyByName(FName(Case.Name));
        // Stops at a missing property, since the next line dereferences it.
        ASSERT_NE(Property, nullptr) << Case.Name;
        EXPECT_EQ(Property->ContainerPtrToValuePtr(Object), Case.Member) << Case.Name;
    }
}

TEST(RegistrationCheck, NamesEachDeclaredTypeThatHasNotRegistered)
{
    // The flag tells a class from a struct. FTestInner passes as a struct in the second row and is
    // reported in the last, where it is declared a class: the name alone is not enough, the kind
    // has to match too.
    const FDeclaredType Declared[] = {
        {TEXT("CoreUObjectTests"), true, TEXT("UTestObject")},
        {TEXT("CoreUObjectTests"), false, TEXT("FTestInner")},
        {TEXT("CoreUObjectTests"), true, TEXT("UNeverImplemented")},
        {TEXT("CoreUObjectTests"), false, TEXT("Some::FNeverImplemented")},
        {TEXT("CoreUObjectTests"), true, TEXT("FTestInner")},
    };
    const TArray<FString> Expected = {
        TEXT("CoreUObjectTests: class UNeverImplemented"),
        TEXT("CoreUObjectTests: struct Some::FNeverImplemented"),
        TEXT("CoreUObjectTests: class FTestInner"),
    };
    EXPECT_EQ(FRegistrationCheck::FindUnregistered(Declared, 5), Expected);
    EXPECT_GT(FRegistrationCheck::NumDeclared(), 0) << "the build listed what the modules declare";
}
