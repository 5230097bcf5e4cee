#include "Feature/Enemy/EnemyVoiceDirectorSubsystem.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Feature/Enemy/CharacterAIBase.h"
#include "Feature/GameCore/ConfigGame.h"
#include "Feature/GameCore/ProductionGameplayTags.h"
#include "GameFramework/Actor.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogEnemyVoiceDirector, Log, All);

IMPLEMENT_CLASS(UEnemyVoiceDirectorSubsystem, "/Script/Production") {}

UEnemyVoiceDirectorSubsystem* UEnemyVoiceDirectorSubsystem::Get(const UObject* WorldContextObject)
{
    const UWorld* World =
        GEngine ? GEngine->GetWorldFromContextObject(WorldContextObject, EGetWorldErrorMode::ReturnNull)
                : nullptr;
    return UWorld::GetSubsystem<UEnemyVoiceDirectorSubsystem>(World);
}

bool UEnemyVoiceDirectorSubsystem::RequestPlayerKilledLine(const TArray<AActor*>& Killers)
{
    // No enemy has a killing line yet: nothing can be played.
    (void)Killers;
    return false;
}

void UEnemyVoiceDirectorSubsystem::HandleAllyDied(ACharacterAIBase* DeadEnemy)
{
    UE_LOG(LogEnemyVoiceDirector, Log, TEXT("%s died; no ally-died line is chosen yet"),
           *GetNameSafe(DeadEnemy));
}

TArray<ACharacterAIBase*>
UEnemyVoiceDirectorSubsystem::GatherNearbyEnemiesWithVoiceLine(const ACharacterAIBase* DeadEnemy)
{
    TArray<ACharacterAIBase*> Speakers;
    UWorld* World = DeadEnemy ? DeadEnemy->GetWorld() : nullptr;
    const UConfigGame* Config = UConfigGame::Get();
    if (!World || !Config)
    {
        return Speakers;
    }
    const double RadiusSquared = FMath::Square(double(Config->GetEnemyVoiceAllyDiedRadius()));
    const FVector Origin = DeadEnemy->GetActorLocation();
    for (TActorIterator<ACharacterAIBase> It(World); It; ++It)
    {
        ACharacterAIBase* Enemy = *It;
        if (Enemy == DeadEnemy || !IsValid(Enemy) || Enemy->IsActorBeingDestroyed() || Enemy->IsDead())
        {
            continue;
        }
        if (FVector::DistSquared(Enemy->GetActorLocation(), Origin) > RadiusSquared)
        {
            continue;
        }
        if (Enemy->FindVoiceLine(TAG_Voice_AllyDied))
        {
            Speakers.Add(Enemy);
        }
    }
    return Speakers;
}
