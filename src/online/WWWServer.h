// Client of the second, simple score service keyed by Facebook user id: post one level's best
// score and stars, read a user's result back and reconcile it with the local best, read friends'
// scores. Each request is a GET signed with an MD5 digest over some of its values and the shared
// key. Complete but dormant: nothing in the game starts it.
//
// The service's address and key are settings ("score_service_url", https or loopback http, and
// "score_service_secret", 10 ASCII characters, never logged); without both the client sends nothing.
// A result read from the service is outside input: its stars are kept to 0..3, its score to >= 0,
// it is taken only for a level the player has reached and it never unlocks a level.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

class WWWServer : public Component {
public:
    static Ref<WWWServer> instance;

    std::string addScoreURL;   // host + "/zorvelina/score/addscore.php?"; empty: no service
    std::string highscoreURL;  // host + "/zorvelina/score/getscore.php?"
    int myScore = 0;
    int myStar = 0;
    // (Facebook id, score) of the friends read by the last friends request.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> friendScores;

    Routine PostScoreStar(std::string fbID, int level, int score, int star);
    Routine GetMyScoreStar(std::string fbID, int level);
    Routine GetFriendScoresStars(std::vector<std::string> fbIDs, int level);

    static std::string Md5Sum(std::string_view text);
    // The three requests' addresses, as sent (without a key the client builds none).
    std::string PostAddress(const std::string& fbID, int level, int score, int star) const;
    std::string ReadAddress(const std::string& fbIDs, int level) const;
    bool configured() const { return !addScoreURL.empty() && !secretKey.empty(); }

    void Awake() override;
    void OnDestroy() override;

private:
    std::string secretKey;
    bool isInstance_ = false;
};
