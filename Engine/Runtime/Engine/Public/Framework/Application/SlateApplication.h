// FSlateApplication: the UI framework's application object, here only its key-event routing.
// The engine loop creates it at start and shuts it down at exit. A key event runs through the
// registered input pre-processors, in order, and, unless one handles it, reaches the player
// controller of the local player with the event's user index (its InputKey).
//
// Rules a caller must know: IsInitialized() is false outside a running engine loop, and Get()
// must not be called then. Game thread only.
#pragma once

#include "Containers/Array.h"
#include "Framework/Application/IInputProcessor.h"
#include "Templates/SharedPointer.h"

class APlayerController;

class ENGINE_API FSlateApplication
{
public:
    static bool IsInitialized();
    static FSlateApplication& Get();
    static void Create();
    static void Shutdown();

    // Index -1 appends; otherwise the processor is inserted there (clamped). A processor already
    // registered is not added twice. False for a null processor.
    bool RegisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor, int32 Index = -1);
    void UnregisterInputPreProcessor(TSharedPtr<IInputProcessor> InputProcessor);
    int32 GetNumInputPreProcessors() const { return PreProcessors.Num(); }

    // True when a pre-processor or the player controller handled the event.
    bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
    bool ProcessKeyUpEvent(const FKeyEvent& InKeyEvent);
    bool ProcessAnalogInputEvent(const FAnalogInputEvent& InAnalogInputEvent);

    // The player controller that receives the events of a user index, or null.
    static APlayerController* FindPlayerControllerForUser(uint32 UserIndex);

private:
    TArray<TSharedPtr<IInputProcessor>> PreProcessors;
};
