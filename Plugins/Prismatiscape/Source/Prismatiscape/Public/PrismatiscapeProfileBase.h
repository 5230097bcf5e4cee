// UPrismatiscapeProfileBase: the base of content-made foliage-interaction profiles.
// OnPropertyChange is for content alone; nothing calls it while the game runs.
#pragma once

#include "Data/DataAsset.h"

template <class T> class TClassBuilder;

class PRISMATISCAPE_API UPrismatiscapeProfileBase : public UPrimaryDataAsset
{
    DECLARE_CLASS(UPrismatiscapeProfileBase, UPrimaryDataAsset)
public:
    static void RegisterReflection(TClassBuilder<UPrismatiscapeProfileBase>& Class);

protected:
    void OnPropertyChange(FName PropertyName) { (void)PropertyName; }
};
