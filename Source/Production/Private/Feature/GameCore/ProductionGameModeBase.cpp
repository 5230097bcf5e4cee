#include "Feature/GameCore/ProductionGameModeBase.h"

#include "Data/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/World.h"
#include "Feature/Enemy/DeathQuoteInterface.h"
#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"
#include "Feature/GameCore/GameSettings.h"
#include "Feature/GameCore/ProductionGameInstance.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "Kismet/GameplayStatics.h"
#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(AProductionGameModeBase, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    constexpr EFunctionFlags Pure = FUNC_BlueprintCallable | FUNC_BlueprintPure;
    REFLECT_PROPERTY(Class, bWasShowKillingDialogue, CPF_Transient);
    REFLECT_PROPERTY(Class, PassiveSkillDataTable, CPF_Edit);
    REFLECT_PROPERTY(Class, DebugUIActorClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DebugUIWidgetClass, CPF_Edit);
    REFLECT_PROPERTY(Class, SimpleDebugUIWidgetClass, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_STATIC_FUNCTION(Class, GetInstance, {"WorldContextObject"}, Pure);
    REFLECT_FUNCTION(Class, ExecuteKillingDialogue, {"KilledActors"}, Callable);
    REFLECT_FUNCTION(Class, WasShowKillingDialogue, {}, Pure);
    REFLECT_FUNCTION(Class, ResetWasShowKillingDialogue, {}, Callable);
    REFLECT_FUNCTION(Class, GetDeathQuote, {"KilledActors"}, Pure);
    REFLECT_FUNCTION(Class, GetDebugSkipCutscene, {}, Pure);
    REFLECT_FUNCTION(Class, SetDebugSkipCutscene, {"bSkip"}, Callable);
}

AProductionGameModeBase::AProductionGameModeBase()
{
    UseGamePlayerClasses();
}

AProductionGameModeBase::AProductionGameModeBase(const FObjectInitializer& ObjectInitializer)
    : Super(ObjectInitializer)
{
    UseGamePlayerClasses();
}

void AProductionGameModeBase::UseGamePlayerClasses()
{
    PlayerControllerClass = AControllerPlayerBase::StaticClass();
    DefaultPawnClass = ACharacterPlayerBase::StaticClass();
}

AProductionGameModeBase* AProductionGameModeBase::GetInstance(const UObject* WorldContextObject)
{
    return Cast<AProductionGameModeBase>(UGameplayStatics::GetGameMode(WorldContextObject));
}

void AProductionGameModeBase::BeginPlay()
{
    Super::BeginPlay();
    const UWorld* World = GetWorld();
    const UProductionGameInstance* GameInstance =
        World ? Cast<UProductionGameInstance>(World->GetGameInstance()) : nullptr;
    if (UGameSettings* Settings = GameInstance ? GameInstance->GetGameSettingsInstance() : nullptr)
    {
        Settings->ApplyDisplaySettings(this);
    }
    const ACharacterPlayerBase* Player =
        Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    if (const UCharacterMovementComponent* Movement = Player ? Player->GetCharacterMovement() : nullptr)
    {
        DefaultPlayerGravityScale = Movement->GravityScale;
    }
}

void AProductionGameModeBase::ExecuteKillingDialogue(TArray<AActor*>& KilledActors)
{
    if (bWasShowKillingDialogue)
    {
        return;
    }
    bWasShowKillingDialogue = true;
    if (UEnemyVoiceDirectorSubsystem* Director = UEnemyVoiceDirectorSubsystem::Get(this))
    {
        Director->RequestPlayerKilledLine(KilledActors);
    }
}

FText AProductionGameModeBase::GetDeathQuote(const TArray<AActor*>& KilledActors) const
{
    struct FCandidate
    {
        FText Quote;
        float Weight = 0.0f;
    };
    TArray<FCandidate> Candidates;
    for (AActor* Actor : KilledActors)
    {
        if (!Actor || !Actor->GetClass()->ImplementsInterface(UDeathQuoteInterface::StaticClass()))
        {
            continue;
        }
        DeathQuoteData Quote;
        float Weight = 0.0f;
        if (IDeathQuoteInterface::Execute_GetRandomDeathQuoteWithWeight(Actor, Quote, Weight))
        {
            Candidates.Add({Quote.DeathQuoteText, Weight});
        }
    }
    if (Candidates.IsEmpty())
    {
        return FText();
    }
    float Sum = 0.0f;
    for (const FCandidate& Candidate : Candidates)
    {
        Sum += Candidate.Weight;
    }
    const float Threshold = FMath::FRand() * Sum;
    float Running = 0.0f;
    for (const FCandidate& Candidate : Candidates)
    {
        Running += Candidate.Weight;
        if (Running >= Threshold)
        {
            return Candidate.Quote;
        }
    }
    return FText();
}
