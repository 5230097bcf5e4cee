// UChasingWidget: the overlay of a chase sequence; the chase level script shows it.
// The player controller creates it and keeps it by role.
#pragma once

#include "Blueprint/UserWidget.h"
#include "CoreMinimal.h"

class PRODUCTION_API UChasingWidget : public UUserWidget
{
    DECLARE_CLASS(UChasingWidget, UUserWidget)
};
