// The editor node of one graph property, as a node class's construction script reaches it in the
// editor: highlight, notification and reset of the property's pin.
//
// Rules a caller must know:
// - Nothing in the running game implements it; the operations are reflected so that content
//   that calls them loads, and the native defaults do nothing.
#pragma once

#include "Containers/UnrealString.h"
#include "Math/Color.h"
#include "SMRuntimeTypes.h"
#include "UObject/Interface.h"

class STATEMACHINERUNTIME_API USMEditorGraphPropertyNodeInterface : public UInterface
{
    DECLARE_CLASS(USMEditorGraphPropertyNodeInterface, UInterface)
};

class STATEMACHINERUNTIME_API ISMEditorGraphPropertyNodeInterface
{
    DECLARE_INTERFACE(ISMEditorGraphPropertyNodeInterface, USMEditorGraphPropertyNodeInterface)

public:
    virtual void ResetProperty();
    virtual void SetHighlight(bool bEnable, FLinearColor Color, bool bClearOnCompile);
    virtual void SetNotification(bool bEnable, ESMLogType Severity, const FString& Message,
                                 bool bClearOnCompile);
    virtual void SetNotificationAndHighlight(bool bEnable, ESMLogType Severity, const FString& Message,
                                             bool bClearOnCompile);
};
