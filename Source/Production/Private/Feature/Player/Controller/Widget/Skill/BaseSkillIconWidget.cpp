/*
 * Draws a skill icon as a stack of images and keeps its look in step with skill type, tag, level,
 * highlight and ownership. Setters store their value, pass it to script through an event, and
 * where needed call RefreshIconColor or RefreshOwnedFrame, which work out the tint and the
 * owned-card look again from the stored fields. Materials for a type come from a data table row.
 * Pointer events such as Click and Hover are simply broadcast to listeners with the icon itself as
 * argument.
 */
#include "Feature/Player/Controller/Widget/Skill/BaseSkillIconWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Components/PanelWidget.h"
#include "Data/DataTable.h"
#include "Engine/Texture2D.h"
#include "Feature/Skill/PassiveSkillInfo.h"
#include "Feature/Skill/SkillIconData.h"
#include "Feature/Skill/SkillManagerSubsystem.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_CLASS(UBaseSkillIconWidget, "/Script/Production")
{
    constexpr EFunctionFlags Callable = FUNC_BlueprintCallable;
    REFLECT_PROPERTY(Class, OnEventClick, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnEventPressed, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnEventReleased, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnEventHover, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnEventUnhovered, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnBackDelegate, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, OnUnlockFinished, CPF_BlueprintAssignable);
    REFLECT_PROPERTY(Class, CharmRarityIconColors, CPF_Edit);
    REFLECT_PROPERTY(Class, SkillIconDataTable, CPF_Edit);
    REFLECT_PROPERTY(Class, Icon, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Background, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Border, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Ornate, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Level, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, Level_Glowing, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, HoverIcon, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NotiIcon, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, SkillTag, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, NavigateToSkillIconWidgets, CPF_Edit);
    REFLECT_PROPERTY(Class, IgniteOwnedFrameScale, CPF_Edit);
    REFLECT_PROPERTY(Class, SoldCardScale, CPF_Edit);
    REFLECT_PROPERTY(Class, HighlightFrame, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IgniteOwnedFrame, CPF_Edit);
    REFLECT_PROPERTY(Class, InstantOwnedFrame, CPF_Edit);
    REFLECT_FUNCTION(Class, Click, {}, Callable);
    REFLECT_FUNCTION(Class, Pressed, {}, Callable);
    REFLECT_FUNCTION(Class, Released, {}, Callable);
    REFLECT_FUNCTION(Class, Hover, {}, Callable);
    REFLECT_FUNCTION(Class, Unhovered, {}, Callable);
    REFLECT_FUNCTION(Class, ForceUnhover, {}, Callable);
    REFLECT_FUNCTION(Class, UnlockSkillIcon, {}, Callable);
    REFLECT_FUNCTION(Class, SetIcon, {"IconTexture"}, Callable);
    REFLECT_FUNCTION(Class, SetSkillTag, {"InSkillTag"}, Callable);
    REFLECT_FUNCTION(Class, SetType, {"IconType", "SlotNumber"}, Callable);
    REFLECT_FUNCTION(Class, SetLevel, {"InLevel"}, Callable);
    REFLECT_FUNCTION(Class, SetMaxLevel, {"MaxLevel"}, Callable);
    REFLECT_FUNCTION(Class, SetShowLevel, {"bShow"}, Callable);
    REFLECT_FUNCTION(Class, SetHighlighted, {"bInHighlighted"}, Callable);
    REFLECT_FUNCTION(Class, SetHover, {"bSelect"}, Callable);
    REFLECT_FUNCTION(Class, SetSelect, {"bSelect"}, Callable);
    REFLECT_FUNCTION(Class, SetShowNotificationIcon, {"bShow"}, Callable);
    REFLECT_FUNCTION(Class, SetTemporaryBackground, {"bTemp"}, Callable);
    REFLECT_FUNCTION(Class, OnForceUnhovered, {});
    REFLECT_FUNCTION(Class, OnHighlightChanged, {"bInHighlighted"});
    REFLECT_FUNCTION(Class, OnSetLevel, {"InLevel"});
    REFLECT_FUNCTION(Class, OnSetMaxLevelEvent, {"MaxLevel"});
    REFLECT_FUNCTION(Class, OnSkillTagChanged, {"InSkillTag"});
    REFLECT_FUNCTION(Class, OnUnlockSkillIconEvent, {});
    REFLECT_FUNCTION(Class, OnUpdateTypeEvent, {"IconType", "SlotNumber"});
    REFLECT_FUNCTION(Class, SetIconSize, {"Width", "Height"});
    REFLECT_FUNCTION(Class, SetSkillSlot, {"SlotIndex"});
    REFLECT_FUNCTION(Class, OnSkillLearnedEvent, {});
}

namespace
{
FLinearColor RarityColor(const char* Hex)
{
    // The conversion from FColor goes from sRGB to linear, so CDCDCD (205 per channel) becomes
    // about 0.61 and not 205 / 255 = 0.80.
    return FLinearColor(FColor::FromHex(Hex));
}

void Show(UWidget* Widget, ESlateVisibility Visibility)
{
    // Layouts may leave out any of the images, so the setters go through this null check.
    if (Widget)
    {
        Widget->SetVisibility(Visibility);
    }
}
} // namespace

UBaseSkillIconWidget::UBaseSkillIconWidget()
{
    // Default tints, which can be edited per class. A rarity without an entry in this map is drawn
    // white by RefreshIconColor.
    CharmRarityIconColors.Add(ECharmRarity::Common, RarityColor("CDCDCD"));
    CharmRarityIconColors.Add(ECharmRarity::Rare, RarityColor("B3AEFF"));
    CharmRarityIconColors.Add(ECharmRarity::Epic, RarityColor("FFD560"));
}

void UBaseSkillIconWidget::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    Super::NativeBuildWidgetTree(Tree);
    // The base class gets the first chance to supply a tree; the fallback below is used only if
    // there is still no root.
    if (Tree.RootWidget)
    {
        return;
    }
    // Without content's layout the icon still holds all of its images, stacked; the picture sits
    // in its own panel, which the owned-card look scales.
    auto* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), FName(TEXT("SkillIconRoot")));
    Tree.RootWidget = Root;
    Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("Background"))));
    auto* IconPanel = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), FName(TEXT("IconPanel")));
    Root->AddChild(IconPanel);
    IconPanel->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("Icon"))));
    // In an overlay later children are drawn over earlier ones, so this order puts HighlightFrame
    // on top of the stack.
    for (const TCHAR* Name : {TEXT("Border"), TEXT("Ornate"), TEXT("Level"), TEXT("Level_Glowing"),
                              TEXT("HoverIcon"), TEXT("NotiIcon"), TEXT("HighlightFrame")})
    {
        Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(Name)));
    }
}

// ---- Forwarded events ---------------------------------------------------------------------------------

void UBaseSkillIconWidget::Click()
{
    // Passing the icon lets one handler serve many icons and still tell which one was used. The
    // four handlers below work the same way.
    OnEventClick.Broadcast(this);
}

void UBaseSkillIconWidget::Pressed()
{
    OnEventPressed.Broadcast(this);
}

void UBaseSkillIconWidget::Released()
{
    OnEventReleased.Broadcast(this);
}

void UBaseSkillIconWidget::Hover()
{
    OnEventHover.Broadcast(this);
}

void UBaseSkillIconWidget::Unhovered()
{
    OnEventUnhovered.Broadcast(this);
}

void UBaseSkillIconWidget::ForceUnhover()
{
    // Raises the script event only; OnEventUnhovered is not broadcast and HoverIcon is not touched
    // here.
    OnForceUnhovered();
}

void UBaseSkillIconWidget::UnlockSkillIcon()
{
    // The unlock effect is left to script. OnUnlockFinished is not broadcast from here.
    OnUnlockSkillIconEvent();
}

// ---- State --------------------------------------------------------------------------------------------

void UBaseSkillIconWidget::SetIcon(UTexture2D* IconTexture)
{
    if (Icon)
    {
        if (IconTexture)
        {
            Icon->SetBrushFromTexture(IconTexture);
            Icon->SetVisibility(ESlateVisibility::HitTestInvisible);
        }
        else
        {
            // An empty brush drops the old picture, and Hidden keeps its space in the layout.
            Icon->SetBrush(FSlateBrush());
            Icon->SetVisibility(ESlateVisibility::Hidden);
        }
    }
    if (!IconTexture)
    {
        Show(Level, ESlateVisibility::Collapsed);
        Show(Level_Glowing, ESlateVisibility::Collapsed);
        // An icon without a picture also loses its level display. Later SetLevel calls still store
        // the number but do not reach script until bShowLevel is turned on again.
        bShowLevel = false;
    }
    RefreshIconColor();
}

void UBaseSkillIconWidget::SetIconColor(const FLinearColor& Color)
{
    if (Icon)
    {
        Icon->SetColorAndOpacity(Color);
    }
}

void UBaseSkillIconWidget::SetSkillTag(FGameplayTag InSkillTag)
{
    SkillTag = InSkillTag;
    OnSkillTagChanged(InSkillTag);
    // The tint depends on both tag and type, and both setters refresh it, so SetSkillTag and
    // SetType may be called in either order.
    RefreshIconColor();
}

void UBaseSkillIconWidget::SetType(ESkillType InIconType, int32 SlotNumber)
{
    // Without a matching row the images keep their current materials, but the type is still
    // recorded and announced below.
    if (const SkillIconData* Row = FindSkillIconRow(InIconType))
    {
        const TPair<UImage*, UMaterialInterface*> Materials[] = {{Background, Row->Background},
                                                                 {Border, Row->Border},
                                                                 {Ornate, Row->Ornate},
                                                                 {HoverIcon, Row->Hover}};
        for (const auto& [Image, Material] : Materials)
        {
            if (Image)
            {
                Image->SetBrushFromMaterial(Material);
            }
        }
    }
    // Has to be set before the two refreshes, which read IconType and would otherwise style the
    // icon for its previous type.
    IconType = InIconType;
    OnUpdateTypeEvent(InIconType, SlotNumber);
    RefreshOwnedFrame();
    RefreshIconColor();
}

void UBaseSkillIconWidget::StoreLevel(int32 InLevel)
{
    // The number is kept even while the level display is off, and DescribeForDump reports it from
    // here.
    LevelValue = InLevel;
    if (bShowLevel)
    {
        OnSetLevel(InLevel);
    }
}

void UBaseSkillIconWidget::SetLevel(int32 InLevel)
{
    StoreLevel(InLevel);
}

void UBaseSkillIconWidget::SetMaxLevel(int32 MaxLevel)
{
    // Needs bShowLevel to be on already. SetMaxLevel(0) turns it off, so a following
    // SetMaxLevel(3) still collapses the level images unless bShowLevel was set again in between.
    if (MaxLevel > 0 && bShowLevel)
    {
        Show(Level, ESlateVisibility::HitTestInvisible);
        Show(Level_Glowing, ESlateVisibility::HitTestInvisible);
        OnSetMaxLevelEvent(MaxLevel);
        return;
    }
    Show(Level, ESlateVisibility::Collapsed);
    Show(Level_Glowing, ESlateVisibility::Collapsed);
    bShowLevel = false;
}

void UBaseSkillIconWidget::SetHighlighted(bool bInHighlighted)
{
    bHighlighted = bInHighlighted;
    OnHighlightChanged(bInHighlighted);
    // Runs after the script event, so when the highlight ends on an owned card the owned frame is
    // put back over whatever script did to HighlightFrame.
    RefreshOwnedFrame();
}

void UBaseSkillIconWidget::SetHover(bool bSelect)
{
    Show(HoverIcon, bSelect ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void UBaseSkillIconWidget::SetSelect(bool bSelect)
{
    Show(Ornate, bSelect ? ESlateVisibility::HitTestInvisible : ESlateVisibility::Collapsed);
}

void UBaseSkillIconWidget::SetShowNotificationIcon(bool bShow)
{
    Show(NotiIcon, bShow ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Collapsed);
}

void UBaseSkillIconWidget::SetTemporaryBackground(bool bTemp)
{
    // Uses the type stored by SetType. With no row for that type the background stays unchanged.
    const SkillIconData* Row = FindSkillIconRow(IconType);
    if (Row && Background)
    {
        Background->SetBrushFromMaterial(bTemp ? Row->TemporaryBackground : Row->Background);
    }
}

void UBaseSkillIconWidget::SetShowOwnedFrame(bool bShow)
{
    bShowOwnedFrame = bShow;
    RefreshOwnedFrame();
}

const SkillIconData* UBaseSkillIconWidget::FindSkillIconRow(ESkillType Type) const
{
    if (!SkillIconDataTable)
    {
        return nullptr;
    }
    TArray<SkillIconData*> Rows;
    SkillIconDataTable->GetAllRows<SkillIconData>(TEXT("UBaseSkillIconWidget"), Rows);
    for (const SkillIconData* Row : Rows)
    {
        // The first row with the type wins, so a second row for the same type has no effect. The
        // result points into the table's own data and must not be freed; it is null if there is no
        // table or no match.
        if (Row && Row->IconType == Type)
        {
            return Row;
        }
    }
    return nullptr;
}

void UBaseSkillIconWidget::RefreshIconColor()
{
    // White leaves the picture's own colours, and starting from it removes the tint of a charm
    // shown earlier.
    FLinearColor Tint = FLinearColor::White;
    const USkillManagerSubsystem* Skills =
        IconType == ESkillType::Passive && SkillTag.IsValid() ? USkillManagerSubsystem::Get(this) : nullptr;
    const UPassiveSkillInfo* Info = Skills ? Skills->GetPassiveSkillInfo(SkillTag) : nullptr;
    if (Info && Info->PassiveSkillType == EPassiveSkillType::Charm)
    {
        if (const FLinearColor* Color = CharmRarityIconColors.Find(Info->CharmRarity))
        {
            Tint = *Color;
        }
    }
    SetIconColor(Tint);
}

void UBaseSkillIconWidget::RefreshOwnedFrame()
{
    // The picture's panel scales about its centre.
    UPanelWidget* IconPanel = Icon ? Icon->GetParent() : nullptr;
    // True while the owned look is on, and once more after it goes off, to restore the scale. An
    // icon that was never owned is skipped, so a scale set by its layout survives.
    if (IconPanel && (bShowOwnedFrame || bShowOwnedFrame != bOwnedFrameScaleApplied))
    {
        // Only ignite skills enlarge or shrink the picture; other owned types get 1.0 here.
        const float Scale =
            bShowOwnedFrame && IconType == ESkillType::IgniteSkill ? IgniteOwnedFrameScale : 1.0f;
        IconPanel->SetRenderTransformPivot(FVector2D(0.5, 0.5));
        IconPanel->SetRenderScale(FVector2D(Scale, Scale));
        bOwnedFrameScaleApplied = bShowOwnedFrame;
    }
    if (Background && bShowOwnedFrame)
    {
        // A highlighted owned card returns to full size, and the others use SoldCardScale.
        const float Scale = bHighlighted ? 1.0f : SoldCardScale;
        Background->SetRenderScale(FVector2D(Scale, Scale));
        bOwnedBackgroundScaleApplied = true;
    }
    else if (Background && bOwnedBackgroundScaleApplied)
    {
        // Undoes the owned scale once. The flag keeps later refreshes from overwriting a scale
        // that did not come from this function.
        Background->SetRenderScale(FVector2D(1.0, 1.0));
        bOwnedBackgroundScaleApplied = false;
    }
    // While highlighted, the frame image belongs to the highlight look, so the owned texture is
    // not applied over it.
    if (!bShowOwnedFrame || bHighlighted || !HighlightFrame)
    {
        return;
    }
    // Instant and passive skills share one frame texture. Any other type, or a texture that is not
    // set, leaves HighlightFrame as it was.
    UTexture2D* Frame = IconType == ESkillType::IgniteSkill ? IgniteOwnedFrame
                        : IconType == ESkillType::Instant || IconType == ESkillType::Passive
                            ? InstantOwnedFrame
                            : nullptr;
    if (Frame)
    {
        HighlightFrame->SetBrushFromTexture(Frame);
        HighlightFrame->SetVisibility(ESlateVisibility::HitTestInvisible);
    }
}

FString UBaseSkillIconWidget::DescribeForDump() const
{
    // With no valid tag and a stored level of 3, the added text is " skill - level 3".
    return Super::DescribeForDump() + FString::Printf(TEXT(" skill %s level %d"),
                                                      SkillTag.IsValid() ? *SkillTag.ToString() : TEXT("-"),
                                                      LevelValue);
}

// ---- Content's events ---------------------------------------------------------------------------------

void UBaseSkillIconWidget::OnForceUnhovered()
{
    // The dispatch result is ignored in this group of events, so nothing further happens in C++ if
    // script does not take one.
    DispatchScriptEvent(this, TEXT("OnForceUnhovered"));
}

void UBaseSkillIconWidget::OnHighlightChanged(bool bInHighlighted)
{
    DispatchScriptEvent(this, TEXT("OnHighlightChanged"), bInHighlighted);
}

void UBaseSkillIconWidget::OnSetLevel(int32 InLevel)
{
    DispatchScriptEvent(this, TEXT("OnSetLevel"), InLevel);
}

void UBaseSkillIconWidget::OnSetMaxLevelEvent(int32 MaxLevel)
{
    DispatchScriptEvent(this, TEXT("OnSetMaxLevelEvent"), MaxLevel);
}

void UBaseSkillIconWidget::OnSkillTagChanged(FGameplayTag InSkillTag)
{
    DispatchScriptEvent(this, TEXT("OnSkillTagChanged"), InSkillTag);
}

void UBaseSkillIconWidget::OnUnlockSkillIconEvent()
{
    DispatchScriptEvent(this, TEXT("OnUnlockSkillIconEvent"));
}

void UBaseSkillIconWidget::OnUpdateTypeEvent(ESkillType InIconType, int32 SlotNumber)
{
    DispatchScriptEvent(this, TEXT("OnUpdateTypeEvent"), InIconType, SlotNumber);
}

void UBaseSkillIconWidget::SetIconSize(float Width, float Height)
{
    // Despite its name, nothing is stored or resized in C++; the whole effect lies in the script
    // event. SetSkillSlot below works the same way.
    DispatchScriptEvent(this, TEXT("SetIconSize"), Width, Height);
}

void UBaseSkillIconWidget::SetSkillSlot(int32 SlotIndex)
{
    DispatchScriptEvent(this, TEXT("SetSkillSlot"), SlotIndex);
}

void UBaseSkillIconWidget::OnSkillLearnedEvent()
{
    DispatchScriptEvent(this, TEXT("OnSkillLearnedEvent"));
}
