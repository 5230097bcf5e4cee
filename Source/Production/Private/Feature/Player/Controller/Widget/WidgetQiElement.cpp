/*
 * Draws one Qi element in one of four states and plays the change from one state to the next.
 * SetQiState is the centre: it stores the state, stops older transition animations, sets fills,
 * glow and material directly, then starts the animation and script event that fit the pair of old
 * and new state. The cost preview is a separate flag that only affects the border, so it can
 * change without touching the Qi state. The On... methods at the end just forward to script and
 * have no native fallback.
 */
#include "Feature/Player/Controller/Widget/WidgetQiElement.h"

#include "Animation/WidgetAnimation.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/Overlay.h"
#include "Materials/MaterialInterface.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_ENUM(EQiState, "/Script/Production")
{
    Enum.Value(EQiState::Full, "Full");
    Enum.Value(EQiState::Crack, "Crack");
    Enum.Value(EQiState::CrackCritical, "CrackCritical");
    Enum.Value(EQiState::Empty, "Empty");
}

IMPLEMENT_CLASS(UWidgetQiElement, "/Script/Production")
{
    REFLECT_PROPERTY(Class, ImageQi, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IMG_QiFill_1, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IMG_QiFill_2, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IMG_QiFill_3, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IMG_QiOutlineGlow, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, IMG_QiBorder, CPF_BlueprintVisible);
    // The animations are transient, so they are not saved with the object, while the materials and
    // the regeneration speed below are editable settings.
    REFLECT_PROPERTY(Class, Qi_Use_State3, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, Qi_Use_State2, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, Qi_UseFull_State3, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, Qi_UseFull_State2, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, Qi_UseFull_State1, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, Qi_Fill_1, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, Qi_Fill_2, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, Qi_Fill_Full, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_PROPERTY(Class, MaterialQiFull, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MaterialQiCrack, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MaterialQiCrackCritical, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, MaterialQiEmpty, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RegenAnimationSpeed, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, OnUseQi, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnSetQiElementCrack, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnSetQiElementCrackCritical, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnRegenQi, {"PreviousState"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnQiUpgrade, {}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnShowQiLow, {"bShow"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnShowDebuffPoison, {"bShow"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnCostPreviewChanged, {"bInCostPreview"}, FUNC_BlueprintEvent);
}

void UWidgetQiElement::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // A root that already exists is left alone, so the fallback layout never replaces a designed
    // one.
    if (Tree.RootWidget)
    {
        return;
    }
    // Without content's layout the element still holds its six pictures, stacked.
    auto* Root = Tree.ConstructWidget<UOverlay>(UOverlay::StaticClass(), FName(TEXT("QiElementRoot")));
    Tree.RootWidget = Root;
    // These names equal the reflected image properties above, so a rename has to be made in both
    // places. Order matters too: an overlay draws later children on top, which puts ImageQi at the
    // back and IMG_QiBorder in front.
    for (const TCHAR* Name : {TEXT("ImageQi"), TEXT("IMG_QiFill_1"), TEXT("IMG_QiFill_2"),
                              TEXT("IMG_QiFill_3"), TEXT("IMG_QiOutlineGlow"), TEXT("IMG_QiBorder")})
    {
        Root->AddChild(Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(Name)));
    }
}

void UWidgetQiElement::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (IMG_QiBorder)
    {
        // Opacity is used instead of visibility, so the border keeps its place in the layout until
        // SetCostPreview raises it to 1.
        IMG_QiBorder->SetRenderOpacity(0.0f);
    }
}

UMaterialInterface* UWidgetQiElement::MaterialOf(EQiState State) const
{
    switch (State)
    {
    case EQiState::Full:
        return MaterialQiFull;
    case EQiState::Crack:
        return MaterialQiCrack;
    case EQiState::CrackCritical:
        return MaterialQiCrackCritical;
    case EQiState::Empty:
        // Leaves the switch for the shared return below, so a value outside the four states also
        // gets the empty material.
        break;
    }
    return MaterialQiEmpty;
}

void UWidgetQiElement::StopTransitionAnimations()
{
    // Covers every animation that TransitionAnimation can return. One added there must be added
    // here as well, or it would play on after the next state change. Unset entries are skipped.
    for (const UWidgetAnimation* Animation :
         {Qi_Use_State3, Qi_Use_State2, Qi_UseFull_State3, Qi_UseFull_State2, Qi_UseFull_State1, Qi_Fill_1,
          Qi_Fill_2, Qi_Fill_Full})
    {
        if (Animation)
        {
            StopAnimation(Animation);
        }
    }
}

// Picks the animation from the target state first and looks at the previous state only for Full
// and Empty. Crack to Full gives Qi_Fill_1 and CrackCritical to Full gives Qi_Fill_2, while Full
// to Empty gives Qi_UseFull_State3. Entering Crack or CrackCritical gives the same animation
// whatever came before. The result may be null, which SetQiState accepts.
UWidgetAnimation* UWidgetQiElement::TransitionAnimation(EQiState Previous, EQiState State) const
{
    switch (State)
    {
    case EQiState::Full:
        return Previous == EQiState::Crack           ? Qi_Fill_1
               : Previous == EQiState::CrackCritical ? Qi_Fill_2
                                                     : Qi_Fill_Full;
    case EQiState::Crack:
        return Qi_Use_State3;
    case EQiState::CrackCritical:
        return Qi_Use_State2;
    case EQiState::Empty:
        return Previous == EQiState::Full    ? Qi_UseFull_State3
               : Previous == EQiState::Crack ? Qi_UseFull_State2
                                             : Qi_UseFull_State1;
    }
    return nullptr;
}

// Only OnRegenQi receives the previous state; the other three events tell script no more than
// which state was entered.
void UWidgetQiElement::FireTransitionEvent(EQiState Previous, EQiState State)
{
    switch (State)
    {
    case EQiState::Full:
        OnRegenQi(Previous);
        return;
    case EQiState::Crack:
        OnSetQiElementCrack();
        return;
    case EQiState::CrackCritical:
        OnSetQiElementCrackCritical();
        return;
    case EQiState::Empty:
        OnUseQi();
        return;
    }
}

void UWidgetQiElement::SetQiState(EQiState State, bool bInstant)
{
    // Repeating the current state does nothing unless bInstant is set. An instant call goes on
    // even then, which lets a caller reapply the visuals to the images.
    if (!bInstant && State == QiState)
    {
        return;
    }
    // Saved before the overwrite because both the animation and the event depend on where the
    // change started.
    const EQiState Previous = QiState;
    QiState = State;
    // Has to come before the new animation starts, since it would stop that one too, and before
    // the opacities are written, so that an older transition does not keep running over them.
    StopTransitionAnimations();
    // Full shows three fill layers, each lesser state one fewer.
    const int32 FillLayers = 3 - static_cast<int32>(State);
    UImage* const Fills[] = {IMG_QiFill_1, IMG_QiFill_2, IMG_QiFill_3};
    for (int32 Index = 0; Index < 3; ++Index)
    {
        if (Fills[Index])
        {
            Fills[Index]->SetRenderOpacity(Index < FillLayers ? 1.0f : 0.0f);
        }
    }
    if (IMG_QiOutlineGlow)
    {
        // HitTestInvisible draws the glow but lets the mouse pass through it; Collapsed also
        // removes it from layout.
        IMG_QiOutlineGlow->SetVisibility(State == EQiState::Empty ? ESlateVisibility::Collapsed
                                                                  : ESlateVisibility::HitTestInvisible);
    }
    if (ImageQi)
    {
        ImageQi->SetBrushFromMaterial(MaterialOf(State));
    }
    // Instant changes end here with the final look in place: no animation and no script event.
    if (bInstant || Previous == State)
    {
        return;
    }
    if (UWidgetAnimation* Animation = TransitionAnimation(Previous, State))
    {
        // RegenAnimationSpeed scales only refills to Full; the other transitions run at normal
        // speed.
        const float Speed = State == EQiState::Full ? RegenAnimationSpeed : 1.0f;
        PlayAnimation(Animation, 0.0f, 1, EUMGSequencePlayMode::Forward, Speed);
    }
    // Fires even when no animation is set. QiState already holds the new value by now, so a
    // handler that reads it sees the target state.
    FireTransitionEvent(Previous, State);
}

void UWidgetQiElement::SetCostPreview(bool bInCostPreview)
{
    // Makes repeated calls cheap and ensures that OnCostPreviewChanged is sent only when the flag
    // really flips.
    if (bInCostPreview == bCostPreview)
    {
        return;
    }
    bCostPreview = bInCostPreview;
    if (IMG_QiBorder)
    {
        IMG_QiBorder->SetRenderOpacity(bInCostPreview ? 1.0f : 0.0f);
        if (bInCostPreview)
        {
            // The border's animations may have left it scaled.
            IMG_QiBorder->SetRenderScale(FVector2D(1.0, 1.0));
        }
    }
    OnCostPreviewChanged(bInCostPreview);
}

// Appends the state to the base text, and the word preview only while the cost preview is on.
FString UWidgetQiElement::DescribeForDump() const
{
    return Super::DescribeForDump() + TEXT(" qi=") + UEnum::GetValueAsString(QiState) +
           (bCostPreview ? TEXT(" preview") : TEXT(""));
}

void UWidgetQiElement::OnUseQi()
{
    // The dispatch result is ignored: if script does not handle the event, nothing else happens.
    DispatchScriptEvent(this, TEXT("OnUseQi"));
}

void UWidgetQiElement::OnSetQiElementCrack()
{
    DispatchScriptEvent(this, TEXT("OnSetQiElementCrack"));
}

void UWidgetQiElement::OnSetQiElementCrackCritical()
{
    DispatchScriptEvent(this, TEXT("OnSetQiElementCrackCritical"));
}

void UWidgetQiElement::OnRegenQi(EQiState PreviousState)
{
    DispatchScriptEvent(this, TEXT("OnRegenQi"), EQiState(PreviousState));
}

void UWidgetQiElement::OnQiUpgrade()
{
    DispatchScriptEvent(this, TEXT("OnQiUpgrade"));
}

void UWidgetQiElement::OnShowQiLow(bool bShow)
{
    DispatchScriptEvent(this, TEXT("OnShowQiLow"), bool(bShow));
}

void UWidgetQiElement::OnShowDebuffPoison(bool bShow)
{
    DispatchScriptEvent(this, TEXT("OnShowDebuffPoison"), bool(bShow));
}

void UWidgetQiElement::OnCostPreviewChanged(bool bInCostPreview)
{
    DispatchScriptEvent(this, TEXT("OnCostPreviewChanged"), bool(bInCostPreview));
}
