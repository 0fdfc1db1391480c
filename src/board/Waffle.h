// The waffle layers under a cell's piece; each hit on a plain or special piece breaks one.
#pragma once

#include "board/BoardEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Node;

class Waffle : public Component {
public:
    WAFFLE_TYPE type = WAFFLE_TYPE::NONE;
    Ref<Node> node;
};
