// UEnvQueryNode: the base of query generators and tests: a title and details for tools.
#pragma once

#include "Internationalization/Text.h"
#include "UObject/Object.h"

class AIMODULE_API UEnvQueryNode : public UObject
{
    DECLARE_CLASS(UEnvQueryNode, UObject)
public:
    virtual FText GetDescriptionTitle() const;
    virtual FText GetDescriptionDetails() const { return FText::GetEmpty(); }
};
