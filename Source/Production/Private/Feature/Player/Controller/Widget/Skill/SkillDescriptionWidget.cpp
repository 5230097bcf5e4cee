/*
 * Fills a skill detail panel from a gameplay tag, and runs its preview video and hold-to-learn
 * gesture. NativeConstruct resolves the currency component and skill manager, and Show returns at
 * once without a manager. Show combines the skill's data, the saved record and the player's Exp,
 * writes the widgets, then raises a script event. The video moves through flags shared by Show,
 * SetVideoShown, the media callback and NativeTick, which reveals the picture once the player
 * reports a duration. Widgets absent from the layout are skipped, and a second, smaller panel
 * shows only a locked skill's name and icon.
 */
#include "Feature/Player/Controller/Widget/Skill/SkillDescriptionWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Components/ScrollBox.h"
#include "Components/VerticalBox.h"
#include "Engine/Texture2D.h"
#include "Feature/GameCore/ProductionGameInstanceInterface.h"
#include "Feature/GameCore/Types/MainSaveGameTypes.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "Feature/Player/Controller/Widget/Skill/BaseSkillIconWidget.h"
#include "Feature/Player/Controller/Widget/Skill/CharmRarityTabWidget.h"
#include "Feature/Player/Controller/Widget/Skill/SkillWidgetHelpers.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/PlayerCurrencyComponent.h"
#include "Feature/Skill/SkillInfo.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogMacros.h"
#include "Media/MediaPlayer.h"
#include "Media/MediaSource.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

DEFINE_LOG_CATEGORY_STATIC(LogSkillDescription, Log, All);

// The four offset sets pair by position with the canvas slots gathered in ApplyLayoutOverride.
// With bEnabled false they are ignored and the cached offsets come back.
IMPLEMENT_STRUCT(SkillDescriptionLayoutOverride, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, bEnabled, CPF_Edit);
    REFLECT_PROPERTY(Struct, VideoOffsets, CPF_Edit);
    REFLECT_PROPERTY(Struct, DescriptionScrollOffsets, CPF_Edit);
    REFLECT_PROPERTY(Struct, DescriptionBoxOffsets, CPF_Edit);
    REFLECT_PROPERTY(Struct, IconAreaOffsets, CPF_Edit);
}

IMPLEMENT_CLASS(USkillDescriptionWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, PressDuration, CPF_Edit);
    REFLECT_PROPERTY(Class, Background, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillName, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillDescription, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillRequireInfo, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LearnButton, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, LearnUI, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, VideoImage, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NoSkillInfo, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillIcon, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, EquipSlotText, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IMG_EquipBG, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillInfo, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, DescBG, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RarityTab, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OwnedInfo, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, OwnedText, CPF_Edit);
    REFLECT_PROPERTY(Class, TemporaryText, CPF_Edit);
    REFLECT_PROPERTY(Class, BackgroundImages, CPF_Edit);
    REFLECT_PROPERTY(Class, MediaPlayer, CPF_Edit);
    REFLECT_PROPERTY(Class, OnPressLearn, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, bShowsOwnedInfo, CPF_Edit);
    REFLECT_PROPERTY(Class, PendingSource, CPF_Transient);
    REFLECT_FUNCTION(Class, Show, {"SkillTag"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, Clear, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ShowNoSkillInfo, {"bShow"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetShowUpgradeWidget, {"bShowUpgrade"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsShowUpgradeWidget, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetIsShowing, {"bShow"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsShowing, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetVideoShown, {"bShown"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, SetPressLearn, {"bValue"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsPressingLearn, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnConfirmLearnSkill, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleMediaOpened, {"OpenedUrl"});
    REFLECT_FUNCTION(Class, OnShowEvent, {"SkillTag"});
    REFLECT_FUNCTION(Class, OnClearEvent, {});
    REFLECT_FUNCTION(Class, LearnSkill, {});
    REFLECT_FUNCTION(Class, OnShowProgressBar, {"Progress"});
}

IMPLEMENT_CLASS(ULockSkillDescriptionWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillName, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillIcon, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, ShowLockedSkill, {"SkillTag"}, FUNC_BlueprintCallable);
}

using SkillWidget::SetVisibilityOf;

namespace
{
void SetTextOf(URichTextBlock* Block, const FText& Text)
{
    // The null check lets callers write to a text block that the layout may not have.
    if (Block)
    {
        Block->SetText(Text);
    }
}

UCanvasPanelSlot* CanvasSlotOf(const UWidget* Widget)
{
    // Null both for a missing widget and for one whose parent is not a canvas, since only canvas
    // slots carry the offsets the layout code edits.
    return Widget ? Cast<UCanvasPanelSlot>(Widget->Slot) : nullptr;
}

const SkillCharacterData* SavedSkills()
{
    // The result points into the game instance's own progression data, so it is borrowed: read it
    // and let it go, as Show does, rather than storing it.
    IProductionGameInstance* GameInstance = IProductionGameInstance::Get();
    return GameInstance ? &GameInstance->GetProgressionDataRef().SkillCharacterData : nullptr;
}

// The first slot holding the tag: instant slots 0-1, ignite slots 0-2, then every charm slot.
int32 EquippedSlotIndex(const SkillCharacterData& Record, const FGameplayTag& Tag)
{
    // Count caps how many slots are searched, and the Min with Num keeps a shorter saved array
    // from being read past its end. The index is local to its array, so the second instant slot
    // and the second ignite slot both give 1.
    const auto Find = [&Tag](const TArray<FGameplayTag>& Slots, int32 Count)
    {
        for (int32 Index = 0; Index < FMath::Min(Count, Slots.Num()); ++Index)
        {
            if (Slots[Index] == Tag)
            {
                return Index;
            }
        }
        return INDEX_NONE;
    };
    int32 Index = Find(Record.EquippedInstantSkills, 2);
    if (Index == INDEX_NONE)
    {
        Index = Find(Record.EquippedIgniteSkills, 3);
    }
    if (Index == INDEX_NONE)
    {
        Index = Find(Record.EquippedCharmPassiveSkills, Record.EquippedCharmPassiveSkills.Num());
    }
    return Index;
}
} // namespace

USkillDescriptionWidget::USkillDescriptionWidget()
{
    OwnedText = NSLOCTEXT("SkillDescription", "OwnedText", "Owned");
    TemporaryText =
        NSLOCTEXT("SkillDescription", "TemporaryText", "This skill stays temporary only in this run");
}

void USkillDescriptionWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // A root that already exists means content supplied a layout, and the fallback tree must not
    // replace it.
    if (Tree.RootWidget)
    {
        return;
    }
    // Without content's layout the panel holds every bound widget: the video, the description's
    // scroll box and box, and the info column on a canvas.
    auto* Root = Tree.ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), FName(TEXT("DescriptionRoot")));
    Tree.RootWidget = Root;
    // The names repeat the reflected widget properties letter for letter, so renaming one side
    // means renaming the other. On a canvas, children of equal Z order draw in the order added,
    // which puts the background under the video and the video under the description.
    Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("Background"))));
    Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("VideoImage"))));
    Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("DescBG"))));
    // The text sits inside a scroll box placed directly on the canvas, which is the shape
    // DescriptionScrollSlot looks for.
    auto* Scroll =
        Tree.ConstructWidget<UScrollBox>(UScrollBox::StaticClass(), FName(TEXT("SkillDescriptionScroll")));
    Root->AddChild(Scroll);
    Scroll->AddChild(
        Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(TEXT("SkillDescription"))));
    auto* Info = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("SkillInfo")));
    Root->AddChild(Info);
    for (const TCHAR* Name : {TEXT("SkillName"), TEXT("SkillRequireInfo"), TEXT("EquipSlotText"), TEXT("OwnedInfo")})
    {
        Info->AddChild(Tree.ConstructWidget<URichTextBlock>(URichTextBlock::StaticClass(), FName(Name)));
    }
    Info->AddChild(
        Tree.ConstructWidget<UBaseSkillIconWidget>(UBaseSkillIconWidget::StaticClass(), FName(TEXT("SkillIcon"))));
    Info->AddChild(Tree.ConstructWidget<UCharmRarityTabWidget>(UCharmRarityTabWidget::StaticClass(),
                                                               FName(TEXT("RarityTab"))));
    Info->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("IMG_EquipBG"))));
    Info->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("NoSkillInfo"))));
    auto* Learn = Tree.ConstructWidget<UVerticalBox>(UVerticalBox::StaticClass(), FName(TEXT("LearnUI")));
    Info->AddChild(Learn);
    Learn->AddChild(Tree.ConstructWidget<UButton>(UButton::StaticClass(), FName(TEXT("LearnButton"))));
}

// ---- Showing ------------------------------------------------------------------------------------------

void USkillDescriptionWidget::Show(FGameplayTag SkillTag)
{
    // Held as a weak reference, so it has to be fetched and checked on each use.
    USkillManagerSubsystem* Skills = SkillManager.Get();
    if (!Skills)
    {
        return;
    }
    USkillInfo* Info = Skills->GetSkillInfo(SkillTag);
    if (!Info)
    {
        Clear();
        return;
    }
    // Placed after the lookup so that a tag without skill data is never marked as read.
    Skills->MarkSkillAsRead(SkillTag);

    // Where the video takes the info column's place, moving to another skill returns to the info
    // first, while showing the same skill again keeps the video up. The comparison needs the
    // previous tag, so it must come before CurrentSkillTag is assigned.
    if (bVideoReplacesInfo && SkillTag != CurrentSkillTag)
    {
        bVideoShown = false;
    }
    CurrentSkillTag = SkillTag;
    SetTextOf(SkillName, Info->SkillName);
    SetTextOf(SkillDescription, bShowLore ? Info->SkillLore : Info->SkillDescription);

    // The clip is taken from level 0 whatever level the player owns. LoadSynchronous blocks until
    // the asset is in memory.
    UMediaSource* Source = Info->GetSkillLevelInfo(0).MediaSource.LoadSynchronous();
    if (bVideoReplacesInfo)
    {
        // A changed source has to close the open one here, because OpenPendingVideo returns early
        // while bMediaOpened is set and the previous skill's clip would go on playing.
        if (Source != PendingSource)
        {
            bMediaReady = false;
            if (bMediaOpened)
            {
                CloseVideo();
            }
        }
        PendingSource = Source;
    }
    else if (MediaPlayer && Source)
    {
        // Both flags are cleared before OpenSource, so an opened event raised during that call
        // would not be wiped. Outside replace mode the clip starts at once, even if bVideoShown
        // keeps its image hidden.
        bMediaOpenedEvent = false;
        bMediaReady = false;
        bMediaOpened = MediaPlayer->OpenSource(Source);
        MediaPlayer->SetLooping(true);
        MediaPlayer->Play();
    }
    bHasVideo = MediaPlayer && Source;
    // Runs after bHasVideo is updated because visibility depends on it. A newly chosen clip is not
    // ready yet, so its image stays hidden until NativeTick refreshes again.
    RefreshVideoVisibility();
    if (bVideoReplacesInfo)
    {
        // In replace mode the player runs only while the video is shown. If the same clip is
        // already open, OpenPendingVideo leaves it playing without a restart.
        if (bVideoShown && PendingSource)
        {
            OpenPendingVideo();
        }
        else
        {
            CloseVideo();
        }
    }
    else if (!bHasVideo)
    {
        CloseVideo();
    }

    // The next level's cost against the player's Exp.
    const UPlayerCurrencyComponent* Purse = CurrencyComponent.Get();
    const int32 Exp = Purse ? Purse->GetCurrency(EPlayerCurrencyType::Exp) : 0;
    // -1 stands for not owned, which makes the next level 0, the first one. A skill owned at level
    // 0 is priced at level 1, and one owned at a maximum of 2 gives 3, which fails the test below
    // and leaves no cost to show.
    int32 OwnedLevel = -1;
    bool bTemporary = false;
    const SkillCharacterData* Record = SavedSkills();
    if (Record)
    {
        for (const OwnedSkillData& Owned : Record->OwnedSkills)
        {
            if (Owned.SkillTag == SkillTag)
            {
                OwnedLevel = Owned.SkillLevel;
                bTemporary = Owned.bIsTemporary;
                break;
            }
        }
    }
    const int32 NextLevel = OwnedLevel + 1;
    const bool bBelowMax = NextLevel <= Info->GetMaxSkillLevel();
    bool bAffordable = false;
    if (!bBelowMax)
    {
        SetTextOf(SkillRequireInfo, FText::GetEmpty());
    }
    else
    {
        const int32 Cost = Info->GetSkillLevelInfo(NextLevel).ExpCost;
        // With 30 Exp and a cost of 50 this reads "30/50" and the button stays disabled; at 50 Exp
        // it reads "50/50" and can be pressed. A missing currency component counts as 0 Exp.
        SetTextOf(SkillRequireInfo, FText::FromString(FString::Printf(TEXT("%d/%d"), Exp, Cost)));
        bAffordable = Exp >= Cost;
    }
    // With the upgrade part switched off, LearnUI and its button are left as SetShowUpgradeWidget
    // or Clear last set them.
    if (bShowUpgradeWidget)
    {
        SetVisibilityOf(LearnUI, bBelowMax ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
        if (LearnButton)
        {
            LearnButton->SetIsEnabled(bAffordable && bBelowMax);
        }
    }

    if (SkillIcon)
    {
        SkillIcon->SetSkillTag(SkillTag);
        SkillIcon->RefreshIconColor();
        SkillIcon->SetIcon(Info->SkillIcon);
        SkillIcon->SetType(Info->GetSkillType(), 0);
        SkillIcon->SetTemporaryBackground(bTemporary);
    }
    const auto* Passive = Cast<UPassiveSkillInfo>(Info);
    // Only charm passives carry a rarity here. The tab has to be collapsed for the rest, or it
    // would keep the rarity of the charm shown before.
    if (Passive && Passive->PassiveSkillType == EPassiveSkillType::Charm)
    {
        if (RarityTab)
        {
            RarityTab->SetRarityTab(Passive->CharmRarity);
            RarityTab->SetVisibility(ESlateVisibility::HitTestInvisible);
        }
    }
    else
    {
        SetVisibilityOf(RarityTab, ESlateVisibility::Collapsed);
    }
    if (bShowsOwnedInfo)
    {
        SetTextOf(OwnedInfo, bTemporary ? TemporaryText : OwnedText);
    }
    // The map is keyed by the temporary flag. If content gave no entry for that key, the
    // background keeps its current brush.
    if (UTexture2D* const* Texture = BackgroundImages.Find(bTemporary))
    {
        if (Background)
        {
            Background->SetBrushFromTexture(*Texture);
        }
    }

    // Without a saved record the skill counts as not equipped. Slots count from 0 in the record
    // and from 1 on screen, so index 0 is displayed as "Equipped 1".
    const int32 SlotIndex = Record ? EquippedSlotIndex(*Record, SkillTag) : INDEX_NONE;
    if (bShowEquipSlot)
    {
        if (SlotIndex == INDEX_NONE)
        {
            SetVisibilityOf(EquipSlotText, ESlateVisibility::Collapsed);
        }
        else if (EquipSlotText)
        {
            EquipSlotText->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
            EquipSlotText->SetText(FText::FromString(FString::Printf(TEXT("Equipped %i"), SlotIndex + 1)));
        }
    }
    else
    {
        SetVisibilityOf(IMG_EquipBG, ESlateVisibility::Collapsed);
        SetVisibilityOf(EquipSlotText, ESlateVisibility::Collapsed);
    }

    // Lets NativeTick start handling the hold. The event comes last so that content's script finds
    // the widgets already filled.
    bIsShowing = true;
    OnShowEvent(SkillTag);
}

// Returns the panel to its idle state, both at construction and when Show gets an unknown tag.
// CurrentSkillTag and PendingSource are kept, so showing the same skill afterwards still counts as
// the same one and does not reset bVideoShown.
void USkillDescriptionWidget::Clear()
{
    SetTextOf(SkillName, FText::GetEmpty());
    SetTextOf(SkillDescription, FText::GetEmpty());
    SetVisibilityOf(LearnUI, ESlateVisibility::Collapsed);
    SetVisibilityOf(RarityTab, ESlateVisibility::Collapsed);
    bHasVideo = false;
    SetVisibilityOf(VideoImage, ESlateVisibility::Hidden);
    // DescBG is touched only after SetDescriptionBoxShown has been called; before that its
    // visibility belongs to the layout.
    if (bDescriptionBoxOverride)
    {
        SetVisibilityOf(DescBG, bDescriptionBoxShown ? ESlateVisibility::HitTestInvisible
                                                     : ESlateVisibility::Collapsed);
    }
    if (bMediaOpened)
    {
        CloseVideo();
    }
    bIsShowing = false;
    OnClearEvent();
}

// Rewrites just the text for the current skill, choosing lore or description by bShowLore. Unlike
// Show, it leaves the video alone, marks nothing as read and raises no event.
void USkillDescriptionWidget::RefreshDescriptionText()
{
    USkillManagerSubsystem* Skills = SkillManager.Get();
    const USkillInfo* Info = CurrentSkillTag.IsValid() && Skills ? Skills->GetSkillInfo(CurrentSkillTag) : nullptr;
    if (Info)
    {
        SetTextOf(SkillDescription, bShowLore ? Info->SkillLore : Info->SkillDescription);
    }
}

void USkillDescriptionWidget::ShowNoSkillInfo(bool bShow)
{
    // Hidden rather than Collapsed keeps the widget's space, so the column does not shift when it
    // goes away.
    SetVisibilityOf(NoSkillInfo, bShow ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
}

void USkillDescriptionWidget::SetShowUpgradeWidget(bool bShowUpgrade)
{
    bShowUpgradeWidget = bShowUpgrade;
    SetVisibilityOf(LearnUI, bShowUpgrade ? ESlateVisibility::Visible : ESlateVisibility::Collapsed);
    if (LearnButton)
    {
        // Enables the button without looking at the cost. The affordability test is in Show, so
        // call this before Show when the button should reflect the player's Exp.
        LearnButton->SetIsEnabled(bShowUpgrade);
    }
}

void USkillDescriptionWidget::SetDescriptionBoxShown(bool bShown)
{
    bDescriptionBoxShown = bShown;
    // Records that a caller has taken control of the box, after which RefreshVideoVisibility and
    // Clear reapply this choice.
    bDescriptionBoxOverride = true;
    SetVisibilityOf(DescBG, bShown ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void USkillDescriptionWidget::SetIconHighlighted(bool bHighlighted)
{
    if (SkillIcon)
    {
        SkillIcon->SetHighlighted(bHighlighted);
    }
}

void USkillDescriptionWidget::SetIconOwnedFrame(bool bShow)
{
    if (SkillIcon)
    {
        SkillIcon->SetShowOwnedFrame(bShow);
    }
}

// ---- Video --------------------------------------------------------------------------------------------

void USkillDescriptionWidget::SetVideoShown(bool bShown)
{
    bVideoShown = bShown;
    // Hiding takes effect before the player is closed below. When showing, the image appears here
    // only if the clip is already ready; otherwise NativeTick reveals it later.
    RefreshVideoVisibility();
    // In replace mode hiding closes the clip, so showing it again opens the source anew. In the
    // other mode an existing clip keeps running while hidden.
    if (bVideoReplacesInfo)
    {
        if (bShown)
        {
            OpenPendingVideo();
        }
        else
        {
            CloseVideo();
        }
    }
    else if (!bHasVideo)
    {
        CloseVideo();
    }
}

void USkillDescriptionWidget::RefreshVideoVisibility()
{
    // All three must hold: the caller wants the video, the clip is ready to display, and the skill
    // has one. Until then the info column stays up in replace mode, so no empty area appears while
    // the clip loads.
    const bool bShowsVideo = bVideoShown && bMediaReady && bHasVideo;
    SetVisibilityOf(VideoImage, bShowsVideo ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Hidden);
    if (bVideoReplacesInfo)
    {
        SetVisibilityOf(SkillInfo, bShowsVideo ? ESlateVisibility::Collapsed
                                               : ESlateVisibility::SelfHitTestInvisible);
    }
    if (bDescriptionBoxOverride)
    {
        SetVisibilityOf(DescBG, bDescriptionBoxShown ? ESlateVisibility::HitTestInvisible
                                                     : ESlateVisibility::Collapsed);
    }
}

void USkillDescriptionWidget::OpenPendingVideo()
{
    // The bMediaOpened check makes repeated calls harmless to a running clip. If OpenSource
    // returns false the flag stays false, and the next call tries again.
    if (bMediaOpened || !MediaPlayer || !PendingSource)
    {
        return;
    }
    bMediaOpenedEvent = false;
    bMediaReady = false;
    bMediaOpened = MediaPlayer->OpenSource(PendingSource);
    MediaPlayer->SetLooping(true);
    MediaPlayer->Play();
}

void USkillDescriptionWidget::CloseVideo()
{
    // With nothing open this only resets the flags, so callers need not check first. Clearing all
    // three makes the next clip go through opening, event and duration again before it is shown.
    if (bMediaOpened && MediaPlayer)
    {
        MediaPlayer->Close();
    }
    bMediaOpened = false;
    bMediaReady = false;
    bMediaOpenedEvent = false;
}

void USkillDescriptionWidget::HandleMediaOpened(FString OpenedUrl)
{
    (void)OpenedUrl;
    // Only notes the event. The picture is revealed from NativeTick, which also waits for a
    // duration.
    bMediaOpenedEvent = true;
}

// ---- Layout -------------------------------------------------------------------------------------------

UCanvasPanelSlot* USkillDescriptionWidget::DescriptionScrollSlot() const
{
    // Climbs from the description to its first ancestor on a canvas and accepts it only if that is
    // the scroll box. For a scroll box inside a vertical box on the canvas, the climb stops at the
    // vertical box and returns null, so an override cannot move a container that holds other
    // widgets too.
    for (UWidget* Widget = SkillDescription ? SkillDescription->GetParent() : nullptr; Widget;
         Widget = Widget->GetParent())
    {
        if (UCanvasPanelSlot* CanvasSlot = CanvasSlotOf(Widget))
        {
            return Cast<UScrollBox>(Widget) ? CanvasSlot : nullptr;
        }
    }
    return nullptr;
}

void USkillDescriptionWidget::CacheLayout()
{
    // The offsets are read once. A second read after an override would store the overridden values
    // as the original layout, and disabling the override could no longer restore it.
    if (bLayoutCached)
    {
        return;
    }
    const UCanvasPanelSlot* Slots[4] = {CanvasSlotOf(VideoImage), DescriptionScrollSlot(), CanvasSlotOf(DescBG),
                                        CanvasSlotOf(SkillInfo)};
    for (int32 Index = 0; Index < 4; ++Index)
    {
        // The empty margin for a missing slot is a placeholder; ApplyLayoutOverride skips slots
        // that are null.
        CachedOffsets[Index] = Slots[Index] ? Slots[Index]->GetOffsets() : FMargin();
    }
    bLayoutCached = true;
}

void USkillDescriptionWidget::ApplyLayoutOverride(const SkillDescriptionLayoutOverride& Override)
{
    // Ensures the original offsets are saved before the first change, even if this runs ahead of
    // NativeConstruct.
    CacheLayout();
    UCanvasPanelSlot* Slots[4] = {CanvasSlotOf(VideoImage), DescriptionScrollSlot(), CanvasSlotOf(DescBG),
                                  CanvasSlotOf(SkillInfo)};
    // The order must match Slots here and in CacheLayout: video, description scroll, description
    // box, info column.
    const FMargin Overrides[4] = {Override.VideoOffsets, Override.DescriptionScrollOffsets,
                                  Override.DescriptionBoxOffsets, Override.IconAreaOffsets};
    for (int32 Index = 0; Index < 4; ++Index)
    {
        if (Slots[Index])
        {
            Slots[Index]->SetOffsets(Override.bEnabled ? Overrides[Index] : CachedOffsets[Index]);
        }
    }
}

// ---- Life ---------------------------------------------------------------------------------------------

void USkillDescriptionWidget::ReportMissingWidgets() const
{
    // Shared by all instances, so each widget class is checked once per process and many panels of
    // one class do not repeat the warning.
    static TSet<const UClass*> Reported;
    if (Reported.Contains(GetClass()))
    {
        return;
    }
    Reported.Add(GetClass());
    const TPair<const TCHAR*, const UWidget*> Bound[] = {
        {TEXT("Background"), Background},   {TEXT("SkillName"), SkillName},
        {TEXT("SkillDescription"), SkillDescription}, {TEXT("SkillRequireInfo"), SkillRequireInfo},
        {TEXT("LearnButton"), LearnButton}, {TEXT("LearnUI"), LearnUI},
        {TEXT("VideoImage"), VideoImage},   {TEXT("NoSkillInfo"), NoSkillInfo},
        {TEXT("SkillIcon"), SkillIcon},     {TEXT("EquipSlotText"), EquipSlotText},
        {TEXT("IMG_EquipBG"), IMG_EquipBG}, {TEXT("SkillInfo"), SkillInfo},
        {TEXT("DescBG"), DescBG},           {TEXT("RarityTab"), RarityTab},
        {TEXT("OwnedInfo"), OwnedInfo}};
    TArray<FString> Missing;
    for (const auto& Entry : Bound)
    {
        if (!Entry.Value)
        {
            Missing.Add(Entry.Key);
        }
    }
    if (!Missing.IsEmpty())
    {
        UE_LOG(LogSkillDescription, Warning, TEXT("%s: no %s in the layout; those parts are skipped"),
               *GetClass()->GetName(), *FString::Join(Missing, TEXT(", ")));
    }
}

void USkillDescriptionWidget::NativePreConstruct()
{
    Super::NativePreConstruct();
    // Done before construction so that a panel without owned info gives it no space from the
    // start.
    if (!bShowsOwnedInfo)
    {
        SetVisibilityOf(OwnedInfo, ESlateVisibility::Collapsed);
    }
}

void USkillDescriptionWidget::NativeConstruct()
{
    Super::NativeConstruct();
    ReportMissingWidgets();
    CacheLayout();
    if (MediaPlayer)
    {
        // AddUnique keeps a widget that is constructed again from being bound twice;
        // NativeDestruct removes the binding.
        MediaPlayer->OnMediaOpened.AddUniqueDynamic(this, &USkillDescriptionWidget::HandleMediaOpened);
    }
    ACharacterPlayerBase* Player = Cast<ACharacterPlayerBase>(UGameplayStatics::GetPlayerCharacter(this, 0));
    PlayerCharacter = Player;
    CurrencyComponent = Player ? Player->GetPlayerCurrencyComponent() : nullptr;
    SkillManager = USkillManagerSubsystem::Get(this);
    // Comes after the layout is cached and the references are resolved, so the panel starts empty
    // until Show is called.
    Clear();
}

void USkillDescriptionWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    // The opened event alone is not enough: the image waits for a duration above zero. This stands
    // before the animation check, so a clip can appear while an animation plays.
    if (bMediaOpenedEvent && !bMediaReady && MediaPlayer && MediaPlayer->GetDuration() > 0.0f)
    {
        bMediaReady = true;
        RefreshVideoVisibility();
    }
    // While an animation plays a hold is paused, not reset: PressTime keeps its value and
    // continues afterwards.
    if (IsAnyAnimationPlaying() || !bIsShowing)
    {
        return;
    }
    if (bPressingLearn)
    {
        PressTime += InDeltaTime;
        if (PressTime >= PressDuration)
        {
            // Cleared before LearnSkill so that one hold learns once, however long it lasts, until
            // bPressingLearn is set again. With PressDuration 1.0 and ticks of 0.25, the bar shows
            // 0.25, 0.5 and 0.75, and the fourth tick learns.
            bPressingLearn = false;
            PressTime = 0.0f;
            LearnSkill();
            OnShowProgressBar(0.0f);
        }
    }
    else
    {
        // Letting go early discards the progress, so partial holds do not add up.
        PressTime = 0.0f;
    }
    // The check avoids dividing by zero when PressDuration is 0, in which case the first tick of a
    // press already learns.
    OnShowProgressBar(PressDuration > 0.0f ? PressTime / PressDuration : 0.0f);
}

void USkillDescriptionWidget::NativeDestruct()
{
    if (MediaPlayer)
    {
        // Unbound before closing, so the player no longer calls into a widget that is being torn
        // down.
        MediaPlayer->OnMediaOpened.RemoveAll(this);
    }
    if (bMediaOpened)
    {
        CloseVideo();
    }
    Super::NativeDestruct();
}

FString USkillDescriptionWidget::DescribeForDump() const
{
    FString Out = Super::DescribeForDump();
    if (bIsShowing)
    {
        Out += FString::Printf(TEXT(" showing %s"), *CurrentSkillTag.ToString());
        // The cost text is empty at the maximum level, and the dump then leaves out the exp part.
        if (SkillRequireInfo && !SkillRequireInfo->GetText().IsEmpty())
        {
            Out += TEXT(" exp ") + SkillRequireInfo->GetText().ToString();
        }
    }
    return Out;
}

// ---- The locked skill's panel -------------------------------------------------------------------------

void ULockSkillDescriptionWidget::ShowLockedSkill(FGameplayTag SkillTag)
{
    // Fetches the subsystem on each call, so this panel needs no setup in NativeConstruct and
    // keeps no reference to it.
    const USkillManagerSubsystem* Skills = USkillManagerSubsystem::Get(this);
    const USkillInfo* Info = Skills ? Skills->GetSkillInfo(SkillTag) : nullptr;
    if (!Info)
    {
        SetTextOf(SkillName, FText::GetEmpty());
        return;
    }
    SetTextOf(SkillName, Info->SkillName);
    if (SkillIcon)
    {
        SkillIcon->SetSkillTag(SkillTag);
        SkillIcon->SetIcon(Info->SkillIcon);
        SkillIcon->SetType(Info->GetSkillType(), 0);
    }
}

// ---- Content's events ---------------------------------------------------------------------------------

void USkillDescriptionWidget::OnShowEvent(FGameplayTag SkillTag)
{
    DispatchScriptEvent(this, TEXT("OnShowEvent"), SkillTag);
}

void USkillDescriptionWidget::OnClearEvent()
{
    DispatchScriptEvent(this, TEXT("OnClearEvent"));
}

void USkillDescriptionWidget::LearnSkill()
{
    // Content that gives the event a body confirms the learn itself; without one the hold confirms.
    if (!DispatchScriptEvent(this, TEXT("LearnSkill")))
    {
        OnConfirmLearnSkill();
    }
}

void USkillDescriptionWidget::OnShowProgressBar(float Progress)
{
    // Reached from each tick that passes the guards in NativeTick, with 0 while nothing is
    // pressed, so content's handler should stay cheap.
    DispatchScriptEvent(this, TEXT("OnShowProgressBar"), Progress);
}
