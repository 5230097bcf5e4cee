// Process-wide montage events that have no per-instance delegate: listeners such as the gameplay
// event log watch every anim instance through them without binding each one.
#pragma once

#include "Delegates/Delegate.h"
#include "UObject/NameTypes.h"

class UAnimInstance;
class UAnimMontage;

// A playing montage moved from one section to another: along a section link, by a jump to a
// section or by a jump to a position in another section.
DECLARE_MULTICAST_DELEGATE_FourParams(FOnAnyMontageSectionChanged, UAnimInstance* /*AnimInstance*/,
                                      UAnimMontage* /*Montage*/, FName /*FromSection*/, FName /*ToSection*/);

ENGINE_API FOnAnyMontageSectionChanged& OnAnyMontageSectionChanged();
