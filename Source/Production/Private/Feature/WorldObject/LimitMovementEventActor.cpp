/*
 * Restricts a player for as long as they stay inside a volume: chosen inputs are reset, movement
 * can be held or slowed to a walk, and the HUD is hidden. NotifyActorBeginOverlap applies the
 * limits and NotifyActorEndOverlap takes them back, using the input component remembered on entry.
 * Actors that are not players are ignored.
 */
#include "Feature/WorldObject/LimitMovementEventActor.h"

#include "Components/ShapeComponent.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Player/Input/InputBufferComponent.h"
#include "Feature/WorldObject/TriggerBoxBase.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(ALimitMovementEventActor, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, InputBufferComponent, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, LimitPlayerInputAction, Edit);
    REFLECT_PROPERTY(Class, bIsLimitMovementToWalk, Edit);
    REFLECT_PROPERTY(Class, bIsShowHUD, Edit);
    REFLECT_PROPERTY(Class, bIsShowPlayerHUDByDuration, Edit);
    REFLECT_PROPERTY(Class, DisplayPlayerHUDDuration, Edit);
    REFLECT_PROPERTY(Class, bDisarm, Edit);
}

ALimitMovementEventActor::ALimitMovementEventActor()
{
    // Shares its collision profile with the trigger boxes, so both react to the same objects.
    GetCollisionComponent()->SetCollisionProfileName(FName(ATriggerBoxBase::TriggerBoxProfileName), false);
}

void ALimitMovementEventActor::SetForceHideHUD(ACharacterPlayerBase& Player, bool bIsHide)
{
    if (AControllerPlayerBase* Controller = Cast<AControllerPlayerBase>(Player.GetController()))
    {
        Controller->SetForceHidePlayerHUD(bIsHide, false);
    }
}

void ALimitMovementEventActor::NotifyActorBeginOverlap(AActor* OtherActor)
{
    Super::NotifyActorBeginOverlap(OtherActor);
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    if (!Player)
    {
        return;
    }
    InputBufferComponent = Player->GetInputBufferComponent();
    if (UInputBufferComponent* InputBuffer = InputBufferComponent.Get())
    {
        for (const EPlayerInputAction Action : LimitPlayerInputAction)
        {
            if (Action == EPlayerInputAction::InputMovement)
            {
                // The hold is a counter, so it can overlap with holds from elsewhere. Leaving
                // lowers it once per matching entry, which means LimitPlayerInputAction must not
                // change while a player is inside, or the counter would not return to its old
                // value.
                Player->RaiseNotifyCharacter(MovementHoldCounterIndex);
            }
            InputBuffer->ResetInput(Action);
        }
        if (bIsLimitMovementToWalk)
        {
            InputBuffer->SetWalkToggle(true);
            Player->SetLimitedMovement(true);
        }
    }
    if (bDisarm)
    {
        // Not undone on exit: the player leaves the volume still disarmed unless something else
        // rearms them.
        Player->Disarm(true, true);
    }
    SetForceHideHUD(*Player, true);
}

void ALimitMovementEventActor::NotifyActorEndOverlap(AActor* OtherActor)
{
    Super::NotifyActorEndOverlap(OtherActor);
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OtherActor);
    if (!Player)
    {
        return;
    }
    // Uses the component stored on entry; the held inputs were reset there only once, so just the
    // movement hold and the walk limit need undoing.
    if (UInputBufferComponent* InputBuffer = InputBufferComponent.Get())
    {
        for (const EPlayerInputAction Action : LimitPlayerInputAction)
        {
            if (Action == EPlayerInputAction::InputMovement)
            {
                Player->LowerNotifyCharacter(MovementHoldCounterIndex);
            }
        }
        if (bIsLimitMovementToWalk)
        {
            InputBuffer->SetWalkToggle(false);
            Player->SetLimitedMovement(false);
        }
    }
    SetForceHideHUD(*Player, false);
}
