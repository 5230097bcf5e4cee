/*
 * Builds user widgets from registered layouts and runs their time on screen, their animations and
 * their script events. CreateWidgetOfClass makes the object, sets its player and calls Initialize,
 * which builds the tree once. NotifyAddedToScreen and NotifyRemovedFromScreen then frame each stay
 * on screen with construct and destruct events. TickWidget advances the sequence players before
 * the widget's own tick. A player is made at the first play of an animation and kept for later
 * plays, so ActiveSequencePlayers also holds stopped ones.
 */
#include "Blueprint/UserWidget.h"

#include "Animation/UMGSequencePlayer.h"
#include "Animation/WidgetAnimation.h"
#include "Blueprint/GameViewportSubsystem.h"
#include "Blueprint/WidgetTree.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "EngineGlobals.h"
#include "Extensions/UIComponent.h"
#include "GameFramework/PlayerController.h"
#include "UObject/Reflection.h"
#include "UObject/ScriptEvent.h"
#include "UObject/UnrealType.h"

void UUserWidget::RegisterReflection(TClassBuilder<UUserWidget>& Class)
{
    // Transient, because players and components are made at run time and are not saved with the
    // widget.
    REFLECT_PROPERTY(Class, ActiveSequencePlayers, CPF_Transient);
    REFLECT_PROPERTY(Class, UIComponents, CPF_Transient);
}

IMPLEMENT_CLASS(UUserWidget, "/Script/UMG")
{
    UUserWidget::RegisterReflection(Class);
    REFLECT_PROPERTY(Class, WidgetTree, CPF_Transient);
    REFLECT_PROPERTY(Class, Animations);
    REFLECT_FUNCTION(Class, AddToViewport, {"ZOrder"});
    REFLECT_FUNCTION(Class, IsInViewport);
    REFLECT_FUNCTION(Class, GetWidgetFromName, {"Name"});
    REFLECT_FUNCTION(Class, PlayAnimationForward, {"InAnimation", "PlaybackSpeed", "bRestoreState"});
    REFLECT_FUNCTION(Class, PlayAnimationReverse, {"InAnimation", "PlaybackSpeed", "bRestoreState"});
    REFLECT_FUNCTION(Class, StopAllAnimations);
    REFLECT_FUNCTION(Class, IsAnyAnimationPlaying);
}

namespace
{
TMap<UClass*, TFunction<void(UUserWidget&, UWidgetTree&)>>& Layouts()
{
    // Made at the first call, so a layout registered during static initialisation finds the map
    // ready.
    static TMap<UClass*, TFunction<void(UUserWidget&, UWidgetTree&)>> Registered;
    return Registered;
}

UGameViewportSubsystem* ViewportOf(const UUserWidget& Widget)
{
    (void)Widget;
    UGameInstance* GameInstance = GEngine ? GEngine->GetGameInstance() : nullptr;
    return GameInstance ? GameInstance->GetSubsystem<UGameViewportSubsystem>() : nullptr;
}
} // namespace

// One builder is kept for each class: registering again replaces the earlier one. Widgets already
// initialized keep the tree they have.
void UUserWidget::RegisterLayout(UClass* WidgetClass, TFunction<void(UUserWidget&, UWidgetTree&)> Builder)
{
    if (WidgetClass)
    {
        Layouts().Add(WidgetClass, std::move(Builder));
    }
}

void UUserWidget::UnregisterLayout(UClass* WidgetClass)
{
    Layouts().Remove(WidgetClass);
}

bool UUserWidget::Initialize()
{
    if (bInitialized)
    {
        return false;
    }
    // Set before anything is built, so a builder that calls Initialize again returns at once
    // instead of building twice.
    bInitialized = true;
    if (!WidgetTree)
    {
        WidgetTree = NewObject<UWidgetTree>(this, FName(TEXT("WidgetTree")));
    }
    // Goes from the widget's own class upwards and stops at the first layout found. A subclass
    // without a layout thus takes its parent's, and one with a layout replaces the parent's rather
    // than adding to it.
    for (UClass* Class = GetClass(); Class; Class = Class->GetSuperClass())
    {
        if (auto* Builder = Layouts().Find(Class))
        {
            (*Builder)(*this, *WidgetTree);
            break;
        }
    }
    // The order matters: native code adds to the finished layout, binding then finds widgets from
    // both, and the initialized event comes last so that it can use the bound members.
    NativeBuildWidgetTree(*WidgetTree);
    BindNamedWidgets();
    NativeOnInitialized();
    return true;
}

// Fills object properties of the class, inherited ones included, with the widget or animation of
// the same name. A property that already holds an object is left alone, so a value set by a
// builder wins over the name.
void UUserWidget::BindNamedWidgets()
{
    for (FProperty* Property : GetClass()->GetPropertyLink())
    {
        FObjectProperty* ObjectProperty = CastField<FObjectProperty>(Property);
        if (!ObjectProperty || !ObjectProperty->PropertyClass ||
            ObjectProperty->GetObjectPropertyValue_InContainer(this))
        {
            continue;
        }
        // Animations of the layout are exposed as members named after them, widgets likewise.
        UObject* Found = nullptr;
        if (ObjectProperty->PropertyClass->IsChildOf(UWidgetAnimation::StaticClass()))
        {
            Found = FindAnimationByName(Property->GetFName());
        }
        else if (ObjectProperty->PropertyClass->IsChildOf(UWidget::StaticClass()))
        {
            Found = WidgetTree->FindWidget(Property->GetFName());
        }
        // The found object must fit the property's class: a property for a button named Title
        // stays null when Title is a text widget.
        if (Found && Found->IsA(ObjectProperty->PropertyClass))
        {
            ObjectProperty->SetObjectPropertyValue_InContainer(this, Found);
        }
    }
}

void UUserWidget::SetVisibility(ESlateVisibility InVisibility)
{
    // Setting the same value again does not broadcast, so a handler that sets the visibility it
    // was just told of does not loop.
    if (InVisibility == GetVisibility())
    {
        return;
    }
    Super::SetVisibility(InVisibility);
    OnVisibilityChanged.Broadcast(InVisibility);
}

void UUserWidget::SetOwningPlayer(APlayerController* LocalPlayerController)
{
    OwningPlayer = LocalPlayerController;
}

APlayerController* UUserWidget::GetOwningPlayerController() const
{
    return OwningPlayer.Get();
}

// Does nothing when there is no viewport subsystem, for example before the engine has a game
// instance.
void UUserWidget::AddToViewport(int32 ZOrder)
{
    if (UGameViewportSubsystem* Viewport = ViewportOf(*this))
    {
        Viewport->AddWidget(this, ZOrder);
    }
}

bool UUserWidget::AddToPlayerScreen(int32 ZOrder)
{
    if (!GetOwningPlayerController())
    {
        return false;
    }
    AddToViewport(ZOrder);
    // Asks the viewport instead of assuming success, since AddToViewport reports nothing. The
    // answer is also true for a widget that was there before; its z-order then stays as it was.
    return IsInViewport();
}

// A widget listed in the viewport leaves that, and one that is not listed leaves its parent
// through the base class. AddWidget calls this only for a widget not yet listed, so that call
// takes the second way.
void UUserWidget::RemoveFromParent()
{
    UGameViewportSubsystem* Viewport = ViewportOf(*this);
    if (Viewport && Viewport->IsWidgetAdded(this))
    {
        Viewport->RemoveWidget(this);
        return;
    }
    Super::RemoveFromParent();
}

bool UUserWidget::IsInViewport() const
{
    const UGameViewportSubsystem* Viewport = ViewportOf(*this);
    return Viewport && Viewport->IsWidgetAdded(this);
}

UWidget* UUserWidget::GetWidgetFromName(FName Name) const
{
    return WidgetTree ? WidgetTree->FindWidget(Name) : nullptr;
}

UWidget* UUserWidget::GetRootWidget() const
{
    return WidgetTree ? WidgetTree->RootWidget : nullptr;
}

// Runs the events from the outside in: the widget's own, then its components', then those of the
// tree below. The flag makes a repeated call do nothing until the widget has left the screen.
void UUserWidget::NotifyAddedToScreen()
{
    if (bOnScreen)
    {
        return;
    }
    bOnScreen = true;
    NativePreConstruct();
    NativeConstruct();
    // Loops over a copy, because a component may add others in its OnConstruct and so change the
    // array.
    for (UUIComponent* Component : TArray<UUIComponent*>(UIComponents))
    {
        if (Component)
        {
            Component->OnConstruct();
        }
    }
    if (UWidget* Root = GetRootWidget())
    {
        Root->NotifyAddedToScreen();
    }
}

// Undoes the steps in the opposite order, so the tree and the components are taken down while the
// widget itself has not yet had its destruct event.
void UUserWidget::NotifyRemovedFromScreen()
{
    if (!bOnScreen)
    {
        return;
    }
    if (UWidget* Root = GetRootWidget())
    {
        Root->NotifyRemovedFromScreen();
    }
    for (UUIComponent* Component : TArray<UUIComponent*>(UIComponents))
    {
        if (Component)
        {
            Component->OnDestruct();
        }
    }
    NativeDestruct();
    bOnScreen = false;
}

UUIComponent* UUserWidget::AddUIComponent(TSubclassOf<UUIComponent> ComponentClass, UWidget* Target)
{
    if (!ComponentClass.Get())
    {
        return nullptr;
    }
    UUIComponent* Component = NewObject<UUIComponent>(this, ComponentClass.Get());
    // A null target means the user widget itself; GetUIComponents reads null the same way, so both
    // find the same components.
    Component->Owner = Target ? Target : this;
    UIComponents.Add(Component);
    // A widget already on screen has had its construct round, so the component gets its call here.
    // Otherwise it waits for NotifyAddedToScreen.
    if (bOnScreen)
    {
        Component->OnConstruct();
    }
    return Component;
}

TArray<UUIComponent*> UUserWidget::GetUIComponents(const UWidget* Target) const
{
    const UWidget* Owner = Target ? Target : this;
    TArray<UUIComponent*> Found;
    for (UUIComponent* Component : UIComponents)
    {
        if (Component && Component->GetOwner() == Owner)
        {
            Found.Add(Component);
        }
    }
    return Found;
}

// This and the native functions after it pass the event on to script. An override that does not
// call them keeps the script event from running.
void UUserWidget::NativeOnInitialized()
{
    DispatchScriptEvent(this, TEXT("OnInitialized"));
}

void UUserWidget::NativePreConstruct()
{
    DispatchScriptEvent(this, TEXT("PreConstruct"), false);
}

void UUserWidget::NativeConstruct()
{
    DispatchScriptEvent(this, TEXT("Construct"));
}

void UUserWidget::NativeDestruct()
{
    DispatchScriptEvent(this, TEXT("Destruct"));
}

void UUserWidget::NativeTick(float InDeltaTime)
{
    DispatchScriptEvent(this, TEXT("Tick"), InDeltaTime);
}

// ---- Animations ---------------------------------------------------------------------------------

UUMGSequencePlayer* UUserWidget::FindPlayer(const UWidgetAnimation* Animation) const
{
    // A null animation matches no player, so callers can pass one without a check. There is at
    // most one match, as PlayAnimation reuses the player it finds.
    for (UUMGSequencePlayer* Player : ActiveSequencePlayers)
    {
        if (Player && Animation && Player->GetAnimation() == Animation)
        {
            return Player;
        }
    }
    return nullptr;
}

UUMGSequencePlayer* UUserWidget::PlayAnimation(UWidgetAnimation* InAnimation, float StartAtTime,
                                               int32 NumLoopsToPlay, EUMGSequencePlayMode PlayMode,
                                               float PlaybackSpeed, bool bRestoreState)
{
    if (!InAnimation)
    {
        return nullptr;
    }
    UUMGSequencePlayer* Player = FindPlayer(InAnimation);
    // Only the first play of an animation makes a player; a later one restarts the same object,
    // even in the middle of a playing. Such a restart sends no finished event for the playing it
    // cuts off.
    if (!Player)
    {
        Player = NewObject<UUMGSequencePlayer>(this);
        ActiveSequencePlayers.Add(Player);
    }
    Player->Play(InAnimation, StartAtTime, NumLoopsToPlay, PlayMode, PlaybackSpeed, bRestoreState);
    // Play has already written the first values, so started handlers see the widget in its opening
    // state.
    OnAnimationStarted(InAnimation);
    return Player;
}

UUMGSequencePlayer* UUserWidget::PlayAnimationForward(UWidgetAnimation* InAnimation, float PlaybackSpeed,
                                                      bool bRestoreState)
{
    // Continues from where a reverse playing stands, as the engine does.
    UUMGSequencePlayer* Existing = FindPlayer(InAnimation);
    // Play wants an offset from the start. In a range of 1 to 3 s, a playing that stands at 2.5
    // gives 1.5, and Play makes 1 + 1.5 = 2.5 of it, so nothing jumps.
    const float StartAt = Existing && Existing->IsPlaying() && InAnimation
                              ? Existing->GetCurrentTime() - InAnimation->GetStartTime()
                              : 0.0f;
    return PlayAnimation(InAnimation, StartAt, 1, EUMGSequencePlayMode::Forward, PlaybackSpeed,
                         bRestoreState);
}

UUMGSequencePlayer* UUserWidget::PlayAnimationReverse(UWidgetAnimation* InAnimation, float PlaybackSpeed,
                                                      bool bRestoreState)
{
    UUMGSequencePlayer* Existing = FindPlayer(InAnimation);
    // Mirrors the forward case with an offset from the end: in a range of 1 to 3 s, standing at
    // 2.5 gives 0.5, and Play makes 3 - 0.5 = 2.5 of it.
    const float StartAt = Existing && Existing->IsPlaying() && InAnimation
                              ? InAnimation->GetEndTime() - Existing->GetCurrentTime()
                              : 0.0f;
    return PlayAnimation(InAnimation, StartAt, 1, EUMGSequencePlayMode::Reverse, PlaybackSpeed,
                         bRestoreState);
}

void UUserWidget::StopAnimation(const UWidgetAnimation* InAnimation)
{
    UUMGSequencePlayer* Player = FindPlayer(InAnimation);
    // Stop answers false for a player that has already stopped, so the finished event comes once
    // for each playing. Values to be restored are back in place before the handlers run.
    if (Player && Player->Stop())
    {
        OnAnimationFinished(Player->GetAnimation());
    }
}

void UUserWidget::StopAllAnimations()
{
    // By index: a finished handler may play (and so add) animations.
    for (int32 Index = 0; Index < ActiveSequencePlayers.Num(); ++Index)
    {
        UUMGSequencePlayer* Player = ActiveSequencePlayers[Index];
        // A finished handler may destroy this widget; the remaining players are then still
        // stopped, but without an event. The count is read anew each round, so a player added by a
        // handler is stopped too.
        if (Player && Player->Stop() && IsValid(this))
        {
            OnAnimationFinished(Player->GetAnimation());
        }
    }
}

// Gives the time at which the animation stands, so that a caller can resume from it. An animation
// never played here gives 0, while a finished one gives its last time.
float UUserWidget::PauseAnimation(const UWidgetAnimation* InAnimation)
{
    UUMGSequencePlayer* Player = FindPlayer(InAnimation);
    if (!Player)
    {
        return 0.0f;
    }
    Player->Pause();
    return Player->GetCurrentTime();
}

// Changes only an existing player. The speed is not remembered for an animation never played, and
// the next play sets its own.
void UUserWidget::SetPlaybackSpeed(const UWidgetAnimation* InAnimation, float PlaybackSpeed)
{
    if (UUMGSequencePlayer* Player = FindPlayer(InAnimation))
    {
        Player->SetPlaybackSpeed(PlaybackSpeed);
    }
}

bool UUserWidget::IsAnimationPlaying(const UWidgetAnimation* InAnimation) const
{
    const UUMGSequencePlayer* Player = FindPlayer(InAnimation);
    return Player && Player->IsPlaying();
}

bool UUserWidget::IsAnyAnimationPlaying() const
{
    for (const UUMGSequencePlayer* Player : ActiveSequencePlayers)
    {
        if (Player && Player->IsPlaying())
        {
            return true;
        }
    }
    return false;
}

float UUserWidget::GetAnimationCurrentTime(const UWidgetAnimation* InAnimation) const
{
    const UUMGSequencePlayer* Player = FindPlayer(InAnimation);
    return Player ? Player->GetCurrentTime() : 0.0f;
}

// Ignored for an animation that has never been played here, since it has no player whose clock
// could be moved.
void UUserWidget::SetAnimationCurrentTime(UWidgetAnimation* InAnimation, float InTime)
{
    if (UUMGSequencePlayer* Player = FindPlayer(InAnimation))
    {
        Player->SetCurrentTime(InTime);
    }
}

void UUserWidget::BindToAnimationFinished(UWidgetAnimation* Animation, FWidgetAnimationDynamicEvent Delegate)
{
    if (Animation)
    {
        // Duplicates are kept: a delegate bound twice runs twice, and a single unbind removes
        // both.
        AnimationFinishedBindings.Add({Animation, Delegate});
    }
}

void UUserWidget::UnbindFromAnimationFinished(UWidgetAnimation* Animation,
                                              FWidgetAnimationDynamicEvent Delegate)
{
    RemoveAnimationBindings(AnimationFinishedBindings, Animation, &Delegate);
}

void UUserWidget::UnbindAllFromAnimationFinished(UWidgetAnimation* Animation)
{
    RemoveAnimationBindings(AnimationFinishedBindings, Animation);
}

void UUserWidget::BindToAnimationStarted(UWidgetAnimation* Animation, FWidgetAnimationDynamicEvent Delegate)
{
    if (Animation)
    {
        AnimationStartedBindings.Add({Animation, Delegate});
    }
}

void UUserWidget::UnbindFromAnimationStarted(UWidgetAnimation* Animation,
                                             FWidgetAnimationDynamicEvent Delegate)
{
    RemoveAnimationBindings(AnimationStartedBindings, Animation, &Delegate);
}

void UUserWidget::UnbindAllFromAnimationStarted(UWidgetAnimation* Animation)
{
    RemoveAnimationBindings(AnimationStartedBindings, Animation);
}

// Serves both events and both kinds of unbinding: with a delegate only its own bindings go, and
// with null all bindings of the animation go.
void UUserWidget::RemoveAnimationBindings(TArray<FAnimationBinding>& Bindings,
                                          const UWidgetAnimation* Animation,
                                          const FWidgetAnimationDynamicEvent* Delegate)
{
    // Runs backwards, so that removing an entry does not make the loop skip the next one.
    for (int32 Index = Bindings.Num() - 1; Index >= 0; --Index)
    {
        if (Bindings[Index].Animation.Get() == Animation &&
            (!Delegate || Bindings[Index].Delegate == *Delegate))
        {
            Bindings.RemoveAt(Index);
        }
    }
}

void UUserWidget::RunAnimationBindings(const TArray<FAnimationBinding>& Bindings,
                                       const UWidgetAnimation* Animation)
{
    // A copy: a bound handler may bind or unbind.
    const TArray<FAnimationBinding> Copy = Bindings;
    for (const FAnimationBinding& Binding : Copy)
    {
        // Compared for each binding as the loop reaches it. A handler that an earlier one has just
        // unbound still runs this time, because the copy holds it.
        if (Binding.Animation.Get() == Animation)
        {
            Binding.Delegate.ExecuteIfBound();
        }
    }
}

UWidgetAnimation* UUserWidget::FindAnimationByName(FName Name) const
{
    for (UWidgetAnimation* Animation : Animations)
    {
        // Compares the object name of the animation, not its display label; BindNamedWidgets
        // relies on this to match members.
        if (Animation && Animation->GetFName() == Name)
        {
            return Animation;
        }
    }
    return nullptr;
}

void UUserWidget::OnAnimationStarted(const UWidgetAnimation* Animation)
{
    // The widget's own handler runs before the bound ones, so they see what it has changed.
    // OnAnimationFinished keeps the same order.
    OnAnimationStarted_Implementation(Animation);
    RunAnimationBindings(AnimationStartedBindings, Animation);
}

void UUserWidget::OnAnimationFinished(const UWidgetAnimation* Animation)
{
    OnAnimationFinished_Implementation(Animation);
    RunAnimationBindings(AnimationFinishedBindings, Animation);
}

void UUserWidget::TickWidget(float DeltaTime)
{
    // By index, without a copy: a finished handler may play (and so add) animations; players are
    // never removed.
    const int32 NumPlayers = ActiveSequencePlayers.Num();
    for (int32 Index = 0; Index < NumPlayers && Index < ActiveSequencePlayers.Num(); ++Index)
    {
        UUMGSequencePlayer* Player = ActiveSequencePlayers[Index];
        // Tick is true only when the last loop has ended, not at each turn or repeat. The validity
        // check follows it because an earlier handler may have destroyed the widget.
        if (Player && Player->Tick(DeltaTime) && IsValid(this))
        {
            OnAnimationFinished(Player->GetAnimation());
        }
    }
    // Checked again, as the finished handlers above may have destroyed the widget; its tick event
    // must not run then.
    if (IsValid(this))
    {
        NativeTick(DeltaTime);
    }
}

FString UUserWidget::DescribeForDump() const
{
    FString Out = GetClass()->GetName() + TEXT(" ") + GetName();
    AppendCommonState(Out);
    for (const UUMGSequencePlayer* Player : ActiveSequencePlayers)
    {
        if (Player && Player->IsPlaying() && Player->GetAnimation())
        {
            Out += FString::Printf(TEXT(" playing=%s@%.2f"), *Player->GetAnimation()->GetName(),
                                   Player->GetCurrentTime());
        }
    }
    return Out;
}

// The root of the tree is the one child. The viewport's tick walk uses this list as well as the
// dump, so leaving the root out would stop the ticks of nested user widgets.
void UUserWidget::GetDumpChildren(TArray<UWidget*>& OutChildren) const
{
    if (UWidget* Root = GetRootWidget())
    {
        OutChildren.Add(Root);
    }
}

UUserWidget* CreateWidgetOfClass(UObject* OwningObject, UClass* UserWidgetClass, FName WidgetName,
                                 UObject* Outer)
{
    // The class is checked before anything is made, so a null, foreign or abstract class gives
    // null and leaves nothing behind.
    if (!UserWidgetClass || !UserWidgetClass->IsChildOf(UUserWidget::StaticClass()) ||
        UserWidgetClass->HasAnyClassFlags(CLASS_Abstract))
    {
        return nullptr;
    }
    // The owner may be given as a player controller, a game instance or an object in a world. The
    // last two lead to the first local player controller. Without an owner the widget is still
    // made, but AddToPlayerScreen refuses it.
    APlayerController* Owner = Cast<APlayerController>(OwningObject);
    if (!Owner && OwningObject)
    {
        UWorld* World = OwningObject->GetWorld();
        UGameInstance* GameInstance = Cast<UGameInstance>(OwningObject);
        if (!GameInstance && World)
        {
            GameInstance = World->GetGameInstance();
        }
        Owner = GameInstance ? GameInstance->GetFirstLocalPlayerController(World) : nullptr;
    }
    // Chooses the outer in order: the one given, the owning player, then the game instance.
    UObject* WidgetOuter =
        Outer ? Outer
              : (Owner ? static_cast<UObject*>(Owner)
                       : (GEngine ? static_cast<UObject*>(GEngine->GetGameInstance()) : nullptr));
    UUserWidget* Widget = NewObject<UUserWidget>(WidgetOuter, UserWidgetClass, WidgetName);
    if (!Widget)
    {
        return nullptr;
    }
    // Set before Initialize, so that layout builders and the initialized event can already ask for
    // the player.
    Widget->SetOwningPlayer(Owner);
    Widget->Initialize();
    return Widget;
}

// ---- Input and focus ------------------------------------------------------------------------------

FReply UUserWidget::NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    (void)InGeometry;
    (void)InKeyEvent;
    // Unhandled is the default here and in the handlers below, so a widget takes part in input
    // only where an override answers otherwise.
    return FReply::Unhandled();
}

FReply UUserWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    (void)InGeometry;
    (void)InKeyEvent;
    return FReply::Unhandled();
}

FReply UUserWidget::NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
    (void)InGeometry;
    (void)InKeyEvent;
    return FReply::Unhandled();
}

FReply UUserWidget::NativeOnAnalogValueChanged(const FGeometry& InGeometry,
                                               const FAnalogInputEvent& InAnalogEvent)
{
    (void)InGeometry;
    (void)InAnalogEvent;
    return FReply::Unhandled();
}

FReply UUserWidget::NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry,
                                                   const FPointerEvent& InMouseEvent)
{
    (void)InGeometry;
    (void)InMouseEvent;
    return FReply::Unhandled();
}

FReply UUserWidget::NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    (void)InGeometry;
    (void)InMouseEvent;
    return FReply::Unhandled();
}

FReply UUserWidget::NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    (void)InGeometry;
    (void)InMouseEvent;
    return FReply::Unhandled();
}

FReply UUserWidget::NativeOnMouseButtonDoubleClick(const FGeometry& InGeometry,
                                                   const FPointerEvent& InMouseEvent)
{
    (void)InGeometry;
    (void)InMouseEvent;
    return FReply::Unhandled();
}

FReply UUserWidget::NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    (void)InGeometry;
    (void)InMouseEvent;
    return FReply::Unhandled();
}

// Enter and leave return no reply, so an override can react to them but cannot claim the event.
void UUserWidget::NativeOnMouseEnter(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
    (void)InGeometry;
    (void)InMouseEvent;
}

void UUserWidget::NativeOnMouseLeave(const FPointerEvent& InMouseEvent)
{
    (void)InMouseEvent;
}

FReply UUserWidget::NativeOnFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent)
{
    (void)InGeometry;
    (void)InFocusEvent;
    // As with the input handlers, the default claims nothing; an override can use this moment to
    // react to the focus.
    return FReply::Unhandled();
}
