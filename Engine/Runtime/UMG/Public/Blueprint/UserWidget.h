// UUserWidget: a widget with a tree of its own (a HUD, a menu), made for an owning player with
// CreateWidget. Its life, with the overridable events each step raises (native first, then the
// script body of a generated class):
//   CreateWidget -> Initialize: the tree is built (the class's layout, then NativeBuildWidgetTree),
//                  empty reflected widget and animation members are bound to the tree's widgets
//                  and the widget's Animations of the same name,
//                  NativeOnInitialized ("OnInitialized"), once;
//   shown (added to the viewport, or to a panel that is on screen) -> NativePreConstruct
//                  ("PreConstruct") and NativeConstruct ("Construct"), each time it is shown;
//   every frame while shown -> animations advance, then NativeTick ("Tick");
//   taken off screen -> NativeDestruct ("Destruct").
//
// Input and focus (the UI framework's routing, Framework/Application/SlateApplication.h): a key
// press of a user reaches the user widgets on that user's focus path (the focused widget and the
// user widgets around it) first as NativeOnPreviewKeyDown from the outermost inwards, then as
// NativeOnKeyDown from the innermost outwards; a release (NativeOnKeyUp) and an analog value
// (NativeOnAnalogValueChanged) go from the innermost outwards. The first handled reply stops the
// event; unhandled, it goes on to the player controller. Moving the focus tells the user widgets
// that leave the path (NativeOnRemovedFromFocusPath), those that join it (NativeOnAddedToFocusPath),
// then the widget that lost the focus (NativeOnFocusLost) and the one that got it
// (NativeOnFocusReceived).
//
// Mouse: a button's press reaches the user widgets on the path under the cursor (the widget the
// cursor lies over, by its geometry and hit-test visibility, and the user widgets around it) first as
// NativeOnPreviewMouseButtonDown from the outermost inwards, then as NativeOnMouseButtonDown from
// the innermost outwards; a release, a double-click and a move go from the innermost outwards. A
// handled reply may capture the mouse: its events then go to that widget (and the user widgets
// around it) wherever the cursor is, until a reply releases it or the widget leaves the screen.
// The cursor coming over and leaving a user widget raise NativeOnMouseEnter and NativeOnMouseLeave.
//
// Rules a caller must know:
// - Animations finish once per playing, at their end or when stopped while playing or paused:
//   OnAnimationFinished (native event, overridable) and the delegates bound with
//   BindToAnimationFinished run then, in that order. Each playing starts with OnAnimationStarted
//   and the delegates bound with BindToAnimationStarted, in that order. Playing an animation that plays
//   already starts it again without finishing it.
// - Only a focused widget on screen routes input.
// - A widget is in the viewport at most once; AddToViewport again changes nothing.
#pragma once

#include "Components/Widget.h"
#include "Delegates/DelegateMacros.h"
#include "Framework/Application/IInputProcessor.h"
#include "Templates/Function.h"
#include "Templates/SubclassOf.h"
#include "UObject/ScriptDelegates.h"

class UGameInstance;
class UUIComponent;
class UUMGSequencePlayer;
class UWidgetAnimation;
class UWidgetTree;
class UWorld;

DECLARE_DYNAMIC_DELEGATE(FWidgetAnimationDynamicEvent);
DECLARE_MULTICAST_DELEGATE_OneParam(FOnVisibilityChangedEvent, ESlateVisibility /*InVisibility*/);

template <class T> class TClassBuilder;
class UMG_API UUserWidget : public UWidget
{
    DECLARE_CLASS(UUserWidget, UWidget)
public:
    UWidgetTree* WidgetTree = nullptr;
    TArray<UWidgetAnimation*> Animations;
    // Raised after SetVisibility changed the widget's visibility (not for the same value again).
    FOnVisibilityChangedEvent OnVisibilityChanged;

    void SetVisibility(ESlateVisibility InVisibility) override;

    // Builds the tree and binds the named members; false when it ran already.
    bool Initialize();
    bool IsInitialized() const { return bInitialized; }

    // ---- Screen -------------------------------------------------------------------------------
    void AddToViewport(int32 ZOrder = 0);
    bool AddToPlayerScreen(int32 ZOrder = 0);
    void RemoveFromParent() override;
    bool IsInViewport() const;
    bool IsOnScreenNow() const { return bOnScreen; }
    void SetOwningPlayer(APlayerController* LocalPlayerController);
    APlayerController* GetOwningPlayerController() const;
    UWidget* GetWidgetFromName(FName Name) const;
    UWidget* GetRootWidget() const;

    // ---- Animations ---------------------------------------------------------------------------
    UUMGSequencePlayer* PlayAnimation(UWidgetAnimation* InAnimation, float StartAtTime = 0.0f,
                                      int32 NumLoopsToPlay = 1,
                                      EUMGSequencePlayMode PlayMode = EUMGSequencePlayMode::Forward,
                                      float PlaybackSpeed = 1.0f, bool bRestoreState = false);
    UUMGSequencePlayer* PlayAnimationForward(UWidgetAnimation* InAnimation, float PlaybackSpeed = 1.0f,
                                             bool bRestoreState = false);
    UUMGSequencePlayer* PlayAnimationReverse(UWidgetAnimation* InAnimation, float PlaybackSpeed = 1.0f,
                                             bool bRestoreState = false);
    void StopAnimation(const UWidgetAnimation* InAnimation);
    void StopAllAnimations();
    float PauseAnimation(const UWidgetAnimation* InAnimation);
    // The speed of the animation's playing (0 holds it where it is, still playing); nothing when
    // it has no playing.
    void SetPlaybackSpeed(const UWidgetAnimation* InAnimation, float PlaybackSpeed = 1.0f);
    bool IsAnimationPlaying(const UWidgetAnimation* InAnimation) const;
    bool IsAnyAnimationPlaying() const;
    float GetAnimationCurrentTime(const UWidgetAnimation* InAnimation) const;
    void SetAnimationCurrentTime(UWidgetAnimation* InAnimation, float InTime);
    void BindToAnimationStarted(UWidgetAnimation* Animation, FWidgetAnimationDynamicEvent Delegate);
    // Removes the bindings of the animation to that delegate (same object and function) only.
    void UnbindFromAnimationStarted(UWidgetAnimation* Animation, FWidgetAnimationDynamicEvent Delegate);
    void UnbindAllFromAnimationStarted(UWidgetAnimation* Animation);
    void BindToAnimationFinished(UWidgetAnimation* Animation, FWidgetAnimationDynamicEvent Delegate);
    void UnbindFromAnimationFinished(UWidgetAnimation* Animation, FWidgetAnimationDynamicEvent Delegate);
    void UnbindAllFromAnimationFinished(UWidgetAnimation* Animation);
    UWidgetAnimation* FindAnimationByName(FName Name) const;
    void OnAnimationStarted(const UWidgetAnimation* Animation);
    void OnAnimationFinished(const UWidgetAnimation* Animation);
    virtual void OnAnimationStarted_Implementation(const UWidgetAnimation* Animation) { (void)Animation; }
    virtual void OnAnimationFinished_Implementation(const UWidgetAnimation* Animation) { (void)Animation; }

    // ---- Frame --------------------------------------------------------------------------------
    // Advances the animations and raises Tick; the viewport calls it for shown widgets (nested
    // user widgets included).
    void TickWidget(float DeltaTime);

    // ---- UI components (Extensions/UIComponent.h) ---------------------------------------------
    // Attaches a new component of ComponentClass to Target (a widget of this tree; null: this
    // widget); null for a class that is not a UI component.
    UUIComponent* AddUIComponent(TSubclassOf<UUIComponent> ComponentClass, UWidget* Target = nullptr);
    template <class T> T* AddUIComponent(UWidget* Target = nullptr)
    {
        return static_cast<T*>(AddUIComponent(T::StaticClass(), Target));
    }
    // The components attached to Target (null: this widget), in the order they were added.
    TArray<UUIComponent*> GetUIComponents(const UWidget* Target = nullptr) const;

    // ---- Layouts ------------------------------------------------------------------------------
    // Content's layout of a widget class (and its subclasses without one of their own).
    static void RegisterLayout(UClass* WidgetClass, TFunction<void(UUserWidget&, UWidgetTree&)> Builder);
    static void UnregisterLayout(UClass* WidgetClass);

    FString DescribeForDump() const override;
    void GetDumpChildren(TArray<UWidget*>& OutChildren) const override;
    void NotifyAddedToScreen() override;
    void NotifyRemovedFromScreen() override;

protected:
    friend class FWidgetFocusRouting;

    // ---- Input and focus (the defaults leave the event unhandled) ------------------------------
    virtual FReply NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent);
    virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent);
    virtual FReply NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent);
    virtual FReply NativeOnAnalogValueChanged(const FGeometry& InGeometry,
                                              const FAnalogInputEvent& InAnalogEvent);
    virtual FReply NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry,
                                                  const FPointerEvent& InMouseEvent);
    virtual FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
    virtual FReply NativeOnMouseButtonUp(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
    virtual FReply NativeOnMouseButtonDoubleClick(const FGeometry& InGeometry,
                                                  const FPointerEvent& InMouseEvent);
    virtual FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
    virtual void NativeOnMouseEnter(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent);
    virtual void NativeOnMouseLeave(const FPointerEvent& InMouseEvent);
    virtual FReply NativeOnFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent);
    virtual void NativeOnFocusLost(const FFocusEvent& InFocusEvent) { (void)InFocusEvent; }
    virtual void NativeOnAddedToFocusPath(const FFocusEvent& InFocusEvent) { (void)InFocusEvent; }
    virtual void NativeOnRemovedFromFocusPath(const FFocusEvent& InFocusEvent) { (void)InFocusEvent; }

    virtual void NativeBuildWidgetTree(UWidgetTree& Tree) { (void)Tree; }
    virtual void NativeOnInitialized();
    virtual void NativePreConstruct();
    virtual void NativeConstruct();
    virtual void NativeDestruct();
    virtual void NativeTick(float InDeltaTime);

public:
    static void RegisterReflection(TClassBuilder<UUserWidget>& Class);

private:
    struct FAnimationBinding
    {
        TWeakObjectPtr<UWidgetAnimation> Animation;
        FWidgetAnimationDynamicEvent Delegate;
    };
    static void RunAnimationBindings(const TArray<FAnimationBinding>& Bindings,
                                     const UWidgetAnimation* Animation);
    // Every binding of the animation, or with a Delegate only those to it.
    static void RemoveAnimationBindings(TArray<FAnimationBinding>& Bindings,
                                        const UWidgetAnimation* Animation,
                                        const FWidgetAnimationDynamicEvent* Delegate = nullptr);

    UUMGSequencePlayer* FindPlayer(const UWidgetAnimation* Animation) const;
    void BindNamedWidgets();

    TWeakObjectPtr<APlayerController> OwningPlayer;
    // Reflected: a player that is freed leaves a null entry.
    TArray<UUMGSequencePlayer*> ActiveSequencePlayers;
    TArray<UUIComponent*> UIComponents;
    TArray<FAnimationBinding> AnimationStartedBindings;
    TArray<FAnimationBinding> AnimationFinishedBindings;
    bool bInitialized = false;
    bool bOnScreen = false;
};

// Makes and initialises a widget of WidgetType for an owning player (or, with a world or game
// instance, for the first local player). Null for a class that is not a user widget.
UMG_API UUserWidget* CreateWidgetOfClass(UObject* OwningObject, UClass* UserWidgetClass,
                                         FName WidgetName = NAME_None, UObject* Outer = nullptr);
template <class T = UUserWidget>
T* CreateWidget(UObject* OwningObject, TSubclassOf<UUserWidget> UserWidgetClass = T::StaticClass(),
                FName WidgetName = NAME_None, UObject* Outer = nullptr)
{
    return Cast<T>(CreateWidgetOfClass(OwningObject, UserWidgetClass.Get(), WidgetName, Outer));
}
