#include "Feature/Roguelike/StateMachine/FSMRoguelikeRun.h"

#include "Feature/Roguelike/RoguelikeSubsystem.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFSMRoguelikeRun, "/Script/Production", CLASS_Abstract)
{
    REFLECT_PROPERTY(Class, RunSeed, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bVictory, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bOverrideSeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Seed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NextRoomType, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NextStamp, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnPersistentLevelReady, {});
}

void UFSMRoguelikeRun::SetRunSeed(int32 InSeed)
{
    RunSeed = InSeed;
    RandomStream.Initialize(InSeed);
}

void UFSMRoguelikeRun::OnPersistentLevelReady()
{
    if (URoguelikeSubsystem* Roguelike = Cast<URoguelikeSubsystem>(GetContext()))
    {
        Roguelike->OnPersistentLevelReady.Remove(this, TEXT("OnPersistentLevelReady"));
    }
    if (IsInitialized() && !HasStarted())
    {
        Start();
    }
}
