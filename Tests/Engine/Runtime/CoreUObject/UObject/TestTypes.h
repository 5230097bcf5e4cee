// Reflected types shared by the object model's tests: a class with one property of every kind,
// an owner with a default subobject, an interface with native and script implementers, and
// dynamic delegates.
#pragma once

#include "CoreUObject.h"
#include "Internationalization/Text.h"
#include "Math/Vector.h"
#include "Misc/Guid.h"

#include <string>
#include <vector>

// The jump to 5 makes value and position differ: Stopped is the third entry but has the value 5,
// so code that mixes up the two fails.
enum class ETestMode : uint8
{
    Idle = 0,
    Running = 1,
    Stopped = 5,
};
DECLARE_ENUM(ETestMode)

struct FTestBase
{
    DECLARE_STRUCT(FTestBase)

    virtual ~FTestBase() = default;
    int32 BaseValue = 1;
};

// Derives from a reflected struct, so walking its properties has to cover inherited ones as well.
struct FTestInner : public FTestBase
{
    DECLARE_STRUCT(FTestInner, FTestBase)

    FString Label = TEXT("inner");
    // Three different components, so swapped axes show up in a comparison.
    FVector Position = FVector(1.0, 2.0, 3.0);
    TArray<int32> Numbers;
    // Written by hand because FTestBase has no operator== of its own; BaseValue is therefore
    // compared here. A field added later must be added to this list, or values that differ in it
    // will compare equal.
    bool operator==(const FTestInner& Other) const
    {
        return BaseValue == Other.BaseValue && Label == Other.Label && Position == Other.Position &&
               Numbers == Other.Numbers;
    }
};

class UTestComponent : public UObject
{
    DECLARE_CLASS(UTestComponent, UObject)

    int32 Power = 10;
    FString Tag;
};

class UTestObject;
// The parameters match UTestObject::HandleEvent, and those of the next delegate match HandleQuery,
// so these methods can be bound to them.
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FOnTestEvent, int32, Amount, const FString&, Reason);
DECLARE_DYNAMIC_DELEGATE_RetVal_OneParam(int32, FOnTestQuery, int32, Input);

using FTestNameToFloat = TMap<FName, float>;
using FTestModeToInner = TMap<ETestMode, FTestInner>;

// One reflected property of every kind.
class UTestObject : public UObject
{
    DECLARE_CLASS(UTestObject, UObject)

    bool bFlag = false;
    int8 Int8Value = -8;
    int16 Int16Value = -16;
    int32 Int32Value = 32;
    int64 Int64Value = -64;
    uint8 ByteValue = 8;
    uint16 UInt16Value = 16;
    uint32 UInt32Value = 32;
    uint64 UInt64Value = 64;
    // Both this and 0.25 are exact in binary, so tests can compare them without a tolerance.
    float FloatValue = 0.5f;
    double DoubleValue = 0.25;
    ETestMode Mode = ETestMode::Idle;
    FName NameValue = TEXT("Name");
    FString StringValue = TEXT("String");
    FText TextValue;
    FGuid GuidValue;
    FTestInner Inner;
    // ObjectRef and InstancedRef share a type on purpose; they differ in the flags given at
    // registration.
    UTestComponent* ObjectRef = nullptr;
    UTestComponent* InstancedRef = nullptr;
    UClass* ClassRef = nullptr;
    TSubclassOf<UTestComponent> ComponentClass;
    TWeakObjectPtr<UTestComponent> WeakRef;
    TSoftObjectPtr<UTestComponent> SoftRef;
    TSoftClassPtr<UTestComponent> SoftClassRef;
    TArray<FName> Names;
    TArray<FTestInner> Inners;
    TArray<UTestComponent*> InstancedArray;
    TSet<int32> IntSet;
    FTestNameToFloat NameToFloat;
    FTestModeToInner ModeToInner;
    FOnTestEvent OnTestEvent;
    FOnTestQuery OnTestQuery;
    // A non-zero default tells a field left alone (7) from one that was zeroed.
    int32 TransientValue = 7;
    int32 SaveGameValue = 0;

    // Reflected functions.
    int32 Add(int32 A, int32 B) { return A + B; }
    // Replaces whatever OutText held: with the default StringValue, the prefix "My" gives
    // "MyString".
    void Describe(const FString& Prefix, FString& OutText) const { OutText = Prefix + StringValue; }
    void SetCount(int32 NewCount) { Int32Value = NewCount; }
    void HandleEvent(int32 Amount, const FString& Reason);
    int32 HandleQuery(int32 Input) { return Input * 2; }
    // Has the parameters of HandleEvent but is not registered, so a lookup by name has a real C++
    // method it must not find.
    void NotReflected(int32, const FString&) {}

    // Plain C++ state filled by HandleEvent; it is not registered, so reflection does not see it.
    std::vector<std::string> EventLog;
};

// Creates a default subobject and overridable events (native defaults).
class UTestOwner : public UObject
{
    DECLARE_CLASS(UTestOwner, UObject)

    explicit UTestOwner(const FObjectInitializer& ObjectInitializer = FObjectInitializer::Get());

    // Set by the constructor. The object may be of a subclass of UTestComponent when a derived
    // owner has replaced the class.
    UTestComponent* Component = nullptr;
    int32 Health = 100;
    std::vector<std::string> Calls;

    // Call this one to give script its chance; calling ReceiveHit_Implementation goes straight to
    // the native body.
    void ReceiveHit(float Damage);
    void ReceiveHit_Implementation(float Damage);
    int32 ComputeScore(int32 Base);
    int32 ComputeScore_Implementation(int32 Base) { return Base + 1; }
};

class UTestSpecialComponent : public UTestComponent
{
    DECLARE_CLASS(UTestSpecialComponent, UTestComponent)
};

// The replacement has to be made in the initializer list: UTestOwner's constructor creates the
// component, so by the time this constructor's body runs it is too late to choose the class.
class UTestSpecialOwner : public UTestOwner
{
    DECLARE_CLASS(UTestSpecialOwner, UTestOwner)

    explicit UTestSpecialOwner(const FObjectInitializer& ObjectInitializer)
        : Super(ObjectInitializer.SetDefaultSubobjectClass<UTestSpecialComponent>(TEXT("Component")))
    {
    }
};

// Derives from UTestSpecialComponent, so it also fits where the middle owner asks for that class.
class UTestSpecialerComponent : public UTestSpecialComponent
{
    DECLARE_CLASS(UTestSpecialerComponent, UTestSpecialComponent)
};

// Names a subclass of the component its base constructor also replaces.
class UTestSpecialerOwner : public UTestSpecialOwner
{
    // Both constructors on the way to UTestOwner name a class for "Component", this one first and
    // UTestSpecialOwner second.
    DECLARE_CLASS(UTestSpecialerOwner, UTestSpecialOwner)

    explicit UTestSpecialerOwner(const FObjectInitializer& ObjectInitializer)
        : Super(ObjectInitializer.SetDefaultSubobjectClass<UTestSpecialerComponent>(TEXT("Component")))
    {
    }
};

// Gives property lookups one inherited level: Health comes from UTestOwner, Speed from here.
class UTestDerivedOwner : public UTestOwner
{
    DECLARE_CLASS(UTestDerivedOwner, UTestOwner)

    float Speed = 1.0f;
};

// The pure virtual leaves a class that C++ cannot construct directly.
class UTestAbstract : public UObject
{
    DECLARE_CLASS(UTestAbstract, UObject)

    virtual int32 Pure() const = 0;
};

// May be made off the game thread.
class UTestThreadSafe : public UObject
{
    DECLARE_CLASS(UTestThreadSafe, UObject)

    int32 Value = 3;
};

// Records its destruction steps in Log while Log is set.
class UTestProbe : public UObject
{
    DECLARE_CLASS(UTestProbe, UObject)

    static std::vector<std::string>* Log;
    // Log is shared by the probes, so entries from several of them appear in the order their steps
    // ran.
    void BeginDestroy() override;
    void FinishDestroy() override;
};

// The reflected half of the interface; the methods live in ITestDamageable, which is not a
// UObject.
class UTestDamageable : public UInterface
{
    DECLARE_CLASS(UTestDamageable, UInterface)
};

class ITestDamageable
{
    DECLARE_INTERFACE(ITestDamageable, UTestDamageable)

    virtual float TakeDamage(float Amount) { return Amount; }
    // Takes a UObject rather than an ITestDamageable because a class that implements the interface
    // in script has no such C++ base.
    static float Execute_TakeDamage(UObject* Object, float Amount)
    {
        return ExecuteInterfaceFunction(Object, TEXT("TakeDamage"), &ITestDamageable::TakeDamage, Amount);
    }
};

// The native implementer: it inherits the C++ interface, so its override is reached by an ordinary
// virtual call.
class UTestNativeDamageable : public UTestOwner, public ITestDamageable
{
    DECLARE_CLASS(UTestNativeDamageable, UTestOwner)

    float TakeDamage(float Amount) override
    {
        // The fraction is dropped and Health is not clamped: 10.5 takes 10 from 100 and returns
        // 21. The interface's own default would return 10.5, so the result shows which body ran.
        Health -= static_cast<int32>(Amount);
        return Amount * 2.0f;
    }
};
