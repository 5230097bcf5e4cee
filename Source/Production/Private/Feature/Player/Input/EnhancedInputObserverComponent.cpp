/*
 * Remembers the last observed value and time of each player action, and can also feed made-up
 * values into Enhanced Input. ObserveInputAction only updates entries that BeginPlay has created,
 * so observations before that are dropped. The getters read this cache and do not query the input
 * system. Injection is separate from the cache and needs InitializeWithOwnerCharacter to have
 * found the local player's input subsystem.
 */
#include "Feature/Player/Input/EnhancedInputObserverComponent.h"

#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EnhancedInputLocalPlayerSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/ControllableCharacter.h"
#include "Feature/Player/Input/PlayerInputActionProviderInterface.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UEnhancedInputObserverComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, GetCachedValue, {"Action"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsCachedTriggered, {"Action"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UEnhancedInputObserverComponent::UEnhancedInputObserverComponent()
{
    PrimaryComponentTick.bCanEverTick = false;
}

UEnhancedInputObserverComponent::UEnhancedInputObserverComponent(const FObjectInitializer& ObjectInitializer)
    : UEnhancedInputObserverComponent()
{
    (void)ObjectInitializer;
}

void UEnhancedInputObserverComponent::BeginPlay()
{
    Super::BeginPlay();
    // Casting the index relies on the actions being numbered from 0 without gaps up to
    // PlayerInputActionCount.
    for (int32 Index = 0; Index < PlayerInputActionCount; ++Index)
    {
        CachedValues.Add(static_cast<EPlayerInputAction>(Index), InputActionValueEntry());
    }
}

// The entry keeps its value until the next observation of the same action; no timer clears it. A
// release therefore shows up in the cache only if it is observed too.
void UEnhancedInputObserverComponent::ObserveInputAction(const FInputActionInstance& Instance,
                                                         EPlayerInputAction Action)
{
    InputActionValueEntry* Entry = CachedValues.Find(Action);
    if (!Entry)
    {
        return;
    }
    Entry->Value = Instance.GetValue();
    const UWorld* World = GetWorld();
    Entry->LastTriggeredTime = World ? static_cast<float>(World->GetTimeSeconds()) : 0.0f;
}

FInputActionValue UEnhancedInputObserverComponent::GetCachedValue(EPlayerInputAction Action) const
{
    const InputActionValueEntry* Entry = CachedValues.Find(Action);
    return Entry ? Entry->Value : FInputActionValue();
}

// The time is in world seconds. A result of 0 also stands for an action that has no entry or was
// observed without a world.
float UEnhancedInputObserverComponent::GetLastTriggeredTime(EPlayerInputAction Action) const
{
    const InputActionValueEntry* Entry = CachedValues.Find(Action);
    return Entry ? Entry->LastTriggeredTime : 0.0f;
}

// The limit applies to the squared length, so the input must be longer than 0.5. A 2D value of
// (0.4, 0.4) gives 0.32 and passes although neither axis reaches 0.5, while a single axis at
// exactly 0.5 gives 0.25 and fails.
bool UEnhancedInputObserverComponent::IsValueTriggered(const FInputActionValue& Value)
{
    const FVector& V = Value.Value;
    double SizeSquared = 0.0;
    // Only the components that belong to the value's type are counted, so leftovers in the others
    // cannot trigger it.
    switch (Value.GetValueType())
    {
    case EInputActionValueType::Boolean:
    case EInputActionValueType::Axis1D:
        SizeSquared = V.X * V.X;
        break;
    case EInputActionValueType::Axis2D:
        SizeSquared = V.X * V.X + V.Y * V.Y;
        break;
    case EInputActionValueType::Axis3D:
        SizeSquared = V.X * V.X + V.Y * V.Y + V.Z * V.Z;
        break;
    default:
        return false;
    }
    return static_cast<float>(SizeSquared) > 0.25f;
}

bool UEnhancedInputObserverComponent::IsCachedTriggered(EPlayerInputAction Action) const
{
    return IsValueTriggered(GetCachedValue(Action));
}

// Call this once the character has a player controller with a local player, since the subsystem is
// reached through that chain. The result tells whether injection can work.
bool UEnhancedInputObserverComponent::InitializeWithOwnerCharacter(AControllableCharacter* Character)
{
    OwnerCharacter = Character;
    const APlayerController* Controller =
        Character ? Cast<APlayerController>(Character->GetController()) : nullptr;
    if (const ULocalPlayer* LocalPlayer = Controller ? Controller->GetLocalPlayer() : nullptr)
    {
        InputSubsystem = LocalPlayer->GetSubsystem<UEnhancedInputLocalPlayerSubsystem>();
    }
    return InputSubsystem.IsValid();
}

// Sends the value as a one-axis input in X. The owner must be an ACharacterPlayerBase here, while
// InjectMovementValue accepts any AControllableCharacter. An injection counts for one input
// update, so a held input takes a call per frame.
void UEnhancedInputObserverComponent::InjectActionValue(EPlayerInputAction Action, float Value)
{
    UEnhancedInputLocalPlayerSubsystem* Subsystem = InputSubsystem.Get();
    const ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(OwnerCharacter.Get());
    if (!Subsystem || !Player)
    {
        return;
    }
    if (const UInputAction* InputAction = Player->GetInputAction(Action))
    {
        Subsystem->InjectInputForAction(
            InputAction, FInputActionValue(EInputActionValueType::Axis1D, FVector(Value, 0.0, 0.0)));
    }
}

void UEnhancedInputObserverComponent::InjectMovementValue(FVector2D Value2D)
{
    UEnhancedInputLocalPlayerSubsystem* Subsystem = InputSubsystem.Get();
    const AControllableCharacter* Character = OwnerCharacter.Get();
    if (!Subsystem || !Character)
    {
        return;
    }
    if (const UInputAction* InputAction = Character->GetInputAction(EPlayerInputAction::InputMovement))
    {
        Subsystem->InjectInputForAction(InputAction, FInputActionValue(EInputActionValueType::Axis2D,
                                                                       FVector(Value2D.X, Value2D.Y, 0.0)));
    }
}
