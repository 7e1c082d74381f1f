// The picture a style collection shows in place of pictures that cannot be decoded.
#pragma once
#include "Graphic.h"

/// A 32x32, 24-bit bitmap (a grey frame with a red cross), drawn once per process.
const TBitmap& RVDefaultInvalidPicture();
