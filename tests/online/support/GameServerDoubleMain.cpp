// The tests' game-server double as a program to start by hand, so the online side of the game can
// be tried without a real server: it listens on 127.0.0.1 only, knows a few players (friends, a
// friend request, recommended players, rankings) and prints every request it gets.
//
//   build-test/tests/game_server_double --port 8787
//   SWEETGRID_GAME_SERVER_URL=http://127.0.0.1:8787/ build-test/sweetgrid
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "online/support/GameServerDouble.h"

using nlohmann::json;

namespace {

// Set by the signal handler and polled by the loop in main, hence atomic.
std::atomic<bool> stopping{false};

// Does no more than set the flag, because little else is allowed inside a signal handler; printing
// and shutting down are left to main.
void Stop(int) { stopping = true; }

// One scripted player, the source for both the server's account (AddPlayer) and the entries in the
// user-info lists (Entry).
struct Player {
    int id;
    const char* name;
    int level, star, coin, icon;
    std::map<int, int> scores;
};

// Friends with results on the first levels, so the map's markers and the leaderboards have rows.
const Player kFriends[] = {
    {2001, "Mira", 12, 30, 420, 3, {{1, 5200}, {2, 6100}, {3, 4800}, {5, 7300}, {8, 6900}}},
    {2002, "Tobias", 6, 14, 180, 7, {{1, 3900}, {2, 4400}, {4, 5100}}},
    {2003, "Ines", 25, 61, 950, 15, {{1, 6400}, {3, 5900}, {10, 8800}, {20, 9100}}},
};
const Player kRecommended[] = {
    {2101, "Jonas", 3, 6, 60, 1, {}},   {2102, "Lea", 9, 20, 240, 5, {}}, {2103, "Karim", 17, 40, 300, 9, {}},
    {2104, "Sofia", 2, 4, 50, 11, {}},  {2105, "Pavel", 30, 75, 1200, 18, {}},
    // Names that must be cut to their row, in other scripts.
    {2106, "Αλεξάνδρα Παπαδοπούλου-Κωνσταντινίδη", 14, 33, 510, 4, {}},
    {2107, "Владислава Преображенская-Долгорукова", 21, 50, 99999, 8, {}},
};
const Player kAsking[] = {{2201, "Noor", 8, 19, 210, 6, {}}};

// Friends carry their scores per level as numbers under level_score; the other lists are built
// without that key.
json Entry(const Player& p, bool withScores) {
    json e = GameServerDouble::UserEntry(p.id, p.name, p.level, p.star, p.coin, p.icon);
    if (withScores) {
        e["level_score"] = json::array();
        for (const auto& [level, score] : p.scores) e["level_score"].push_back({{"level", level}, {"score", score}});
    }
    return e;
}

// Each player is registered as an account as well as listed, so that requesting or accepting one
// by id finds the same data that the lists show.
void Script(GameServerDouble& server) {
    json friends = json::array(), recommended = json::array(), asking = json::array(), top = json::array();
    for (const Player& p : kFriends) {
        server.AddPlayer(p.id, p.name, p.level, p.star, p.coin, p.icon, p.scores);
        friends.push_back(Entry(p, true));
        // The rankings hold the same friends without scores, in table order for level, star and
        // coin alike.
        top.push_back(Entry(p, false));
    }
    for (const Player& p : kRecommended) {
        server.AddPlayer(p.id, p.name, p.level, p.star, p.coin, p.icon, p.scores);
        recommended.push_back(Entry(p, false));
    }
    for (const Player& p : kAsking) {
        server.AddPlayer(p.id, p.name, p.level, p.star, p.coin, p.icon, p.scores);
        asking.push_back(Entry(p, false));
    }
    server.SetUserInfoReply({{"ListUserRecommend", recommended},
                             {"ListUserFriends", friends},
                             {"ListUserWaitForAcceptFriends", asking},
                             {"ListUserTopLevel", top},
                             {"ListUserTopStar", top},
                             {"ListUserTopCoin", top},
                             {"UserLevelRank", 4},
                             {"UserStarRank", 4},
                             {"UserCoinRank", 4}});
    // New accounts get ids after the scripted players.
    server.SetNextAccountId(5001);
    // Without this the time script would get a 404, as no reply is scripted for it here.
    server.ServeClock(true);
}

// One line per request: the script and its fields, without the request key.
void Print(const RecordedRequest& r) {
    std::string line = r.method + " " + r.script;
    for (const auto& [name, value] : r.fields) {
        if (name == "keycode") continue;
        // Long values are cut to 80 bytes including the dots: 81 bytes become 77 plus "...", while
        // 80 are printed whole.
        line += " " + name + "=" + (value.size() > 80 ? value.substr(0, 77) + "..." : value);
    }
    std::cout << line << std::endl;
}

int Usage(int code) {
    std::cout << "game_server_double [--port N]\n"
                 "  A stand-in game server on 127.0.0.1 (default port 8787, 0 for any free one) with a few\n"
                 "  scripted players. It prints the address it listens on, then one line per request.\n"
                 "  Point the game at it with SWEETGRID_GAME_SERVER_URL=http://127.0.0.1:N/\n"
                 "  Ctrl-C stops it.\n";
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8787;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) return Usage(0);
        // A "--port" without a value fails the second test and ends up below as an unknown
        // argument, with exit code 2.
        if (std::strcmp(argv[i], "--port") == 0 && i + 1 < argc) {
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            // Rejects text without digits (end has not moved), trailing characters as in "80x",
            // and values outside 0 to 65535, so the cast to int below loses nothing.
            if (end == argv[i] || *end != '\0' || v < 0 || v > 65535) {
                std::cerr << "game_server_double: --port takes a number from 0 (any free port) to 65535\n";
                return 2;
            }
            port = static_cast<int>(v);
            continue;
        }
        std::cerr << "game_server_double: unknown argument " << argv[i] << "\n";
        return Usage(2);
    }

    // Installed before the server starts, so a signal during startup also ends through the loop
    // and the server's destructor.
    std::signal(SIGINT, Stop);
    std::signal(SIGTERM, Stop);
    try {
        // Lives inside the try block: a port that is taken ends in the message and exit code 1
        // below, and leaving the block stops the server and joins its thread.
        GameServerDouble server(port);
        Script(server);
        // Prints the bound port rather than the requested one, which matters when --port 0 lets
        // the system choose.
        std::cout << "Game server double on " << server.BaseUrl() << "\n"
                  << "Start the game with SWEETGRID_GAME_SERVER_URL=" << server.BaseUrl() << std::endl;
        // Counts the requests already printed. The server only appends to its list, so this index
        // stays valid from one copy to the next.
        std::size_t printed = 0;
        while (!stopping) {
            // Sets the pace for both jobs of the loop: new requests are printed, and a signal is
            // noticed, after about 100 ms at most.
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::vector<RecordedRequest> requests = server.Requests();
            for (; printed < requests.size(); ++printed) Print(requests[printed]);
        }
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    return 0;
}
