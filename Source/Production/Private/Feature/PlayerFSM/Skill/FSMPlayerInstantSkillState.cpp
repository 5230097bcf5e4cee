/*
 * Runs the instant skills, started by pressing an action while guard is held, plus two small
 * states that fetch their montage from the player. The transition gathers guard and press flags
 * from input events and checks the skill slot when it is evaluated. The state takes the slot index
 * from the transition it was entered through, follows it to the equipped tag, the owned level and
 * a montage, and lets the qi status choose between normal, overheated and failed use. OnStateEnd
 * clears overheat, active slot and cost preview however the use turned out.
 */
#include "Feature/PlayerFSM/Skill/FSMPlayerInstantSkillState.h"

#include "Animation/AnimMontage.h"
#include "Feature/Analytics/GameAnalyticsSubsystem.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/PlayerFSM/Skill/PlayerSkillAnalytics.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "Feature/Skill/PlayerSkillData.h"
#include "Feature/Skill/SkillManagerComponent.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "InputAction.h"
#include "Instance/SMStateInstance_Base.h"
#include "Instance/SMTransitionInstance.h"
#include "Logging/LogMacros.h"
#include "UObject/Reflection.h"

DEFINE_LOG_CATEGORY_STATIC(LogPlayerInstantSkill, Log, All);

IMPLEMENT_CLASS(UFSMPlayerInstantSkillTransition, "/Script/Production")
{
    constexpr EPropertyFlags Edit = CPF_Edit | CPF_BlueprintVisible;
    REFLECT_PROPERTY(Class, SkillSlotIndex, Edit);
    REFLECT_PROPERTY(Class, InputAction, Edit);
    REFLECT_PROPERTY(Class, bCanEnterAfterParry, Edit);
    REFLECT_FUNCTION(Class, OnGuardTriggered, {"Instance"});
    REFLECT_FUNCTION(Class, OnGuardReleased, {"Instance"});
    REFLECT_FUNCTION(Class, OnActionPressed, {"Instance"});
}

IMPLEMENT_CLASS(UFSMPlayerInstantSkillState, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMPlayerJumpSkill, "/Script/Production") {}
IMPLEMENT_CLASS(UFSMSpiritRush, "/Script/Production") {}

namespace
{
// Instant slots 0 and 1.
constexpr int32 InstantSlotCount = 2;

// Points into the game instance's progression data, so the caller does not own it; null when there
// is no game instance.
const SkillCharacterData* SkillRecord()
{
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance ? &GameInstance->GetProgressionDataRef().SkillCharacterData : nullptr;
}
} // namespace

// ---- UFSMPlayerInstantSkillTransition -----------------------------------------------------------------

void UFSMPlayerInstantSkillTransition::OnTransitionInitialized_Implementation()
{
    Super::OnTransitionInitialized_Implementation();
    if (ACharacterPlayerBase* Owner = Player.Get())
    {
        const auto Subscribe =
            [this, Owner](EPlayerInputAction Action, ETriggerEvent Event, const TCHAR* Handler)
        {
            InputActionDelegate Delegate;
            Delegate.BindUFunction(this, FName(Handler));
            return Owner->SubscribeToAction(Action, Event, Delegate);
        };
        GuardTriggeredHandle =
            Subscribe(EPlayerInputAction::Defend, ETriggerEvent::Triggered, TEXT("OnGuardTriggered"));
        GuardReleasedHandle =
            Subscribe(EPlayerInputAction::Defend, ETriggerEvent::Completed, TEXT("OnGuardReleased"));
        ActionHandle = Subscribe(InputAction, ETriggerEvent::Started, TEXT("OnActionPressed"));
    }
    // A guard held before initialization does not carry over; the next admitted Triggered event
    // has to set the flag again.
    bDefendHeld = false;
    bPressed = false;
}

void UFSMPlayerInstantSkillTransition::OnTransitionShutdown_Implementation()
{
    if (ACharacterPlayerBase* Owner = Player.Get())
    {
        Owner->UnsubscribeFromAction(GuardTriggeredHandle);
        Owner->UnsubscribeFromAction(GuardReleasedHandle);
        Owner->UnsubscribeFromAction(ActionHandle);
    }
    GuardTriggeredHandle = FInputHandlerId();
    GuardReleasedHandle = FInputHandlerId();
    ActionHandle = FInputHandlerId();
    bPressed = false;
    Super::OnTransitionShutdown_Implementation();
}

// Input counts while the source state is active, and otherwise only while buffering is both
// allowed and open.
bool UFSMPlayerInstantSkillTransition::IsInputAdmitted() const
{
    const USMStateInstance_Base* Source = GetPreviousStateInstance();
    return (Source && Source->IsActive()) || (bAllowInputBuffer && bInputBufferOpen);
}

void UFSMPlayerInstantSkillTransition::OnGuardTriggered(const FInputActionInstance& Instance)
{
    (void)Instance;
    if (IsInputAdmitted())
    {
        bDefendHeld = true;
    }
}

void UFSMPlayerInstantSkillTransition::OnGuardReleased(const FInputActionInstance& Instance)
{
    (void)Instance;
    // A release is taken even when input is not admitted, since ignoring it would leave the guard
    // marked as held.
    bDefendHeld = false;
}

void UFSMPlayerInstantSkillTransition::OnActionPressed(const FInputActionInstance& Instance)
{
    (void)Instance;
    const ACharacterPlayerBase* Owner = Player.Get();
    // The order of the inputs matters: guard first, then the action. A press without guard is
    // dropped, not remembered.
    if (!bDefendHeld || !Owner)
    {
        return;
    }
    if (!bCanEnterAfterParry && Owner->GetPreviousStateType() == EFSMPlayerStateType::Parrying)
    {
        return;
    }
    if (IsInputAdmitted())
    {
        bPressed = true;
        // The press only switches evaluation on; slot and passive checks wait for
        // CanEnterTransition and so use the values of that moment.
        SetCanEvaluate(true);
    }
}

bool UFSMPlayerInstantSkillTransition::CanEnterTransition_Implementation() const
{
    if (!IsRequiredPassiveSkillMet() || !bPressed)
    {
        return false;
    }
    const SkillCharacterData* Record = SkillRecord();
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player.Get());
    // Only slots 0 and 1 pass, and the range test comes first so that IsInstantSlotUnlocked is not
    // asked about an index outside it.
    if (!Record || !Skills || SkillSlotIndex < 0 || SkillSlotIndex >= InstantSlotCount ||
        !Skills->IsInstantSlotUnlocked(SkillSlotIndex))
    {
        return false;
    }
    return Record->GetEquippedInstantSkill(SkillSlotIndex).IsValid();
}

// ---- UFSMPlayerInstantSkillState ----------------------------------------------------------------------

UFSMPlayerInstantSkillState::UFSMPlayerInstantSkillState()
{
    StateType = EFSMPlayerStateType::GuardSkill;
}

// Besides choosing the montage, this sets the overheat flags and the active qi cost. Null means
// there is nothing to play, and OnStateBegin then ends the state. The broadcasts, analytics and
// cost preview come after the failure cases have returned, so a failed use triggers none of them.
UAnimMontage* UFSMPlayerInstantSkillState::ChooseMontage()
{
    ACharacterPlayerBase* Player = GetPlayerCharacter();
    const SkillCharacterData* Record = SkillRecord();
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(Player);
    USkillManagerComponent* SkillComponent = Player ? Player->GetSkillManagerComponent() : nullptr;
    const auto* Entered = Cast<UFSMPlayerInstantSkillTransition>(GetPreviousActiveTransition());
    if (!Player || !Record || !Skills || !SkillComponent || !Entered)
    {
        UE_LOG(LogPlayerInstantSkill, Warning,
               TEXT("%s: no player, skill record, skill manager or instant-skill entry"), *GetNodeName());
        return nullptr;
    }
    const int32 Slot = Entered->SkillSlotIndex;
    const FGameplayTag Tag = Record->GetEquippedInstantSkill(Slot);
    const OwnedSkillData* Owned = Record->FindOwnedSkill(Tag);
    UInstantSkillInfo* Skill =
        Skills->PlayerSkillData ? Skills->PlayerSkillData->GetInstantSkillInfo(Tag) : nullptr;
    // SkillLevel is used directly as an array index, so level 0 reads the first entry; a level
    // outside the array gives null and ends in the warning below.
    const InstantSkillLevelInfo* Level =
        Skill && Owned && Skill->InstantSkillLevelInfos.IsValidIndex(Owned->SkillLevel)
            ? &Skill->InstantSkillLevelInfos[Owned->SkillLevel]
            : nullptr;
    if (!Level || !Level->Montages.DefaultMontage)
    {
        UE_LOG(LogPlayerInstantSkill, Warning,
               TEXT("Instant skill of slot %d (%s): no default montage at its level"), Slot, *Tag.ToString());
        return nullptr;
    }
    const EPlayerQiBarStatus Status = Player->GetQiBarStatusForCost(Skill->QiCost);
    // A skill with bCanFail fails on any status but Normal. It borrows the overheat montage, yet
    // costs 0 and leaves both overheat flags off.
    if (Skill->bCanFail && Status != EPlayerQiBarStatus::Normal)
    {
        bOverheat = bCriticalOverheat = false;
        SkillComponent->ActiveSkillQiCost = 0;
        return Level->Montages.GetOverheatMontage();
    }
    // For the other skills only CriticalCrack refuses the use; Crack still goes through as an
    // overheat with the full cost.
    if (Status == EPlayerQiBarStatus::CriticalCrack)
    {
        bOverheat = bCriticalOverheat = false;
        SkillComponent->ActiveSkillQiCost = 0;
        UAnimMontage* Fail = Player->GetInstantSkillFailMontage();
        if (!Fail)
        {
            UE_LOG(LogPlayerInstantSkill, Warning, TEXT("Instant skill %s: the player has no fail montage"),
                   *Tag.ToString());
        }
        return Fail;
    }
    bOverheat = Status == EPlayerQiBarStatus::Crack;
    bCriticalOverheat = bOverheat && Player->GetHitPoint() <= 1.0f;
    SkillComponent->ActiveSkillQiCost = Skill->QiCost;
    const bool bNoOverheatPassive =
        Player->IsPassiveSkillTagNameActive(FName(ACharacterPlayerBase::DisableOverheatPassive));
    UAnimMontage* Montage = Level->Montages.DefaultMontage;
    // The passive selects the critical montage without setting bCriticalOverheat. At Crack with 40
    // hit points the overheat montage plays, or the critical one if the passive is active; with 1
    // hit point the critical one plays either way.
    if (bCriticalOverheat || (bOverheat && bNoOverheatPassive))
    {
        Montage = Level->Montages.GetCriticalOverheatMontage();
    }
    else if (bOverheat)
    {
        Montage = Level->Montages.GetOverheatMontage();
    }
    // Only a use at Normal status gets this far without overheat, so the preview is not set for an
    // overheated one.
    if (!bOverheat)
    {
        Player->SetQiCostPreview(Skill->QiCost);
    }
    Player->OnRelevantActionPerformed.Broadcast(EPlayerRelevantAction::GuardSkill);
    Player->OnInstantSkillSlotActivated.Broadcast(Slot);
    SendPlayerSkillAction(GameAnalyticsNames::GuardSkill);
    UGameAnalyticsSubsystem::SendInstantSkillUsage(Skill, bOverheat);
    return Montage;
}

void UFSMPlayerInstantSkillState::OnStateBegin_Implementation()
{
    bOverheat = bCriticalOverheat = false;
    // Chosen before the base begin runs, because nothing in this class plays the montage: the base
    // has to find it in AnimMontage.
    AnimMontage = ChooseMontage();
    if (ACharacterPlayerBase* Player = GetPlayerCharacter(); Player && AnimMontage)
    {
        Player->ActivateCombatMode();
    }
    Super::OnStateBegin_Implementation();
    if (!AnimMontage)
    {
        NotifyAnimationEnded();
    }
}

void UFSMPlayerInstantSkillState::OnStateEnd_Implementation()
{
    if (ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        Player->SetOverheat(false);
        // Stands for no active slot, as the counterpart of the slot broadcast in ChooseMontage. It
        // is also sent when that method returned early.
        Player->OnInstantSkillSlotActivated.Broadcast(-1);
        Player->SetQiCostPreview(0);
    }
    Super::OnStateEnd_Implementation();
}

// ---- UFSMPlayerJumpSkill and UFSMSpiritRush ------------------------------------------------------------

void UFSMPlayerJumpSkill::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    if (const ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        AnimMontage = Player->GetJumpSkillMontage();
    }
    // Without a player AnimMontage keeps its earlier value, so the warning depends on the result
    // and not on the lookup.
    if (!AnimMontage)
    {
        UE_LOG(LogPlayerInstantSkill, Warning, TEXT("%s: the player has no jump-skill montage"),
               *GetNodeName());
    }
}

void UFSMSpiritRush::OnStateInitialized_Implementation()
{
    Super::OnStateInitialized_Implementation();
    if (const ACharacterPlayerBase* Player = GetPlayerCharacter())
    {
        AnimMontage = Player->GetSpiritRushMontage();
    }
    if (!AnimMontage)
    {
        UE_LOG(LogPlayerInstantSkill, Warning, TEXT("%s: the player has no spirit-rush montage"),
               *GetNodeName());
    }
}
