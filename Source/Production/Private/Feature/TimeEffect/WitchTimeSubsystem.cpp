#include "Feature/TimeEffect/WitchTimeSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/GameCore/GameWorldSettings.h"
#include "NiagaraComponent.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UWitchTimeSubsystem, "/Script/Production")
{
    REFLECT_STATIC_FUNCTION(Class, Get, {"ContextObject"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, RegisterIgnoreWitchTime, {"InNiagaraComponent", "bAttached"},
                     FUNC_BlueprintCallable);
}

UWitchTimeSubsystem* UWitchTimeSubsystem::Get(const UObject* ContextObject)
{
    if (!ContextObject)
    {
        return nullptr;
    }
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(ContextObject, EGetWorldErrorMode::ReturnNull)
                : ContextObject->GetWorld();
    return UWorld::GetSubsystem<UWitchTimeSubsystem>(World);
}

bool UWitchTimeSubsystem::ShouldCreateSubsystem(UObject* Outer) const
{
    return AGameWorldSettings::ShouldCreateManager(Super::ShouldCreateSubsystem(Outer), Outer,
                                                   &AGameWorldSettings::bEnableWitchTimeManager);
}

void UWitchTimeSubsystem::RegisterIgnoreWitchTime(UNiagaraComponent* InNiagaraComponent, bool bAttached)
{
    IgnoredEffects.Add({InNiagaraComponent, bAttached});
}
