/*
 * Registers the shop screen and its design preview enum with reflection, sets the default texts
 * and holds the screen's calculations. These cover stepping between tabs, greying a color, timing
 * the closing animation and placing the list's scroll thumb. They work from their arguments alone
 * and change no widget, so the callers fetch the inputs and apply the results.
 */
#include "Feature/StageRunBehavior/Widget/Shop/StageShopWidget.h"

#include "Animation/WidgetAnimation.h"
#include "Components/AudioComponent.h"
#include "Components/Button.h"
#include "Components/ScrollBox.h"
#include "Feature/MenuBase/InputActionPromptDataAsset.h"
#include "Feature/MenuBase/OptionTabButtonWidget.h"
#include "InputAction.h"
#include "Feature/Player/Controller/Widget/Skill/InnerPowerDescriptionUI.h"
#include "Components/Image.h"
#include "Components/PanelWidget.h"
#include "Components/ProgressBar.h"
#include "Components/TextBlock.h"
#include "Feature/Player/Controller/Widget/Skill/CurrencyDisplayWidget.h"
#include "Feature/StageRunBehavior/Widget/Shop/StageShopExchangeWidget.h"
#include "Feature/StageRunBehavior/Widget/StageRewardCharmWidget.h"
#include "UObject/Reflection.h"

// The view functions are in StageShopWidgetViews.cpp, the rows, the hold and the exchange in
// StageShopWidgetHold.cpp.
IMPLEMENT_ENUM(EStageShopScreenDesignPreview, "/Script/Production")
{
    Enum.Value(EStageShopScreenDesignPreview::None, "None");
    Enum.Value(EStageShopScreenDesignPreview::SkillDetails, "SkillDetails");
    Enum.Value(EStageShopScreenDesignPreview::SkillDetailsVideo, "SkillDetailsVideo");
    Enum.Value(EStageShopScreenDesignPreview::ItemDetails, "ItemDetails");
    Enum.Value(EStageShopScreenDesignPreview::Sold, "Sold");
    Enum.Value(EStageShopScreenDesignPreview::OwnedThisRun, "OwnedThisRun");
    Enum.Value(EStageShopScreenDesignPreview::NotEnoughXP, "NotEnoughXP");
}

IMPLEMENT_CLASS(UStageShopWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, TabAll);
    REFLECT_PROPERTY(Class, TabSwordDance);
    REFLECT_PROPERTY(Class, TabQiUnleash);
    REFLECT_PROPERTY(Class, TabSurvival);
    REFLECT_PROPERTY(Class, TabPreviousButton);
    REFLECT_PROPERTY(Class, TabNextButton);
    REFLECT_PROPERTY(Class, SkillDetails);
    REFLECT_PROPERTY(Class, SkillDetailsGhost);
    REFLECT_PROPERTY(Class, ItemDetails);
    REFLECT_PROPERTY(Class, ItemDetailsGhost);
    REFLECT_PROPERTY(Class, VideoHint);
    REFLECT_PROPERTY(Class, VideoHintText);
    REFLECT_PROPERTY(Class, ListGhostScroll);
    REFLECT_PROPERTY(Class, ListGhost);
    REFLECT_PROPERTY(Class, EmptyText);
    REFLECT_PROPERTY(Class, BackGlyph);
    REFLECT_PROPERTY(Class, ScrollGlyph);
    REFLECT_PROPERTY(Class, ListScrollTrack);
    REFLECT_PROPERTY(Class, ListScrollThumb);
    REFLECT_PROPERTY(Class, TabNext);
    REFLECT_PROPERTY(Class, TabPrevious);
    REFLECT_PROPERTY(Class, DetailSwap);
    REFLECT_PROPERTY(Class, DetailLayout, CPF_Edit);
    REFLECT_PROPERTY(Class, DesignPreview, CPF_Edit);
    REFLECT_PROPERTY(Class, TabChangeDetailSwapSpeed, CPF_Edit);
    REFLECT_PROPERTY(Class, MinListScrollThumbHeight, CPF_Edit);
    REFLECT_PROPERTY(Class, ViewVideoLabel, CPF_Edit);
    REFLECT_PROPERTY(Class, CloseVideoLabel, CPF_Edit);
    REFLECT_PROPERTY(Class, InputPromptAsset, CPF_Edit);
    REFLECT_PROPERTY(Class, BackInputAction, CPF_Edit);
    REFLECT_PROPERTY(Class, ScrollInputAction, CPF_Edit);
    REFLECT_FUNCTION(Class, HandleInputTypeChanged, {"InputType"});
    REFLECT_FUNCTION(Class, HandleTabNextClicked, {});
    REFLECT_FUNCTION(Class, HandleTabPreviousClicked, {});
    REFLECT_FUNCTION(Class, HandleTabAnimationFinished, {});
    // The event is dispatched by its name as a string, so a rename has to change this entry and
    // the dispatching function together. The same goes for the other events raised that way.
    REFLECT_FUNCTION(Class, OnTabChanged, {"NewTab", "bEmpty"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnFocusedEntryChanged, {"EntryView"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnDetailVideoToggled, {"bVisible"}, FUNC_BlueprintEvent);
    REFLECT_PROPERTY(Class, WalletText);
    REFLECT_PROPERTY(Class, BankedText);
    REFLECT_PROPERTY(Class, RunXPDisplay);
    REFLECT_PROPERTY(Class, HubXPDisplay);
    REFLECT_PROPERTY(Class, NoticeText);
    REFLECT_PROPERTY(Class, TemporaryOwnedNote);
    REFLECT_PROPERTY(Class, SoldBar);
    REFLECT_PROPERTY(Class, PermanentBuyBox);
    REFLECT_PROPERTY(Class, PermanentBuyContent);
    REFLECT_PROPERTY(Class, PermanentBuyProgress);
    REFLECT_PROPERTY(Class, PermanentBuyPriceText);
    REFLECT_PROPERTY(Class, PermanentBuyGlyph);
    REFLECT_PROPERTY(Class, PermanentBuyCoin);
    REFLECT_PROPERTY(Class, TemporaryBuyBox);
    REFLECT_PROPERTY(Class, TemporaryBuyContent);
    REFLECT_PROPERTY(Class, TemporaryBuyProgress);
    REFLECT_PROPERTY(Class, TemporaryBuyPriceText);
    REFLECT_PROPERTY(Class, TemporaryBuyGlyph);
    REFLECT_PROPERTY(Class, TemporaryBuyCoin);
    REFLECT_PROPERTY(Class, ShopOpen);
    REFLECT_PROPERTY(Class, ShopClose);
    REFLECT_PROPERTY(Class, NoticeShow);
    REFLECT_PROPERTY(Class, RefuseShakeTemporary);
    REFLECT_PROPERTY(Class, RefuseShakePermanent);
    REFLECT_PROPERTY(Class, PriceColor, CPF_Edit);
    REFLECT_PROPERTY(Class, PriceTooExpensiveColor, CPF_Edit);
    REFLECT_PROPERTY(Class, DisabledOpacity, CPF_Edit);
    REFLECT_PROPERTY(Class, RefusedNoticeText, CPF_Edit);
    REFLECT_FUNCTION(Class, GetSelectedTab, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SelectTab, {"NewTab"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, HandleCloseAnimationFinished, {});
    REFLECT_FUNCTION(Class, OnCombatLockChanged, {"bInCombat"}, FUNC_BlueprintEvent);
    REFLECT_PROPERTY(Class, ExchangePopupClass, CPF_Edit);
    REFLECT_PROPERTY(Class, HoldSound, CPF_Transient);
    REFLECT_FUNCTION(Class, HandleRunStateChanged, {});
    REFLECT_FUNCTION(Class, HandleExchangeCompleted, {"bConfirmed"});
    REFLECT_FUNCTION(Class, OnHoldStarted, {"Action"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnHoldProgress, {"Action", "Progress"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnHoldCancelled, {"Action"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnPurchased, {"Action", "EntryView"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnPurchaseRefused, {"Action", "Reason", "EntryView"}, FUNC_BlueprintEvent);
}

UStageShopWidget::UStageShopWidget()
{
    // These three texts are defaults: their properties are editable, so a widget asset can replace
    // them.
    RefusedNoticeText = NSLOCTEXT("StageShop", "RefusedNotice", "Not enough XP");
    ViewVideoLabel = NSLOCTEXT("StageShop", "ViewVideoHint", "View Video");
    CloseVideoLabel = NSLOCTEXT("StageShop", "CloseVideoHint", "Close Video");
}

// Steps through the tabs with wrap-around. It relies on the enum values being 0 to 3 and on
// TabCount matching them; a new tab needs both kept in step.
EStageShopTab UStageShopWidget::StepTabIndex(EStageShopTab Tab, int32 Direction)
{
    constexpr int64 TabCount = 4;
    // The remainder keeps the sign of the dividend in C++, hence the correction below: from tab 0
    // with Direction -1, -1 % 4 is -1, and adding 4 gives tab 3. From tab 3 with +1, 4 % 4 gives
    // tab 0. The 64-bit sum cannot overflow, whatever Direction is.
    const int64 Next = (static_cast<int64>(Tab) + Direction) % TabCount;
    return static_cast<EStageShopTab>(Next < 0 ? Next + TabCount : Next);
}

// Uses the luminance, which weighs the channels by perceived brightness, and keeps the alpha so
// that transparency is unchanged.
FLinearColor UStageShopWidget::GreyOf(const FLinearColor& Color)
{
    const float Grey = Color.GetLuminance();
    return FLinearColor(Grey, Grey, Grey, Color.A);
}

// Works out where in the closing animation to start and the real time by which it should be over.
// When the opening is still playing, the start is matched to it so that the screen does not jump
// to full opacity first.
StageShopCloseTiming UStageShopWidget::ComputeCloseTiming(const UWidgetAnimation* OpenAnimation, bool bOpenPlaying,
                                                          float OpenTime, const UWidgetAnimation& CloseAnimation,
                                                          double RealTime)
{
    StageShopCloseTiming Timing;
    const float Length = FMath::Max(CloseAnimation.GetLength(), 0.0f);
    const float Matched = OpenAnimation && bOpenPlaying
                              ? UStageRewardCharmWidget::ComputeCloseStartTime(*OpenAnimation, OpenTime, CloseAnimation)
                              : 0.0f;
    // At least the last tenth of the animation is left to play. With a length of 0.4 s, a matched
    // time of 0.4 is cut to 0.36.
    Timing.StartTime = FMath::Clamp(Matched, 0.0f, 0.9f * Length);
    // The expected end at normal speed plus half a second of slack. For a 0.4 s animation started
    // at 0 that is RealTime + 0.9; started at 0.36 it is RealTime + 0.54.
    Timing.Deadline = RealTime + (Length - Timing.StartTime) + 0.5;
    return Timing;
}

// Derives the thumb from the share of the content that is visible. With a track of 400, a visible
// height of 300 and an end offset of 900, the content is 1200 high, so the thumb is 400 * 300 /
// 1200 = 100 high. At a scroll offset of 450 its top is (400 - 100) * 0.5 = 150.
StageShopScrollThumb UStageShopWidget::ComputeScrollThumb(float TrackHeight, float VisibleHeight, float ScrollOffset,
                                                          float EndOffset, float MinThumbHeight)
{
    StageShopScrollThumb Thumb;
    // A scroll range of one unit or less counts as a list that fits. The test also keeps the
    // division by EndOffset below away from zero.
    Thumb.bVisible = VisibleHeight > 0.0f && TrackHeight > 0.0f && EndOffset > 1.0f;
    if (!Thumb.bVisible)
    {
        return Thumb;
    }
    // The minimum is itself capped at the track height, so the lower limit cannot exceed the upper
    // one: with a track of 30 and a minimum of 40 the thumb fills the track.
    Thumb.Height = FMath::Clamp(TrackHeight * VisibleHeight / (EndOffset + VisibleHeight),
                                FMath::Min(MinThumbHeight, TrackHeight), TrackHeight);
    // The ratio is clamped so that scrolling past either end cannot push the thumb off the track.
    Thumb.Top = (TrackHeight - Thumb.Height) * FMath::Clamp(ScrollOffset / EndOffset, 0.0f, 1.0f);
    return Thumb;
}
