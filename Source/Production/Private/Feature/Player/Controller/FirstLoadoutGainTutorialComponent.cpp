/*
 * Turns the moment a loadout condition goes from unmet to met into an owed tutorial guide. A
 * loadout event only books an evaluation for the next tick, which compares HasGainCondition with
 * the remembered bHadGainCondition. A real gain writes a pending flag to the save before
 * MarkPending starts the attempts to show the guide. That flag lets BeginPlay pick the guide up
 * again in a later run, and OnTutorialShown removes it.
 */
#include "Feature/Player/Controller/FirstLoadoutGainTutorialComponent.h"

#include "Engine/World.h"
#include "Feature/Player/Controller/ControllerPlayerBase.h"
#include "Feature/Save/MainSaveGame.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "TimerManager.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UFirstLoadoutGainTutorialComponent, "/Script/Production")
{
    REFLECT_FUNCTION(Class, HandleLoadoutChanged, {});
}

USkillManagerSubsystem* UFirstLoadoutGainTutorialComponent::GetSkillManager() const
{
    return USkillManagerSubsystem::Get(this);
}

void UFirstLoadoutGainTutorialComponent::BeginPlay()
{
    Super::BeginPlay();
    PlayerController = Cast<AControllerPlayerBase>(GetOwner());
    if (USkillManagerSubsystem* Skills = GetSkillManager())
    {
        Skills->OnInstantSkillChanged.AddUniqueDynamic(
            this, &UFirstLoadoutGainTutorialComponent::HandleLoadoutChanged);
    }
    // The starting state is the baseline: a loadout that meets the condition already is not a
    // gain.
    bHadGainCondition = HasGainCondition();
    const AControllerPlayerBase* Controller = PlayerController.Get();
    const UMainSaveGame* Save = GetCurrentSaveFromComponent();
    // Owed means the pending flag is set and the guide's own flag is not: for a flag "Dash", the
    // save has "Dash_Pending" but no "Dash".
    if (HasGuideData() && Controller && Controller->IsLocalController() && Save &&
        Save->HasTutorialFlag(GetPendingFlagName(TutorialFlag)) && !Save->HasTutorialFlag(TutorialFlag))
    {
        // Owed from an earlier run of the game.
        MarkPending();
    }
}

void UFirstLoadoutGainTutorialComponent::EndPlay(EEndPlayReason::Type EndPlayReason)
{
    if (USkillManagerSubsystem* Skills = GetSkillManager())
    {
        Skills->OnInstantSkillChanged.RemoveDynamic(
            this, &UFirstLoadoutGainTutorialComponent::HandleLoadoutChanged);
    }
    if (UWorld* World = GetWorld())
    {
        World->GetTimerManager().ClearTimer(NextTickTimer);
    }
    StopPendingGuideCheck();
    Super::EndPlay(EndPlayReason);
}

void UFirstLoadoutGainTutorialComponent::HandleLoadoutChanged()
{
    UWorld* World = GetWorld();
    // Changes within one tick share a single evaluation, so a swap that removes a skill and adds
    // another is judged by its end result and not taken for a gain.
    if (!World || World->GetTimerManager().TimerExists(NextTickTimer))
    {
        return;
    }
    NextTickTimer = World->GetTimerManager().SetTimerForNextTick(
        this, &UFirstLoadoutGainTutorialComponent::EvaluateGainCondition);
}

void UFirstLoadoutGainTutorialComponent::EvaluateGainCondition()
{
    // Frees the handle so that the next change can book a new evaluation.
    NextTickTimer.Invalidate();
    const bool bHasCondition = HasGainCondition();
    // Only unmet to met passes. Met to unmet stores false, so gaining it again later counts as
    // new. The trigger is consumed here as well, or an old suppression would swallow a later gain.
    if (bHadGainCondition || !bHasCondition)
    {
        bHadGainCondition = bHasCondition;
        ConsumeGainTrigger();
        return;
    }
    bHadGainCondition = true;
    // ConsumeGainTrigger stands first because the later tests would otherwise short-circuit it and
    // leave the suppression set.
    if (ConsumeGainTrigger() || bShown || bPending || !HasGuideData())
    {
        return;
    }
    const AControllerPlayerBase* Controller = PlayerController.Get();
    UMainSaveGame* Save = GetCurrentSaveFromComponent();
    if (!Controller || !Controller->IsLocalController() || !Save || Save->HasTutorialFlag(TutorialFlag))
    {
        return;
    }
    const FName PendingFlag = GetPendingFlagName(TutorialFlag);
    // Saved before the guide is shown, so it stays owed if play ends first.
    if (!Save->HasTutorialFlag(PendingFlag))
    {
        Save->AddTutorialFlag(PendingFlag);
        SaveCurrentSlot();
    }
    MarkPending();
}

void UFirstLoadoutGainTutorialComponent::OnTutorialShown()
{
    // The controller saved the guide's own flag when it opened the guide.
    UMainSaveGame* Save = GetCurrentSaveFromComponent();
    const FName PendingFlag = GetPendingFlagName(TutorialFlag);
    if (Save && Save->HasTutorialFlag(PendingFlag))
    {
        // Not saved here: OnGuideWidgetShown saves the slot right after this call.
        Save->RemoveTutorialFlag(PendingFlag);
    }
}
