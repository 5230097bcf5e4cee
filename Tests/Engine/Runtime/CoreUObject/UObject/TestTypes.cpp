/*
 * Describes the shared test types to reflection and holds the method bodies that are not inline in
 * the header. Each IMPLEMENT block fills in one type's description, and the strings given there
 * are the names tests use to look members up. The event methods of UTestOwner offer a call to
 * script first and fall back to their native _Implementation. Several methods append to string
 * logs, from which a test reads what ran and in which order.
 */
#include "TestTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ETestMode, "/Script/CoreUObjectTests")
{
    Enum.Value(ETestMode::Idle, TEXT("Idle"));
    // Running has a display text that differs from its name; the other two values give none.
    Enum.Value(ETestMode::Running, TEXT("Running"), TEXT("Is Running"));
    Enum.Value(ETestMode::Stopped, TEXT("Stopped"));
}

IMPLEMENT_STRUCT(FTestBase, "/Script/CoreUObjectTests")
{
    // Registered here alone: FTestInner names FTestBase as its parent and does not list BaseValue
    // again.
    REFLECT_PROPERTY(Struct, BaseValue);
}

IMPLEMENT_STRUCT(FTestInner, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Struct, Label);
    REFLECT_PROPERTY(Struct, Position);
    REFLECT_PROPERTY(Struct, Numbers);
}

IMPLEMENT_CLASS(UTestComponent, "/Script/CoreUObjectTests")
{
    // Power carries the save-game flag and Tag does not, so code that filters on the flag has one
    // property to keep and one to skip.
    REFLECT_PROPERTY(Class, Power, CPF_SaveGame);
    REFLECT_PROPERTY(Class, Tag);
}

IMPLEMENT_CLASS(UTestObject, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, bFlag, CPF_SaveGame);
    REFLECT_PROPERTY(Class, Int8Value);
    REFLECT_PROPERTY(Class, Int16Value);
    REFLECT_PROPERTY(Class, Int32Value, CPF_SaveGame);
    REFLECT_PROPERTY(Class, Int64Value);
    REFLECT_PROPERTY(Class, ByteValue);
    REFLECT_PROPERTY(Class, UInt16Value);
    REFLECT_PROPERTY(Class, UInt32Value);
    REFLECT_PROPERTY(Class, UInt64Value);
    REFLECT_PROPERTY(Class, FloatValue);
    REFLECT_PROPERTY(Class, DoubleValue);
    REFLECT_PROPERTY(Class, Mode);
    REFLECT_PROPERTY(Class, NameValue);
    REFLECT_PROPERTY(Class, StringValue);
    REFLECT_PROPERTY(Class, TextValue);
    REFLECT_PROPERTY(Class, GuidValue);
    REFLECT_PROPERTY(Class, Inner);
    REFLECT_PROPERTY(Class, ObjectRef);
    // Same C++ type as ObjectRef; the flag alone marks the component as an instanced subobject
    // rather than a plain reference.
    REFLECT_PROPERTY(Class, InstancedRef, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, ClassRef);
    REFLECT_PROPERTY(Class, ComponentClass);
    REFLECT_PROPERTY(Class, WeakRef);
    REFLECT_PROPERTY(Class, SoftRef);
    REFLECT_PROPERTY(Class, SoftClassRef);
    REFLECT_PROPERTY(Class, Names);
    REFLECT_PROPERTY(Class, Inners);
    REFLECT_PROPERTY(Class, InstancedArray, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, IntSet);
    REFLECT_PROPERTY(Class, NameToFloat);
    REFLECT_PROPERTY(Class, ModeToInner);
    REFLECT_PROPERTY(Class, OnTestEvent);
    REFLECT_PROPERTY(Class, OnTestQuery);
    REFLECT_PROPERTY(Class, TransientValue, CPF_Transient);
    REFLECT_PROPERTY(Class, SaveGameValue, CPF_SaveGame);

    // Parameter names are given in the order of the C++ signature, so a reordered signature needs
    // its list reordered too.
    REFLECT_FUNCTION(Class, Add, {TEXT("A"), TEXT("B")}, FUNC_Exec);
    // OutText is a non-const reference in the signature, which makes this the case with an output
    // parameter.
    REFLECT_FUNCTION(Class, Describe, {TEXT("Prefix"), TEXT("OutText")});
    REFLECT_FUNCTION(Class, SetCount, {TEXT("NewCount")}, FUNC_Exec);
    REFLECT_FUNCTION(Class, HandleEvent, {TEXT("Amount"), TEXT("Reason")});
    REFLECT_FUNCTION(Class, HandleQuery, {TEXT("Input")});
}

void UTestObject::HandleEvent(int32 Amount, const FString& Reason)
{
    // An object named Probe that receives 5 and "hit" logs "Probe:5:hit", so one entry shows
    // receiver and both arguments.
    EventLog.push_back(GetName().ToStdString() + ":" + std::to_string(Amount) + ":" + Reason.ToStdString());
}

UTestOwner::UTestOwner(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    // Subclasses replace the component's class by this exact name; renaming it here without them
    // would leave their overrides unmatched.
    Component = CreateDefaultSubobject<UTestComponent>(TEXT("Component"));
}

void UTestOwner::ReceiveHit(float Damage)
{
    // A true result means script handled the event, and the native body must then be skipped or
    // the hit would count twice.
    if (DispatchScriptEvent(this, TEXT("ReceiveHit"), Damage))
    {
        return;
    }
    ReceiveHit_Implementation(Damage);
}

void UTestOwner::ReceiveHit_Implementation(float Damage)
{
    // The cast drops the fraction: 12.7 logs "native:12", where a float passed to std::to_string
    // would give "native:12.700000".
    Calls.push_back("native:" + std::to_string(static_cast<int32>(Damage)));
}

int32 UTestOwner::ComputeScore(int32 Base)
{
    // Filled by the dispatch when script answers; otherwise it is ignored and the native result is
    // returned, 5 for a Base of 4.
    int32 Result = 0;
    if (DispatchScriptEventWithResult(this, TEXT("ComputeScore"), Result, Base))
    {
        return Result;
    }
    return ComputeScore_Implementation(Base);
}

IMPLEMENT_CLASS(UTestOwner, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, Component, CPF_InstancedReference);
    REFLECT_PROPERTY(Class, Health);
    REFLECT_FUNCTION(Class, ReceiveHit, {TEXT("Damage")}, FUNC_Event);
    REFLECT_FUNCTION(Class, ComputeScore, {TEXT("Base")}, FUNC_Event);
}

IMPLEMENT_CLASS(UTestDerivedOwner, "/Script/CoreUObjectTests")
{
    REFLECT_PROPERTY(Class, Speed);
}

IMPLEMENT_CLASS(UTestAbstract, "/Script/CoreUObjectTests") {}

IMPLEMENT_CLASS(UTestDamageable, "/Script/CoreUObjectTests")
{
    // The method belongs to ITestDamageable, yet it is registered on the interface's class. The
    // name must match the one Execute_TakeDamage passes.
    Class.Function(TEXT("TakeDamage"), &ITestDamageable::TakeDamage, {TEXT("Amount")}, FUNC_Event);
}

IMPLEMENT_CLASS(UTestNativeDamageable, "/Script/CoreUObjectTests")
{
    Class.Interface<ITestDamageable>();
}

// Null means no recording. The vector belongs to whoever sets the pointer, who must clear it
// before the vector dies, since probes may be destroyed later.
std::vector<std::string>* UTestProbe::Log = nullptr;

void UTestProbe::BeginDestroy()
{
    if (Log)
    {
        // Logged before the base call, while the probe can still give its name.
        Log->push_back("begin:" + GetName().ToStdString());
    }
    Super::BeginDestroy();
}

void UTestProbe::FinishDestroy()
{
    if (Log)
    {
        Log->push_back("finish:" + GetName().ToStdString());
    }
    Super::FinishDestroy();
}

IMPLEMENT_CLASS(UTestProbe, "/Script/CoreUObjectTests") {}

IMPLEMENT_CLASS(UTestSpecialComponent, "/Script/CoreUObjectTests") {}
IMPLEMENT_CLASS(UTestSpecialOwner, "/Script/CoreUObjectTests") {}
IMPLEMENT_CLASS(UTestSpecialerComponent, "/Script/CoreUObjectTests") {}
IMPLEMENT_CLASS(UTestSpecialerOwner, "/Script/CoreUObjectTests") {}

IMPLEMENT_CLASS(UTestThreadSafe, "/Script/CoreUObjectTests", CLASS_ThreadSafe)
{
    REFLECT_PROPERTY(Class, Value);
}
