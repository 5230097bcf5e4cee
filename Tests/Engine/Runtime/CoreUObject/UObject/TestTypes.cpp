#include "TestTypes.h"

#include "UObject/Reflection.h"

IMPLEMENT_ENUM(ETestMode, "/Script/CoreUObjectTests")
{
    Enum.Value(ETestMode::Idle, TEXT("Idle"));
    Enum.Value(ETestMode::Running, TEXT("Running"), TEXT("Is Running"));
    Enum.Value(ETestMode::Stopped, TEXT("Stopped"));
}

IMPLEMENT_STRUCT(FTestBase, "/Script/CoreUObjectTests")
{
    Struct.Property(TEXT("BaseValue"), &FTestBase::BaseValue);
}

IMPLEMENT_STRUCT(FTestInner, "/Script/CoreUObjectTests")
{
    Struct.Property(TEXT("Label"), &FTestInner::Label);
    Struct.Property(TEXT("Position"), &FTestInner::Position);
    Struct.Property(TEXT("Numbers"), &FTestInner::Numbers);
}

IMPLEMENT_CLASS(UTestComponent, "/Script/CoreUObjectTests")
{
    Class.Property(TEXT("Power"), &UTestComponent::Power, CPF_SaveGame);
    Class.Property(TEXT("Tag"), &UTestComponent::Tag);
}

IMPLEMENT_CLASS(UTestObject, "/Script/CoreUObjectTests")
{
    Class.Property(TEXT("bFlag"), &UTestObject::bFlag, CPF_SaveGame);
    Class.Property(TEXT("Int8Value"), &UTestObject::Int8Value);
    Class.Property(TEXT("Int16Value"), &UTestObject::Int16Value);
    Class.Property(TEXT("Int32Value"), &UTestObject::Int32Value, CPF_SaveGame);
    Class.Property(TEXT("Int64Value"), &UTestObject::Int64Value);
    Class.Property(TEXT("ByteValue"), &UTestObject::ByteValue);
    Class.Property(TEXT("UInt16Value"), &UTestObject::UInt16Value);
    Class.Property(TEXT("UInt32Value"), &UTestObject::UInt32Value);
    Class.Property(TEXT("UInt64Value"), &UTestObject::UInt64Value);
    Class.Property(TEXT("FloatValue"), &UTestObject::FloatValue);
    Class.Property(TEXT("DoubleValue"), &UTestObject::DoubleValue);
    Class.Property(TEXT("Mode"), &UTestObject::Mode);
    Class.Property(TEXT("NameValue"), &UTestObject::NameValue);
    Class.Property(TEXT("StringValue"), &UTestObject::StringValue);
    Class.Property(TEXT("TextValue"), &UTestObject::TextValue);
    Class.Property(TEXT("GuidValue"), &UTestObject::GuidValue);
    Class.Property(TEXT("Inner"), &UTestObject::Inner);
    Class.Property(TEXT("ObjectRef"), &UTestObject::ObjectRef);
    Class.Property(TEXT("InstancedRef"), &UTestObject::InstancedRef, CPF_InstancedReference);
    Class.Property(TEXT("ClassRef"), &UTestObject::ClassRef);
    Class.Property(TEXT("ComponentClass"), &UTestObject::ComponentClass);
    Class.Property(TEXT("WeakRef"), &UTestObject::WeakRef);
    Class.Property(TEXT("SoftRef"), &UTestObject::SoftRef);
    Class.Property(TEXT("SoftClassRef"), &UTestObject::SoftClassRef);
    Class.Property(TEXT("Names"), &UTestObject::Names);
    Class.Property(TEXT("Inners"), &UTestObject::Inners);
    Class.Property(TEXT("InstancedArray"), &UTestObject::InstancedArray, CPF_InstancedReference);
    Class.Property(TEXT("IntSet"), &UTestObject::IntSet);
    Class.Property(TEXT("NameToFloat"), &UTestObject::NameToFloat);
    Class.Property(TEXT("ModeToInner"), &UTestObject::ModeToInner);
    Class.Property(TEXT("OnTestEvent"), &UTestObject::OnTestEvent);
    Class.Property(TEXT("OnTestQuery"), &UTestObject::OnTestQuery);
    Class.Property(TEXT("TransientValue"), &UTestObject::TransientValue, CPF_Transient);
    Class.Property(TEXT("SaveGameValue"), &UTestObject::SaveGameValue, CPF_SaveGame);

    Class.Function(TEXT("Add"), &UTestObject::Add, {TEXT("A"), TEXT("B")}, FUNC_Exec);
    Class.Function(TEXT("Describe"), &UTestObject::Describe, {TEXT("Prefix"), TEXT("OutText")});
    Class.Function(TEXT("SetCount"), &UTestObject::SetCount, {TEXT("NewCount")}, FUNC_Exec);
    Class.Function(TEXT("HandleEvent"), &UTestObject::HandleEvent, {TEXT("Amount"), TEXT("Reason")});
    Class.Function(TEXT("HandleQuery"), &UTestObject::HandleQuery, {TEXT("Input")});
}

void UTestObject::HandleEvent(int32 Amount, const FString& Reason)
{
    EventLog.push_back(GetName().ToStdString() + ":" + std::to_string(Amount) + ":" + Reason.ToStdString());
}

UTestOwner::UTestOwner(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    Component = CreateDefaultSubobject<UTestComponent>(TEXT("Component"));
}

void UTestOwner::ReceiveHit(float Damage)
{
    if (DispatchScriptEvent(this, TEXT("ReceiveHit"), Damage))
    {
        return;
    }
    ReceiveHit_Implementation(Damage);
}

void UTestOwner::ReceiveHit_Implementation(float Damage)
{
    Calls.push_back("native:" + std::to_string(static_cast<int32>(Damage)));
}

int32 UTestOwner::ComputeScore(int32 Base)
{
    int32 Result = 0;
    if (DispatchScriptEventWithResult(this, TEXT("ComputeScore"), Result, Base))
    {
        return Result;
    }
    return ComputeScore_Implementation(Base);
}

IMPLEMENT_CLASS(UTestOwner, "/Script/CoreUObjectTests")
{
    Class.Property(TEXT("Component"), &UTestOwner::Component, CPF_InstancedReference);
    Class.Property(TEXT("Health"), &UTestOwner::Health);
    Class.Function(TEXT("ReceiveHit"), &UTestOwner::ReceiveHit, {TEXT("Damage")}, FUNC_Event);
    Class.Function(TEXT("ComputeScore"), &UTestOwner::ComputeScore, {TEXT("Base")}, FUNC_Event);
}

IMPLEMENT_CLASS(UTestDerivedOwner, "/Script/CoreUObjectTests")
{
    Class.Property(TEXT("Speed"), &UTestDerivedOwner::Speed);
}

IMPLEMENT_CLASS(UTestAbstract, "/Script/CoreUObjectTests") {}

IMPLEMENT_CLASS(UTestDamageable, "/Script/CoreUObjectTests")
{
    Class.Function(TEXT("TakeDamage"), &ITestDamageable::TakeDamage, {TEXT("Amount")}, FUNC_Event);
}

IMPLEMENT_CLASS(UTestNativeDamageable, "/Script/CoreUObjectTests")
{
    Class.Interface<ITestDamageable>();
}

std::vector<std::string>* UTestProbe::Log = nullptr;

void UTestProbe::BeginDestroy()
{
    if (Log)
    {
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

IMPLEMENT_CLASS(UTestThreadSafe, "/Script/CoreUObjectTests", CLASS_ThreadSafe)
{
    Class.Property(TEXT("Value"), &UTestThreadSafe::Value);
}
