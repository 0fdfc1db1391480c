// The content of a scroll view with the pictures it holds; the list starts empty.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class RawImage;

class UIScrollContent : public Component {
public:
    std::vector<Ref<RawImage>> images;
};
