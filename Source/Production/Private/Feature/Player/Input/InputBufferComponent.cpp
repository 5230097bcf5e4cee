/*
 * Records which actions are pressed, held, released or double-clicked, and turns the movement axes
 * into a circular direction. ExecutePress and ExecuteRelease write the records, the queries read
 * them, and consuming or resetting an action takes them back early. The press, release and
 * double-click records are windows with a remaining time that the tick counts down. While
 * bIsBufferingInput is set, press, hold and double-click times stand still, but release windows
 * and the direction go on updating.
 */
#include "Feature/Player/Input/InputBufferComponent.h"

#include "Math/UnrealMathUtility.h"
#include "UObject/Reflection.h"

IMPLEMENT_CLASS(UInputBufferComponent, "/Script/Production")
{
    REFLECT_PROPERTY(Class, RawInputMoveForward, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RawInputMoveRight, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, RawInputLook, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InputMoveForward, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InputMoveRight, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ActionsInputPress, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, ActionsInputDoubleClick, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InputDirectionCircular, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InputDirectionCircularWeight, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, InputDirectionCircularInSquare, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, bIsBufferingInput, CPF_BlueprintVisible);
    REFLECT_PROPERTY(Class, WalkToggleCount, CPF_BlueprintVisible);
    REFLECT_FUNCTION(Class, ExecutePress, {"Action", "PressDuration", "DoubleClickInterval"},
                     FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ExecuteRelease, {"Action", "ReleaseDuration"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ConsumePress, {"Action"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ConsumeRelease, {"Action"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ConsumeDoubleClick, {"Action"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ConsumeHold, {"Action"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsPressing, {"Action"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsHolding, {"Action"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasBeenReleased, {"Action"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, IsDoubleClick, {"Action"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetHoldingDuration, {"Action"}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasAnyInput, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetInputMovement, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetRawInputMovement, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasInputMovement, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, HasRawInputMovement, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetInputDirectionCircular, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetInputDirectionCircularInSquare, {},
                     FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, GetInputDirectionCircularWeight, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, EnableBufferingInput, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, DisableBufferingInput, {}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsBufferingInput, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, SetWalkToggle, {"bIsToggle"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, IsWalkToggle, {}, FUNC_BlueprintCallable | FUNC_BlueprintPure);
    REFLECT_FUNCTION(Class, ResetInput, {"Action"}, FUNC_BlueprintCallable);
    REFLECT_FUNCTION(Class, ResetAllActions, {}, FUNC_BlueprintCallable);
    REFLECT_STATIC_FUNCTION(Class, CalulateInputRange, {"Value", "ErrorTolerance", "WalkInputValue"},
                            FUNC_BlueprintCallable | FUNC_BlueprintPure);
}

UInputBufferComponent::UInputBufferComponent()
{
    PrimaryComponentTick.bCanEverTick = true;
    // Windows and hold times run on during a pause too, so a press made before it can expire while
    // the game is paused.
    PrimaryComponentTick.bTickEvenWhenPaused = true;
    for (int32 Index = 0; Index < PlayerInputActionCount; ++Index)
    {
        InputActionCounts.Add(static_cast<EPlayerInputAction>(Index), 0);
    }
}

UInputBufferComponent::UInputBufferComponent(const FObjectInitializer& ObjectInitializer)
    : UInputBufferComponent()
{
    (void)ObjectInitializer;
}

// Starts the hold time at 0, also when the action was already held, and drops a release window
// left from before. A PressDuration of 0 or less opens no press window, though the action still
// counts as pressed and held.
void UInputBufferComponent::ExecutePress(EPlayerInputAction Action, float PressDuration,
                                         float DoubleClickInterval)
{
    ActionsInputPress.AddUnique(Action);
    ActionsHolding.Add(Action, 0.0f);
    if (DoubleClickAction* Click = ActionsDoubleClick.Find(Action))
    {
        // A later press raises the count but does not extend the window. With an interval of 0.3
        // s, a second press after 0.2 s makes the count 2, and that lasts only for the remaining
        // 0.1 s. Further presses stay at 2.
        Click->ClickCount = FMath::Min(Click->ClickCount + 1, 2);
    }
    else
    {
        DoubleClickAction NewClick;
        NewClick.Duration = DoubleClickInterval;
        NewClick.ClickCount = 1;
        ActionsDoubleClick.Add(Action, NewClick);
    }
    if (PressDuration > 0.0f)
    {
        ActionsPressing.Add(Action, PressDuration);
    }
    ActionsReleasing.Remove(Action);
}

// Leaves the press window and the click count alone. A short tap can thus still be found as a
// buffered press after the release, and a second tap can still complete a double click.
void UInputBufferComponent::ExecuteRelease(EPlayerInputAction Action, float ReleaseDuration)
{
    ActionsInputPress.Remove(Action);
    ActionsHolding.Remove(Action);
    ActionsReleasing.Add(Action, ReleaseDuration);
}

// Ends the hold as a release would, with a fixed release window, even if the button is still down.
void UInputBufferComponent::ConsumeHold(EPlayerInputAction Action)
{
    ActionsInputPress.Remove(Action);
    ActionsHolding.Remove(Action);
    ActionsReleasing.Add(Action, ConsumedHoldReleaseDuration);
}

bool UInputBufferComponent::IsDoubleClick(EPlayerInputAction Action) const
{
    const DoubleClickAction* Click = ActionsDoubleClick.Find(Action);
    return Click && Click->ClickCount > 1;
}

float UInputBufferComponent::GetHoldingDuration(EPlayerInputAction Action) const
{
    const float* Held = ActionsHolding.Find(Action);
    return Held ? *Held : 0.0f;
}

// Stays true after a release for as long as a press window is open.
bool UInputBufferComponent::HasAnyInput() const
{
    return ActionsInputPress.Num() > 0 || ActionsPressing.Num() > 0 || ActionsHolding.Num() > 0;
}

// Counts requests, so several callers can ask for walking at once: two on and one off leave 1. The
// floor of 0 keeps a surplus off from cancelling a later on.
void UInputBufferComponent::SetWalkToggle(bool bIsToggle)
{
    WalkToggleCount = FMath::Max(WalkToggleCount + (bIsToggle ? 1 : -1), 0);
}

// Unlike ExecuteRelease this leaves no release window behind, and it also forgets the press window
// and the click count.
void UInputBufferComponent::ResetInput(EPlayerInputAction Action)
{
    ActionsHolding.Remove(Action);
    ActionsDoubleClick.Remove(Action);
    ActionsInputPress.Remove(Action);
    ActionsReleasing.Remove(Action);
    ActionsPressing.Remove(Action);
}

void UInputBufferComponent::ResetAllActions()
{
    ActionsHolding.Reset();
    ActionsDoubleClick.Reset();
    ActionsInputPress.Reset();
    ActionsReleasing.Reset();
    ActionsPressing.Reset();
}

// Snaps an axis to a walking or a full value and keeps its sign. With a tolerance of 0.5 and a
// walk value of 0.4, 0.7 becomes 1 and -0.3 becomes -0.4. Zero, and a size of exactly the
// tolerance, come back unchanged.
float UInputBufferComponent::CalulateInputRange(float Value, float ErrorTolerance, float WalkInputValue)
{
    const float Sign = Value > 0.0f ? 1.0f : -1.0f;
    const float Size = FMath::Abs(Value);
    if (Size > ErrorTolerance)
    {
        return Sign;
    }
    if (Size > 0.0f && Size < ErrorTolerance)
    {
        return Sign * WalkInputValue;
    }
    return Value;
}

// Entries are removed through the iterator, which keeps the loop valid. A window that lands
// exactly on 0 survives until the next tick: 0.5 s with frames of 0.25 s goes to 0.25, then 0, and
// is removed on the third tick.
void UInputBufferComponent::AgeWindows(TMap<EPlayerInputAction, float>& Windows, float DeltaTime)
{
    for (auto It = Windows.CreateIterator(); It; ++It)
    {
        const float Left = It->Value - DeltaTime;
        if (Left >= 0.0f)
        {
            It->Value = Left;
        }
        else
        {
            It.RemoveCurrent();
        }
    }
}

// Splits the movement into a unit direction, with forward in X and right in Y, and a weight of at
// most 1. Forward 0.3 and right 0.4 have length 0.5, so the direction is (0.6, 0.8) and the weight
// 0.5.
void UInputBufferComponent::UpdateCircularDirection()
{
    const double Forward = InputMoveForward;
    const double Right = InputMoveRight;
    const double SizeSquared = Forward * Forward + Right * Right;
    const double Length = FMath::Sqrt(SizeSquared);
    InputDirectionCircularWeight = static_cast<float>(FMath::Clamp(Length, 0.0, 1.0));
    // The size test guards the division: without movement the length is 0 and the direction is set
    // to zero.
    InputDirectionCircular =
        SizeSquared > 1e-8 ? FVector2D(Forward / Length, Right / Length) : FVector2D(0.0, 0.0);
    // Stretches the weighted direction by CircleToSquareFactor. The clamps then hold each axis
    // within -1 to 1, since the stretch can carry it past the edge.
    const double Scale = static_cast<double>(InputDirectionCircularWeight) * CircleToSquareFactor;
    InputDirectionCircularInSquare = FVector2D(FMath::Clamp(Scale * InputDirectionCircular.X, -1.0, 1.0),
                                               FMath::Clamp(Scale * InputDirectionCircular.Y, -1.0, 1.0));
}

void UInputBufferComponent::TickComponent(float DeltaTime, ELevelTick TickType,
                                          FActorComponentTickFunction* ThisTickFunction)
{
    Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
    if (!bIsBufferingInput)
    {
        // Both passes run on purpose: a held action's time grows by twice the frame time.
        for (const EPlayerInputAction Action : ActionsInputPress)
        {
            if (float* Held = ActionsHolding.Find(Action))
            {
                *Held += DeltaTime;
            }
        }
        // An action from ExecutePress is in both containers, so a frame of 0.02 s adds 0.04 to its
        // hold time. Thresholds compared with GetHoldingDuration have to allow for that.
        for (auto& Held : ActionsHolding)
        {
            Held.Value += DeltaTime;
        }
        AgeWindows(ActionsPressing, DeltaTime);
        // Follows the rule of AgeWindows, written out because the time sits inside a struct. The
        // click count goes with the entry, so the next press starts again at 1.
        for (auto It = ActionsDoubleClick.CreateIterator(); It; ++It)
        {
            const float Left = It->Value.Duration - DeltaTime;
            if (Left >= 0.0f)
            {
                It->Value.Duration = Left;
            }
            else
            {
                It.RemoveCurrent();
            }
        }
    }
    // These two steps stand outside the buffering test so that the direction stays current and
    // releases still expire while the other times are frozen.
    UpdateCircularDirection();
    AgeWindows(ActionsReleasing, DeltaTime);
}
