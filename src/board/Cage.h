// A cage over a cell's piece: the piece cannot move, and the first hit breaks the cage instead.
#pragma once

#include "board/BoardEnums.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Node;

class Cage : public Component {
public:
    CAGE_TYPE type = CAGE_TYPE::NONE;
    Ref<Node> node;
};
