/*
 * Finds the roguelike subsystem from any world context and ends a run. The lookup returns null
 * instead of failing, and the other roguelike code relies on that for its own null checks.
 */
#include "Feature/Roguelike/RoguelikeSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoguelike, Log, All);

IMPLEMENT_CLASS(URoguelikeSubsystem, "/Script/Production")
{
    REFLECT_STATIC_FUNCTION(Class, GetRoguelikeSubsystem, {"WorldContextObject"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsRunning, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsRunActiveOrStarting, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, EndRun, {}, FUNC_BlueprintCallable);
}

FString URoguelikeSubsystem::GetSideSlotName(const FString& MainSlotName)
{
    // A main slot named "Slot1" gets the side slot "Slot1_Run", which keeps the two saves apart.
    return FString::Printf(TEXT("%s_Run"), *MainSlotName);
}

URoguelikeSubsystem* URoguelikeSubsystem::GetRoguelikeSubsystem(const UObject* WorldContextObject)
{
    if (!WorldContextObject)
    {
        return nullptr;
    }
    // A game instance is asked directly, so the lookup works even when it has no world yet.
    if (const UGameInstance* GameInstance = Cast<UGameInstance>(WorldContextObject))
    {
        return GameInstance->GetSubsystem<URoguelikeSubsystem>();
    }
    // ReturnNull makes a context without a world a quiet miss and not an error. Without GEngine
    // the object's own world is used.
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : WorldContextObject->GetWorld();
    return UGameInstance::GetSubsystem<URoguelikeSubsystem>(World ? World->GetGameInstance() : nullptr);
}

void URoguelikeSubsystem::EndRun()
{
    if (!IsRunActiveOrStarting())
    {
        return;
    }
    // Both flags are cleared, so a run that is still starting is ended as well. A second call then
    // stops at the check above.
    bIsRunning = false;
    bIsRunStarting = false;
    RunTempMaxHealthBonus = 0;
    UE_LOG(LogRoguelike, Log, TEXT("Roguelike run ended"));
}
