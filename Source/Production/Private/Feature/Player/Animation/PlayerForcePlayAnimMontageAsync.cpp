/*
 * An async script action that asks the first player's character to play a montage and reports when
 * the character says it is done. The factory only stores the arguments. Activate hooks the
 * character's completion delegate and then broadcasts the request; the completion handler unhooks,
 * fires OnCompleted and releases the action. Cancelling unhooks without firing it.
 */
#include "Feature/Player/Animation/PlayerForcePlayAnimMontageAsync.h"

#include "Animation/AnimMontage.h"
#include "Engine/World.h"
#include "Feature/Character/CharacterMontageTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Kismet/GameplayStatics.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerForceMontage, Log, All);

IMPLEMENT_CLASS(UPlayerForcePlayAnimMontageAsync, "/Script/Production")
{
    REFLECT_PROPERTY(Class, OnCompleted, CPF_BlueprintAssignable);
    REFLECT_STATIC_FUNCTION(Class, PlayerForcePlayAnimMontageAsync,
                            {"WorldContextObject", "AnimMontage", "bSetCurrentTransform", "Transform"},
                            FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnForcePlayAnimMontageCompleted, {});
}

UPlayerForcePlayAnimMontageAsync* UPlayerForcePlayAnimMontageAsync::PlayerForcePlayAnimMontageAsync(
    UObject* WorldContextObject, UAnimMontage* AnimMontage, bool bSetCurrentTransform, FTransform Transform)
{
    if (!IsValid(WorldContextObject))
    {
        return nullptr;
    }
    UPlayerForcePlayAnimMontageAsync* Action = NewObject<UPlayerForcePlayAnimMontageAsync>();
    // Keeps the world and not the object passed in, so the action does not depend on how long that
    // object lives.
    Action->WorldContextObject = WorldContextObject->GetWorld();
    Action->AnimMontage = AnimMontage;
    Action->bSetCurrentTransform = bSetCurrentTransform;
    Action->Transform = Transform;
    // The game instance holds a reference from here until SetReadyToDestroy; without it the action
    // could be garbage collected while it waits.
    Action->RegisterWithGameInstance(WorldContextObject);
    return Action;
}

ACharacterPlayerBase* UPlayerForcePlayAnimMontageAsync::FindPlayer() const
{
    return Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(WorldContextObject.Get(), 0));
}

void UPlayerForcePlayAnimMontageAsync::Activate()
{
    UAnimMontage* Montage = AnimMontage.Get();
    ACharacterPlayerBase* Player = WorldContextObject.IsValid() ? FindPlayer() : nullptr;
    if (!WorldContextObject.IsValid() || !Montage || !Player)
    {
        // As the script expects of this action: it stays pending rather than reporting a montage
        // that never played.
        UE_LOG(LogPlayerForceMontage, Warning,
               TEXT("PlayerForcePlayAnimMontageAsync: refused (%s); the action will not complete"),
               !WorldContextObject.IsValid() ? TEXT("no world")
               : !Montage                    ? TEXT("no montage")
                                             : TEXT("no player character"));
        return;
    }
    // Hooked before the broadcast, since a listener could finish during it and the completion
    // would be missed. The unique add keeps a repeated Activate from hooking twice.
    Player->OnForcePlayAnimMontageCompleted.AddUniqueDynamic(
        this, &UPlayerForcePlayAnimMontageAsync::OnForcePlayAnimMontageCompleted);
    ForcePlayAnimMontageParams Params;
    Params.AnimMontage = Montage;
    Params.SectionName = NAME_None;
    Params.Priority = 0;
    // The meaning is inverted: true for bSetCurrentTransform asks for the player's present place,
    // so the request then says not to set one.
    Params.bSetTransform = !bSetCurrentTransform;
    Params.Transform = Transform;
    Player->OnForcePlayAnimMontageEvent.Broadcast(Params);
}

void UPlayerForcePlayAnimMontageAsync::Cancel()
{
    // Looked up afresh because the character may have gone since Activate; then there is nothing
    // to unhook.
    if (ACharacterPlayerBase* Player = FindPlayer())
    {
        Player->OnForcePlayAnimMontageCompleted.RemoveDynamic(
            this, &UPlayerForcePlayAnimMontageAsync::OnForcePlayAnimMontageCompleted);
    }
    Super::Cancel();
}

void UPlayerForcePlayAnimMontageAsync::OnForcePlayAnimMontageCompleted()
{
    // Unhooked before OnCompleted fires, so that a montage which the script starts in response
    // does not complete this action a second time.
    if (ACharacterPlayerBase* Player = FindPlayer())
    {
        Player->OnForcePlayAnimMontageCompleted.RemoveDynamic(
            this, &UPlayerForcePlayAnimMontageAsync::OnForcePlayAnimMontageCompleted);
    }
    OnCompleted.Broadcast();
    SetReadyToDestroy();
}
