#include "Feature/Roguelike/Combat/RoguelikeCombatManager.h"

#include "Engine/World.h"
#include "Feature/Encounter/RandomWave/RoguelikeCombatConfig.h"
#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(URoguelikeCombatManager, "/Script/Production")
{
    REFLECT_PROPERTY(Class, CombatConfig, CPF_Transient);
}

UWorld* URoguelikeCombatManager::GetWorld() const
{
    const URoguelikeSubsystem* Owner = Cast<URoguelikeSubsystem>(GetOuter());
    return Owner ? Owner->GetActiveWorld() : nullptr;
}

void URoguelikeCombatManager::ReleaseCombatRoom() {}
