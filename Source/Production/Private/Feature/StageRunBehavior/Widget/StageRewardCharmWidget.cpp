/*
 * Offers the charms of a pending stage reward and claims the one whose row the player holds long
 * enough. PopulateEntries filters and sorts the options, fills a row for each charm and subscribes
 * to its hold events. The row times its own hold in NativeTick, while the menu plays the sound,
 * drives the shared progress image and claims the charm on completion. A successful claim closes
 * the menu, and PlayCloseAnimation then delays FinishClose until the closing animation has ended.
 */
#include "Feature/StageRunBehavior/Widget/StageRewardCharmWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Components/AudioComponent.h"
#include "Components/Button.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/TextBlock.h"
#include "Engine/Texture2D.h"
#include "Feature/GameCore/StageDataAsset.h"
#include "Feature/MenuBase/StackCountWidget.h"
#include "Feature/Player/Controller/Widget/Skill/CharmRarityTabWidget.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Feature/StageRun/StageRunSubsystem.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "MovieScene/FrameTime.h"
#include "UINavPCComponent.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

#include <algorithm>
#include <cmath>
#include <vector>

IMPLEMENT_STRUCT(StageRewardCharmView, "/Script/Production")
{
    constexpr EPropertyFlags Flags = CPF_BlueprintVisible;
    REFLECT_PROPERTY(Struct, CharmTag, Flags);
    REFLECT_PROPERTY(Struct, Description, Flags);
    REFLECT_PROPERTY(Struct, Icon, Flags);
    REFLECT_PROPERTY(Struct, PickCount, Flags);
    REFLECT_PROPERTY(Struct, Threshold, Flags);
    REFLECT_PROPERTY(Struct, Label, Flags);
    REFLECT_PROPERTY(Struct, Detail, Flags);
    REFLECT_PROPERTY(Struct, Rarity, Flags);
}

// A hold reports Started and then at most one of the other two, because the row clears bHolding
// before it broadcasts the end.
IMPLEMENT_ENUM(EStageRewardHoldPhase, "/Script/Production")
{
    Enum.Value(EStageRewardHoldPhase::Started, "Started");
    Enum.Value(EStageRewardHoldPhase::Cancelled, "Cancelled");
    Enum.Value(EStageRewardHoldPhase::Completed, "Completed");
}

IMPLEMENT_CLASS(UStageRewardCharmEntryWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, Icon);
    REFLECT_PROPERTY(Class, DescriptionText);
    REFLECT_PROPERTY(Class, PickStack);
    REFLECT_PROPERTY(Class, PickText);
    REFLECT_PROPERTY(Class, FocusFrame);
    REFLECT_PROPERTY(Class, RarityTab);
    REFLECT_PROPERTY(Class, Selection_Start);
    REFLECT_PROPERTY(Class, UnSelect);
    REFLECT_PROPERTY(Class, HoldDuration, CPF_Edit);
    REFLECT_PROPERTY(Class, FireDustDuration, CPF_Edit);
    REFLECT_PROPERTY(Class, View, CPF_Transient);
    REFLECT_FUNCTION(Class, SetView, {"View"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, GetView, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HandleNavButtonPressed);
    REFLECT_FUNCTION(Class, HandleNavButtonReleased);
    REFLECT_FUNCTION(Class, OnViewChanged, {"View"}, FUNC_BlueprintEvent);
}

IMPLEMENT_CLASS(UStageRewardCharmWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, IMG_FakeProgressBar);
    REFLECT_PROPERTY(Class, Open);
    REFLECT_PROPERTY(Class, Close);
    REFLECT_PROPERTY(Class, HoldMaterialParameter, CPF_Edit);
    REFLECT_PROPERTY(Class, HoldSound, CPF_Transient);
    // Registered because PlayCloseAnimation binds it to a dynamic delegate, which finds the
    // function through reflection.
    REFLECT_FUNCTION(Class, HandleCloseAnimationFinished);
}

namespace
{
// The hex digits are read as sRGB and converted to linear colour, so the tint on screen matches
// the written value.
FLinearColor FromHex(const char* Hex)
{
    return FLinearColor::FromSRGBColor(FColor::FromHex(Hex));
}
} // namespace

// ---- Entry ----------------------------------------------------------------------------------------

UStageRewardCharmEntryWidget::UStageRewardCharmEntryWidget()
{
    RarityIconColors.Add(ECharmRarity::Common, FromHex("CDCDCD"));
    RarityIconColors.Add(ECharmRarity::Rare, FromHex("B3AEFF"));
    RarityIconColors.Add(ECharmRarity::Epic, FromHex("FFD560"));
}

void UStageRewardCharmEntryWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (NavButton)
    {
        NavButton->OnPressed.AddDynamic(this, &UStageRewardCharmEntryWidget::HandleNavButtonPressed);
        NavButton->OnReleased.AddDynamic(this, &UStageRewardCharmEntryWidget::HandleNavButtonReleased);
    }
}

void UStageRewardCharmEntryWidget::SetView(const StageRewardCharmView& InView)
{
    View = InView;
    SetEntry(View.Label, View.Detail);
    SetImageOrCollapse(Icon, View.Icon);
    if (Icon)
    {
        // A rarity without an entry in the map leaves the icon untinted, since white multiplies by
        // 1.
        const FLinearColor* Tint = RarityIconColors.Find(View.Rarity);
        Icon->SetColorAndOpacity(Tint ? *Tint : FLinearColor::White);
    }
    if (DescriptionText)
    {
        DescriptionText->SetText(View.Description);
    }
    if (PickStack)
    {
        PickStack->SetCount(View.PickCount, View.Threshold);
        PickStack->SetPreviewVisible(false);
    }
    if (PickText)
    {
        PickText->SetText(FText::FromString(FString::Printf(TEXT("%d/%d"), View.PickCount, View.Threshold)));
    }
    if (RarityTab)
    {
        RarityTab->SetRarityTab(View.Rarity);
    }
    // Comes after the pick counter is set up, because it decides again whether the preview is
    // visible: a row that is already focused gets back the preview switched off above.
    ShowFocus(IsBeingNavigated());
    OnViewChanged(View);
}

void UStageRewardCharmEntryWidget::OnViewChanged(const StageRewardCharmView& InView)
{
    DispatchScriptEvent(this, TEXT("OnViewChanged"), InView);
}

void UStageRewardCharmEntryWidget::ShowFocus(bool bFocused)
{
    SetVisibleOrCollapsed(FocusFrame, bFocused);
    if (PickStack)
    {
        PickStack->SetPreviewVisible(bFocused);
    }
}

void UStageRewardCharmEntryWidget::OnNavigatedTo_Implementation()
{
    Super::OnNavigatedTo_Implementation();
    ShowFocus(true);
}

void UStageRewardCharmEntryWidget::OnNavigatedFrom_Implementation()
{
    // Leaving the row ends its hold, so a charm cannot be claimed from a row that has lost focus.
    ShowFocus(false);
    CancelHold();
}

void UStageRewardCharmEntryWidget::HandleNavButtonPressed()
{
    StartHold();
}

void UStageRewardCharmEntryWidget::HandleNavButtonReleased()
{
    // While the select key is held, a release of the button does not end the hold;
    // OnStopSelect_Implementation does that when the key comes up.
    if (!bSelectKeyHolding)
    {
        CancelHold();
    }
}

void UStageRewardCharmEntryWidget::StartHold()
{
    // The same press may arrive both as a button press and as a select action. The second one is
    // ignored and does not reset the progress. Disabled rows refuse as well, which covers the rows
    // of a closing menu.
    if (bHolding || !GetIsEnabled())
    {
        return;
    }
    bHolding = true;
    HoldProgress = 0.0f;
    OnHoldEvent.Broadcast(EStageRewardHoldPhase::Started);
}

// Sends Cancelled for a running hold and nothing otherwise, so the release, navigation and
// destruct paths can all call it freely.
void UStageRewardCharmEntryWidget::CancelHold()
{
    if (!bHolding)
    {
        return;
    }
    bHolding = false;
    HoldProgress = 0.0f;
    OnHoldEvent.Broadcast(EStageRewardHoldPhase::Cancelled);
}

void UStageRewardCharmEntryWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    // Counts down ahead of the hold check, so the time set by PlayChosenFlourish keeps running
    // when no hold is active.
    if (FireDustRemaining > 0.0f)
    {
        FireDustRemaining = FMath::Max(FireDustRemaining - InDeltaTime, 0.0f);
    }
    if (!bHolding)
    {
        return;
    }
    // The reward rows take the whole frame: a long frame may finish the hold at once.
    HoldProgress = HoldDuration <= 0.0f ? 1.0f : FMath::Clamp(HoldProgress + InDeltaTime / HoldDuration, 0.0f, 1.0f);
    // Progress is a fraction of the hold: with a HoldDuration of 2 s, a 0.5 s frame adds 0.25 and
    // the fourth such frame completes it. A duration of 0 or less completes on the first tick.
    OnHoldProgressChanged.Broadcast(HoldProgress);
    // bHolding is tested again because a progress listener may have cancelled the hold; a
    // cancelled hold must not complete.
    if (bHolding && HoldProgress >= 1.0f)
    {
        bHolding = false;
        HoldProgress = 0.0f;
        OnHoldEvent.Broadcast(EStageRewardHoldPhase::Completed);
    }
}

void UStageRewardCharmEntryWidget::NativeDestruct()
{
    // Runs before the base class so that the menu still hears Cancelled and stops the hold sound.
    CancelHold();
    Super::NativeDestruct();
}

void UStageRewardCharmEntryWidget::PlayChosenFlourish()
{
    if (Selection_Start)
    {
        PlayAnimation(Selection_Start);
    }
    FireDustRemaining = FireDustDuration;
}

void UStageRewardCharmEntryWidget::PlayUnselected()
{
    if (UnSelect)
    {
        PlayAnimation(UnSelect);
    }
}

// ---- Menu -----------------------------------------------------------------------------------------

UStageRewardCharmWidget::UStageRewardCharmWidget()
{
    // Without a back entry, the rows added in PopulateEntries are the charms themselves.
    bAddBackEntry = false;
}

TArray<FGameplayTag> UStageRewardCharmWidget::FilterAndOrderRewardCharms(
    const TArray<FGameplayTag>& Options, int32 ClearCount, TFunctionRef<bool(FGameplayTag, ECharmRarity&)> RarityOf)
{
    // The clear count sets the highest rarity on offer: up to 2 clears allow Common, 3 allow Rare,
    // 4 or more allow Epic. The casts below compare numeric values, so the enum has to list
    // rarities from lowest to highest.
    const ECharmRarity Highest =
        ClearCount <= 2 ? ECharmRarity::Common : (ClearCount == 3 ? ECharmRarity::Rare : ECharmRarity::Epic);
    struct FRanked
    {
        FGameplayTag Tag;
        ECharmRarity Rarity;
        bool bPasses;
    };
    TArray<FRanked> Ranked;
    bool bAnyPasses = false;
    for (const FGameplayTag& Tag : Options)
    {
        ECharmRarity Rarity = ECharmRarity::Common;
        // A charm of unknown rarity passes the filter and is ranked as Common, so missing skill
        // data does not take away a reward.
        const bool bHasRarity = RarityOf(Tag, Rarity);
        const bool bPasses = !bHasRarity || static_cast<uint8>(Rarity) <= static_cast<uint8>(Highest);
        bAnyPasses = bAnyPasses || bPasses;
        Ranked.Add({Tag, bHasRarity ? Rarity : ECharmRarity::Common, bPasses});
    }
    std::vector<FRanked> Kept;
    for (const FRanked& Entry : Ranked)
    {
        // If no option passes, all are kept, so the filter cannot empty a reward that had options.
        // With 3 clears, Common, Epic and Rare become Rare, Common; with Epic alone, Epic stays.
        if (Entry.bPasses || !bAnyPasses)
        {
            Kept.push_back(Entry);
        }
    }
    // Highest rarity first. The stable sort keeps charms of equal rarity in the order in which
    // they were offered.
    std::stable_sort(Kept.begin(), Kept.end(), [](const FRanked& A, const FRanked& B)
                     { return static_cast<uint8>(A.Rarity) > static_cast<uint8>(B.Rarity); });
    TArray<FGameplayTag> Result;
    for (const FRanked& Entry : Kept)
    {
        Result.Add(Entry.Tag);
    }
    return Result;
}

// Finds where to enter the close animation so that the opacity does not jump when the menu closes
// while it is still opening. It matches the opacity tracks if the open animation has one, and
// otherwise mirrors the elapsed share of the opening.
float UStageRewardCharmWidget::ComputeCloseStartTime(const UWidgetAnimation& OpenAnimation, float OpenTime,
                                                     const UWidgetAnimation& CloseAnimation)
{
    static const FName OpacityTrack(TEXT("RenderOpacity"));
    const float CloseEnd = CloseAnimation.GetEndTime();
    float Opacity = 0.0f;
    const FFrameRate OpenRate = OpenAnimation.GetTickResolution();
    if (OpenAnimation.FindFloatTrack(OpacityTrack) &&
        OpenAnimation.EvaluateFloatTrack(OpacityTrack, OpenRate.AsFrameTime(OpenTime), Opacity))
    {
        const FFrameRate CloseRate = CloseAnimation.GetTickResolution();
        float StartOpacity = 0.0f;
        // If the close starts no brighter than the current opacity, or cannot be evaluated, there
        // is nothing to skip and it plays from the beginning.
        if (!CloseAnimation.EvaluateFloatTrack(OpacityTrack, CloseRate.AsFrameTime(0.0), StartOpacity) ||
            !(Opacity < StartOpacity))
        {
            return 0.0f;
        }
        // The close fades out: find the time where it has come down to the open's opacity.
        float Low = 0.0f;
        float High = CloseEnd;
        // Halves the interval 16 times, down to 1/65536 of the close length, and relies on the
        // opacity falling over time. For a linear fade from 1 to 0 over 0.4 s and a current
        // opacity of 0.25, the result approaches 0.3 s.
        for (int32 Step = 0; Step < 16; ++Step)
        {
            const float Mid = 0.5f * (Low + High);
            float Sampled = 0.0f;
            if (!CloseAnimation.EvaluateFloatTrack(OpacityTrack, CloseRate.AsFrameTime(Mid), Sampled))
            {
                return 0.0f;
            }
            if (Opacity < Sampled)
            {
                Low = Mid;
            }
            else
            {
                High = Mid;
            }
        }
        return High;
    }
    const float OpenEnd = OpenAnimation.GetEndTime();
    // An opening stopped at 0.2 s of 0.5 s is 0.4 done, so a 1 s close starts at 0.6 s. An opening
    // of zero length counts as finished, and the close plays in full.
    const float Fraction = OpenEnd > 0.0f ? FMath::Clamp(OpenTime / OpenEnd, 0.0f, 1.0f) : 1.0f;
    return CloseEnd * (1.0f - Fraction);
}

bool UStageRewardCharmWidget::CanOpenFor(const UObject* Opener) const
{
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(Opener);
    return StageRun && StageRun->HasPendingStageReward();
}

void UStageRewardCharmWidget::PopulateEntries()
{
    const FText NothingTitle = NSLOCTEXT("StageRewardCharm", "NothingTitle", "No boss charm to pick");
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    FGameplayTag StageId;
    TArray<FGameplayTag> Options;
    // With no pending reward the menu keeps the title alone and adds no rows. The same happens
    // below if no charm is left to offer.
    if (!StageRun || !StageRun->GetPendingRewardCharms(StageId, Options))
    {
        SetTitle(NothingTitle);
        return;
    }
    // Kept for HandleEntryHoldEvent, which claims the charm against this stage.
    PendingStageId = StageId;
    const int32 ClearCount = StageRun->GetStageClearCount(StageId);
    USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    const TArray<FGameplayTag> Charms = FilterAndOrderRewardCharms(
        Options, ClearCount,
        [Skills](FGameplayTag Tag, ECharmRarity& OutRarity)
        {
            const UPassiveSkillInfo* Info = Skills ? Skills->GetPassiveSkillInfo(Tag) : nullptr;
            if (!Info)
            {
                // Returning false marks the rarity as unknown, which the filter treats differently
                // from a known Common.
                return false;
            }
            OutRarity = Info->CharmRarity;
            return true;
        });
    if (Charms.IsEmpty())
    {
        SetTitle(NothingTitle);
        return;
    }
    StageDefinition Stage;
    const bool bFound = StageRun->FindStageDefinition(StageId, Stage);
    const FText StageLabel = bFound && !Stage.DisplayName.IsEmpty()
                                 ? Stage.DisplayName
                                 : FText::FromName(StageId.GetTagName());
    SetTitle(FText::Format(NSLOCTEXT("StageRewardCharm", "Title", "{0} cleared x{1}: choose a permanent charm"),
                           StageLabel, ClearCount));
    // A bonus below 1 clears the info line, so "+0 XP banked" is not shown.
    SetInfoText(bFound && Stage.BossBonusXP >= 1
                    ? FText::Format(NSLOCTEXT("StageRewardCharm", "Info", "+{0} XP banked"), Stage.BossBonusXP)
                    : FText::GetEmpty());
    const int32 Threshold = StageRun->GetPermanentPickThreshold();
    for (const FGameplayTag& Charm : Charms)
    {
        StageRewardCharmView View;
        View.CharmTag = Charm;
        View.PickCount = StageRun->GetCharmPickCount(Charm);
        View.Threshold = Threshold;
        const UPassiveSkillInfo* Info = Skills ? Skills->GetPassiveSkillInfo(Charm) : nullptr;
        if (Info)
        {
            View.Description = Info->SkillDescription;
            View.Icon = Info->SkillIcon;
            View.Rarity = Info->CharmRarity;
        }
        View.Label = Info && !Info->SkillName.IsEmpty() ? Info->SkillName : FText::FromName(Charm.GetTagName());
        View.Detail = FText::Format(NSLOCTEXT("StageRunWidgets", "RewardPickProgress", "Run picks {0}/{1}"),
                                    View.PickCount, View.Threshold);
        UStageRunListEntryWidget* Entry = AddEntry(EntryWidgetClass, View.Label, View.Detail);
        UStageRewardCharmEntryWidget* CharmEntry = Cast<UStageRewardCharmEntryWidget>(Entry);
        // A row of another class gets no view and no hold handlers, so it cannot claim anything.
        if (!CharmEntry)
        {
            continue;
        }
        CharmEntry->SetView(View);
        // The captured index refers to EntryCharmTags, which grows just for rows that pass the
        // cast. It can therefore differ from the row's position in EntryWidgets and must not be
        // used there.
        const int32 Index = EntryCharmTags.Add(Charm);
        TWeakObjectPtr<UStageRewardCharmWidget> WeakThis(this);
        CharmEntry->OnHoldEvent.AddLambda(
            [WeakThis, Index](EStageRewardHoldPhase Phase)
            {
                if (UStageRewardCharmWidget* Self = WeakThis.Get())
                {
                    Self->HandleEntryHoldEvent(Index, Phase);
                }
            });
        CharmEntry->OnHoldProgressChanged.AddLambda(
            [WeakThis](float Progress)
            {
                if (UStageRewardCharmWidget* Self = WeakThis.Get())
                {
                    Self->HandleEntryHoldProgress(Progress);
                }
            });
    }
}

void UStageRewardCharmWidget::NativeConstruct()
{
    Super::NativeConstruct();
    // Empties the progress image before the menu is seen, as its material may start with another
    // value.
    HandleEntryHoldProgress(0.0f);
    if (Open)
    {
        // The last argument restores the animated properties to their earlier state once the
        // animation ends.
        PlayAnimation(Open, 0.0f, 1, EUMGSequencePlayMode::Forward, 1.0f, true);
    }
    if (UUINavPCComponent* Navigation = GetUINavPC())
    {
        Navigation->SetAllowAllMenuInput(true);
    }
}

void UStageRewardCharmWidget::NativeDestruct()
{
    StopHoldSound();
    Super::NativeDestruct();
}

void UStageRewardCharmWidget::StopHoldSound()
{
    if (HoldSound)
    {
        HoldSound->Stop();
        HoldSound = nullptr;
    }
}

void UStageRewardCharmWidget::HandleEntryHoldEvent(int32 Index, EStageRewardHoldPhase Phase)
{
    // Runs for every phase and also while closing, so no hold sound outlasts its hold and a new
    // one does not overlap the old.
    StopHoldSound();
    if (bClosing)
    {
        return;
    }
    if (Phase == EStageRewardHoldPhase::Started)
    {
        HoldSound = SpawnUISound(EUISound::HoldStart);
        return;
    }
    if (Phase != EStageRewardHoldPhase::Completed)
    {
        return;
    }
    UStageRunSubsystem* StageRun = UStageRunSubsystem::Get(this);
    // The menu closes after a successful claim. If the claim is refused it stays open, and the
    // row, whose hold state is already reset, can be held again.
    if (StageRun && EntryCharmTags.IsValidIndex(Index) &&
        StageRun->ClaimStageRewardCharm(PendingStageId, EntryCharmTags[Index]))
    {
        PlayUISound(EUISound::HoldComplete);
        CloseMenu();
    }
}

void UStageRewardCharmWidget::HandleEntryHoldProgress(float Progress)
{
    if (!IMG_FakeProgressBar)
    {
        return;
    }
    if (UMaterialInstanceDynamic* Material = IMG_FakeProgressBar->GetDynamicMaterial())
    {
        Material->SetScalarParameterValue(HoldMaterialParameter, Progress);
    }
}

void UStageRewardCharmWidget::OnStartSelect_Implementation(UUINavComponent* Component)
{
    if (bClosing)
    {
        return;
    }
    if (UStageRewardCharmEntryWidget* Entry = Cast<UStageRewardCharmEntryWidget>(Component))
    {
        // Set before StartHold, so a button release that comes during the key hold is already
        // ignored.
        Entry->bSelectKeyHolding = true;
        Entry->StartHold();
    }
}

void UStageRewardCharmWidget::OnStopSelect_Implementation(UUINavComponent* Component)
{
    if (UStageRewardCharmEntryWidget* Entry = Cast<UStageRewardCharmEntryWidget>(Component))
    {
        // There is no bClosing check here, unlike on the start side, so the flag is cleared even
        // if the key comes up while the menu is closing.
        Entry->bSelectKeyHolding = false;
        Entry->CancelHold();
    }
}

// Returns true when an animation was started, in which case HandleCloseAnimationFinished completes
// the close later. False means that no such callback will come from this call.
bool UStageRewardCharmWidget::PlayCloseAnimation()
{
    StopHoldSound();
    if (!Close || !IsInViewport())
    {
        return false;
    }
    float StartTime = 0.0f;
    if (Open && IsAnimationPlaying(Open))
    {
        // The playback position has to be read before StopAnimation, since it is what decides
        // where the close begins.
        StartTime = ComputeCloseStartTime(*Open, GetAnimationCurrentTime(Open), *Close);
        StopAnimation(Open);
    }
    FWidgetAnimationDynamicEvent Finished;
    Finished.BindDynamic(this, &UStageRewardCharmWidget::HandleCloseAnimationFinished);
    // Bound before playback starts, so the end of even a very short animation is not missed.
    BindToAnimationFinished(Close, Finished);
    PlayAnimation(Close, StartTime, 1, EUMGSequencePlayMode::Forward, 1.0f);
    UUINavComponent* Focused = GetCurrentComponent();
    for (UStageRunListEntryWidget* Entry : EntryWidgets)
    {
        if (UStageRewardCharmEntryWidget* CharmEntry = Cast<UStageRewardCharmEntryWidget>(Entry))
        {
            // The focused row plays its chosen effect and the others their unselected one. With
            // nothing focused, all charm rows count as unselected.
            if (CharmEntry == Focused)
            {
                CharmEntry->PlayChosenFlourish();
            }
            else
            {
                CharmEntry->PlayUnselected();
            }
        }
        if (Entry)
        {
            // Disabled rows make StartHold return early, so no new hold begins during the closing
            // animation.
            Entry->SetIsEnabled(false);
        }
    }
    return true;
}

void UStageRewardCharmWidget::HandleCloseAnimationFinished()
{
    if (Close)
    {
        // Unbinding first keeps a later run of the animation from calling this handler twice.
        UnbindAllFromAnimationFinished(Close);
    }
    FinishClose();
}
