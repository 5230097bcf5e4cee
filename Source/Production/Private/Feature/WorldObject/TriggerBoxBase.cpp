/*
 * Turns raw overlaps into filtered trigger notifications. An entering actor must match
 * OverlapActorClass and, if the box uses a saved name, that name must not be claimed yet.
 * Listeners are then told in a fixed order: native hook, delegate, script event. The box can
 * switch off its own collision afterwards.
 */
#include "Feature/WorldObject/TriggerBoxBase.h"

#include "Components/ShapeComponent.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(ATriggerBoxBase, "/Script/Production", CLASS_Abstract)
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    constexpr EFunctionFlags Event = FUNC_BlueprintEvent | FUNC_Event;
    REFLECT_PROPERTY(Class, OverlapActorClass, Edit);
    REFLECT_PROPERTY(Class, bUseSaveGameObjectName, Edit);
    REFLECT_PROPERTY(Class, bShouldDisableAfterTriggered, Edit);
    REFLECT_PROPERTY(Class, ObjectName, Edit);
    REFLECT_PROPERTY(Class, OnEventTriggerBoxBeginOverlap, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnEventTriggerBoxEndOverlap, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, SetTriggerBoxCollisionEnabled, {"bIsEnable"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnTriggerBoxBeginOverlap, {"OtherActor"}, Event);
    REFLECT_FUNCTION(Class, OnTriggerBoxEndOverlap, {"OtherActor"}, Event);
}

// AActor as the default class lets every actor through until a narrower one is set.
ATriggerBoxBase::ATriggerBoxBase() : OverlapActorClass(AActor::StaticClass())
{
    GetCollisionComponent()->SetCollisionProfileName(FName(TriggerBoxProfileName), false);
}

bool ATriggerBoxBase::IsOfOverlapClass(const AActor* OtherActor) const
{
    // A cleared OverlapActorClass matches nothing, so the box never notifies.
    return OtherActor && OverlapActorClass && OtherActor->IsA(OverlapActorClass);
}

// This is a test with a side effect: true means the trigger may fire, and a usable name is
// recorded on the way. For an unclaimed name the first call adds it and returns true; the second
// finds it and returns false.
bool ATriggerBoxBase::ClaimObjectName()
{
    if (!bUseSaveGameObjectName || ObjectName.IsNone())
    {
        return true;
    }
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    if (!GameInstance)
    {
        // Without a game instance nothing can be recorded, so the box fires as if it had no name.
        return true;
    }
    // Taken by reference, so the name added below lands in the game instance's own data rather
    // than in a copy.
    TArray<FName>& Names = GameInstance->GetLevelsProgressionSaveDataRef().ObjectNames;
    if (Names.Contains(ObjectName))
    {
        return false;
    }
    Names.AddUnique(ObjectName);
    return true;
}

void ATriggerBoxBase::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    // The class test must come first: short-circuiting keeps an actor of the wrong class from
    // using up the name.
    if (!IsOfOverlapClass(OtherActor) || !ClaimObjectName())
    {
        return;
    }
    NativeTriggerBoxBeginOverlap(OtherActor);
    OnEventTriggerBoxBeginOverlap.Broadcast(OtherActor);
    OnTriggerBoxBeginOverlap(OtherActor);
    // Disabling comes last, after every listener has been told about the entry.
    if (bShouldDisableAfterTriggered)
    {
        SetTriggerBoxCollisionEnabled(false);
    }
}

void ATriggerBoxBase::NotifyActorEndOverlap(AActor* OtherActor)
{
    Super::NotifyActorEndOverlap(OtherActor);
    // A box that disables itself never reports an exit, including one caused by its own collision
    // being turned off.
    if (!IsOfOverlapClass(OtherActor) || bShouldDisableAfterTriggered)
    {
        return;
    }
    NativeTriggerBoxEndOverlap(OtherActor);
    OnEventTriggerBoxEndOverlap.Broadcast(OtherActor);
    OnTriggerBoxEndOverlap(OtherActor);
}

void ATriggerBoxBase::SetTriggerBoxCollisionEnabled(bool bIsEnable)
{
    UShapeComponent* Shape = GetCollisionComponent();
    if (!Shape)
    {
        return;
    }
    // QueryOnly detects overlaps without physical blocking in the simulation; the event flag is
    // switched along with it.
    Shape->SetCollisionEnabled(bIsEnable ? ECollisionEnabled::QueryOnly : ECollisionEnabled::NoCollision);
    Shape->SetGenerateOverlapEvents(bIsEnable);
}

void ATriggerBoxBase::OnTriggerBoxBeginOverlap(AActor* OtherActor)
{
    if (!DispatchScriptEvent(this, TEXT("OnTriggerBoxBeginOverlap"), OtherActor))
    {
        OnTriggerBoxBeginOverlap_Implementation(OtherActor);
    }
}

void ATriggerBoxBase::OnTriggerBoxEndOverlap(AActor* OtherActor)
{
    if (!DispatchScriptEvent(this, TEXT("OnTriggerBoxEndOverlap"), OtherActor))
    {
        OnTriggerBoxEndOverlap_Implementation(OtherActor);
    }
}
