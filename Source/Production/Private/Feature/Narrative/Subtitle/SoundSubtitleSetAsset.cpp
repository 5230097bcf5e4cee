#include "Feature/Narrative/Subtitle/SoundSubtitleSetAsset.h"

#include "UObject/Reflection.h"

IMPLEMENT_CLASS(USoundSubtitleSetAsset, "/Script/Production") {}
