#include "Feature/Roguelike/Reward/RoguelikeRewardManager.h"

#include "Engine/World.h"
#include "Feature/Roguelike/RoguelikeRewardConfig.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeRewardManager, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Config, CPF_Transient);
}

UWorld* URoguelikeRewardManager::GetWorld() const
{
    const URoguelikeSubsystem* Owner = Cast<URoguelikeSubsystem>(GetOuter());
    return Owner ? Owner->GetActiveWorld() : nullptr;
}
