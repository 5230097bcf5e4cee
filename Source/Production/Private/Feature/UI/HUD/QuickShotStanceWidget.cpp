/*
 * Shows which quick shot projectile the player has selected and whether the character is in the
 * overheat state. The widget first listens for the event that announces a player character, then
 * binds itself to that character's selection changes. ShownType remembers the type on display, so
 * each change can be passed to script with both its new and its previous type. The drawing itself
 * is left to Blueprint events, and NativeDestruct undoes both bindings.
 */
#include "Feature/UI/HUD/QuickShotStanceWidget.h"

#include "Engine/Texture2D.h"
#include "Feature/Events/GameplayEventsSubsystem.h"
#include "Feature/Player/CharacterPlayerBase.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"

namespace
{
// These strings are looked up by reflection when a delegate fires, so they have to match the
// functions registered below. Renaming a function without its string would compile and still break
// the binding.
const FName OnPlayerInitializedName(TEXT("OnPlayerInitialized"));
const FName SelectionChangedName(TEXT("OnQuickShotProjectileSelectionChanged"));
} // namespace

IMPLEMENT_STRUCT(QuickShotStanceRow, "/Script/Production")
{
    REFLECT_PROPERTY(Struct, QuickShotIcon, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UQuickShotStanceDataAsset, "/Script/Production")
{
    REFLECT_PROPERTY(Class, QuickShotStanceMap, CPF_Edit | CPF_BlueprintVisible);
}

IMPLEMENT_CLASS(UQuickShotStanceWidget, "/Script/Production")
{
    REFLECT_PROPERTY(Class, StanceDataAsset, CPF_Edit | CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, PlayerCharacter, CPF_BlueprintVisible | CPF_Transient);
    REFLECT_FUNCTION(Class, OnPlayerInitialized, {"InPlayerCharacter"}, FUNC_BlueprintCallable);
    // Needs its registration even without Blueprint flags, since the selection delegate calls it
    // by name.
    REFLECT_FUNCTION(Class, OnQuickShotProjectileSelectionChanged, {"NewType", "Direction", "bInstant"});
    REFLECT_FUNCTION(Class, IsStanceActive, {"Type"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ChangeQuickShotProjectile, {"NewType", "PreviousType", "bBackward", "bInstant"},
                     FUNC_BlueprintEvent);
    REFLECT_FUNCTION(Class, ChangeOverheatState, {"bIsOverheat"}, FUNC_BlueprintEvent);
}

void UQuickShotStanceWidget::NativeOnInitialized()
{
    Super::NativeOnInitialized();
    if (UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance())
    {
        FScriptDelegate Initialized;
        Initialized.BindUFunction(this, OnPlayerInitializedName);
        // Bound once at initialization rather than in construct, so the widget hears of a new
        // character without having to be rebuilt.
        Events->OnPlayerCharacterInitialized.AddUnique(Initialized);
    }
}

void UQuickShotStanceWidget::OnPlayerInitialized(ACharacterPlayerBase* InPlayerCharacter)
{
    // Lets go of the former character first; otherwise its selection changes would still reach
    // this widget after a respawn or a switch.
    UnbindPlayer();
    PlayerCharacter = InPlayerCharacter;
    if (!InPlayerCharacter)
    {
        return;
    }
    FScriptDelegate SelectionChanged;
    SelectionChanged.BindUFunction(this, SelectionChangedName);
    InPlayerCharacter->OnQuickShotProjectileSelectionChanged.AddUnique(SelectionChanged);
    // The delegate reports only later changes, so the current type is read here to give the first
    // display and the first PreviousType.
    ShownType = InPlayerCharacter->GetQuickShotProjectileType();
    // New and previous type are equal and bInstant is true, which tells script to show the state
    // without a transition.
    ChangeQuickShotProjectile(ShownType, ShownType, false, true);
}

void UQuickShotStanceWidget::OnQuickShotProjectileSelectionChanged(EQuickShotProjectileType NewType,
                                                                   int32 Direction, bool bInstant)
{
    // Saved before ShownType is overwritten. If type A is shown and B arrives with Direction -1,
    // script gets B, A and bBackward true; a Direction of 0 or 1 counts as forward.
    const EQuickShotProjectileType PreviousType = ShownType;
    ShownType = NewType;
    ChangeQuickShotProjectile(NewType, PreviousType, Direction < 0, bInstant);
}

bool UQuickShotStanceWidget::IsStanceActive(EQuickShotProjectileType Type) const
{
    const ACharacterPlayerBase* Player = PlayerCharacter.Get();
    // With no character bound, every type counts as inactive.
    return Player && Player->IsProjectileTypeUnlocked(Type);
}

void UQuickShotStanceWidget::ChangeQuickShotProjectile(EQuickShotProjectileType NewType,
                                                       EQuickShotProjectileType PreviousType, bool bBackward,
                                                       bool bInstant)
{
    // The dispatch result is ignored, so without a script handler the call has no visible effect.
    DispatchScriptEvent(this, TEXT("ChangeQuickShotProjectile"), NewType, PreviousType, bBackward, bInstant);
}

void UQuickShotStanceWidget::ChangeOverheatState(bool bIsOverheat)
{
    DispatchScriptEvent(this, TEXT("ChangeOverheatState"), bIsOverheat);
}

void UQuickShotStanceWidget::NativeTick(float InDeltaTime)
{
    Super::NativeTick(InDeltaTime);
    if (const ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        // Sent on every tick, not just on a change, so the script handler has to cope with
        // repeats. A Qi value of 0 gives true, a value of 1 gives false.
        ChangeOverheatState(Player->GetQiValue() < 1);
    }
}

void UQuickShotStanceWidget::UnbindPlayer()
{
    // The character may be gone already; then there is nothing to unbind and only the reference is
    // cleared.
    if (ACharacterPlayerBase* Player = PlayerCharacter.Get())
    {
        Player->OnQuickShotProjectileSelectionChanged.Remove(this, SelectionChangedName);
    }
    PlayerCharacter.Reset();
}

void UQuickShotStanceWidget::NativeDestruct()
{
    UnbindPlayer();
    if (UGameplayEventsSubsystem* Events = UGameplayEventsSubsystem::GetInstance())
    {
        // The events subsystem is not owned by this widget, so the binding has to be removed here
        // by the same object and name it was made with.
        Events->OnPlayerCharacterInitialized.Remove(this, OnPlayerInitializedName);
    }
    Super::NativeDestruct();
}
