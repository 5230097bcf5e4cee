/*
 * Holds one instant skill icon: its picture, its input prompt and its state of Normal, PreActive
 * or Activate. The owning panel decides the state and calls ChangeState, which stores it, raises
 * the script event and then broadcasts to listeners. The script events fall back to their native
 * implementations when the dispatch returns false.
 */
#include "Feature/Player/Controller/Widget/InstantSkillIconUI.h"

#include "Blueprint/WidgetTree.h"
#include "Components/Image.h"
#include "Components/RichTextBlock.h"
#include "Engine/Texture2D.h"
#include "Feature/Skill/InstantSkillInfo.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

IMPLEMENT_ENUM(EInstantSkillIconState, "/Script/Production")
{
    Enum.Value(EInstantSkillIconState::Normal, "Normal");
    Enum.Value(EInstantSkillIconState::PreActive, "PreActive");
    Enum.Value(EInstantSkillIconState::Activate, "Activate");
}

IMPLEMENT_CLASS(UInstantSkillIconUI, "/Script/Production")
{
    REFLECT_PROPERTY(Class, SkillIcon);
    REFLECT_PROPERTY(Class, Background);
    REFLECT_PROPERTY(Class, InputIcon);
    REFLECT_PROPERTY(Class, IconState, CPF_Transient);
    REFLECT_PROPERTY(Class, ActionInput, CPF_Edit);
    REFLECT_PROPERTY(Class, ShownSkillInfo, CPF_Transient);
    REFLECT_PROPERTY(Class, bOverheat, CPF_BlueprintVisible | CPF_BlueprintReadOnly | CPF_Transient);
    REFLECT_PROPERTY(Class, OnIconStateChangedEvent, CPF_BlueprintAssignable);
    REFLECT_FUNCTION(Class, SetSkillInfo, {"Info"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, OnStateChanged, {"NewState"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnUpdateOverheat, {"bIsOverheat"}, FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, OnPlayOverheatSkill, {}, FUNC_BlueprintEvent);
}

void UInstantSkillIconUI::NativeBuildWidgetTree(UWidgetTree& Tree)
{
    // A tree that already has a root is left alone; otherwise a single image becomes the whole
    // widget, without background or input prompt.
    if (!Tree.RootWidget)
    {
        Tree.RootWidget = Tree.ConstructWidget<UImage>(UImage::StaticClass(), FName(TEXT("SkillIcon")));
    }
}

void UInstantSkillIconUI::NativeConstruct()
{
    Super::NativeConstruct();
    // State and skill are cleared without raising any event, so the owner has to supply the skill
    // again after a construct.
    IconState = EInstantSkillIconState::Normal;
    ShownSkillInfo = nullptr;
    if (InputIcon)
    {
        InputIcon->SetText(ActionInput);
    }
}

void UInstantSkillIconUI::SetSkillInfo(UInstantSkillInfo* Info)
{
    // A null Info is stored too, which marks the slot as empty, but the old picture stays in the
    // brush.
    ShownSkillInfo = Info;
    if (Info && SkillIcon)
    {
        SkillIcon->SetBrushFromTexture(Info->SkillIcon);
    }
}

void UInstantSkillIconUI::ChangeState(EInstantSkillIconState NewState)
{
    // Set before both notifications so that handlers reading IconState see the new value. Equal
    // states are not filtered here; callers compare first to avoid repeated events.
    IconState = NewState;
    OnStateChanged(NewState);
    OnIconStateChangedEvent.Broadcast(this, NewState);
}

void UInstantSkillIconUI::OnStateChanged(EInstantSkillIconState NewState)
{
    if (!DispatchScriptEvent(this, TEXT("OnStateChanged"), NewState))
    {
        OnStateChanged_Implementation(NewState);
    }
}

void UInstantSkillIconUI::OnUpdateOverheat(bool bIsOverheat)
{
    if (!DispatchScriptEvent(this, TEXT("OnUpdateOverheat"), bIsOverheat))
    {
        OnUpdateOverheat_Implementation(bIsOverheat);
    }
}

void UInstantSkillIconUI::OnPlayOverheatSkill()
{
    if (!DispatchScriptEvent(this, TEXT("OnPlayOverheatSkill")))
    {
        OnPlayOverheatSkill_Implementation();
    }
}
