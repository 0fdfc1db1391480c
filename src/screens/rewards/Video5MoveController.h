// The play screen's extra-moves offer, shown by the board at 5 moves left: 10 more moves for one
// watched ad, once a level. Any outcome of the ad hides the offer.
#pragma once

#include "platform/core/Component.h"

class Video5MoveController : public Component {
public:
    static constexpr int kMoves = 10;

    void OnClickBtn_WatchVideo5Move();
    void OnSuccess_WatchVideo();
    void OnFailse_WatchVideo();
};
